// Shared by the reader tests: reads a file's text with a fresh plot state and records every message
// box in order, with the line the reader was on when it was shown.
#pragma once

#include "app/reader/DataReader.h"
#include "platform/win/WinServices.h"
#include "plot/PlotState.h"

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

// Installs a message recorder for its lifetime.
class MessageRecorder {
  public:
    MessageRecorder(QStringList& messages, const DataReader& reader) {
        m_previous = setMessageBoxHandler(
            [&messages, &reader](std::string_view text, std::string_view title, unsigned long) {
                messages << QStringLiteral("%1|%2|%3")
                                .arg(QString::fromUtf8(title.data(), qsizetype(title.size())),
                                     QString::fromUtf8(text.data(), qsizetype(text.size())))
                                .arg(reader.currentLine());
            });
    }
    ~MessageRecorder() { setMessageBoxHandler(std::move(m_previous)); }

  private:
    MessageBoxHandler m_previous;
};

inline ReadRun readText(DataReader& reader, std::string_view text) {
    ReadRun run;
    MessageRecorder recorder(run.messages, reader);
    run.result = reader.readText(*run.state, text);
    return run;
}

inline ReadRun readFile(DataReader& reader, const char* path) {
    ReadRun run;
    MessageRecorder recorder(run.messages, reader);
    run.result = reader.readFile(*run.state, path);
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
