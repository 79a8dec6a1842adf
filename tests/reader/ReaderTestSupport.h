// Shared by the reader tests: reads a file's text with a fresh plot state and records every message
// box in order, with the line the reader was on when it was shown.
#pragma once

#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/reader/DataReader.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <string>
#include <string_view>

struct ReadRun {
    std::unique_ptr<PlotState> state = std::make_unique<PlotState>();
    ReadResult result;
    QStringList messages; // "title|text|line"
};

inline QStringList messageLines(const RecordingSink& sink) {
    QStringList lines;
    for (const RecordingSink::Message& m : sink.messages)
        lines << QStringLiteral("%1|%2|%3")
                     .arg(QString::fromStdString(m.title), QString::fromStdString(m.text))
                     .arg(m.line);
    return lines;
}

inline ReadRun readText(DataReader& reader, std::string_view text) {
    ReadRun run;
    RecordingSink sink;
    run.result = reader.readText(*run.state, text, sink);
    run.messages = messageLines(sink);
    return run;
}

inline ReadRun readFile(DataReader& reader, const char* path) {
    ReadRun run;
    RecordingSink sink;
    run.result = reader.readFile(*run.state, path, sink);
    run.messages = messageLines(sink);
    return run;
}

// `rows` column-layout rows "i y y y..." with `columns` numbers each, closed by "***".
inline QByteArray columnBlock(int rows, int columns) {
    QByteArray text;
    for (int i = 0; i < rows; ++i) {
        text += QByteArray::number(i);
        for (int c = 1; c < columns; ++c)
            text += ' ' + QByteArray::number(c * 10 + i);
        text += '\n';
    }
    return text + "***\n";
}
