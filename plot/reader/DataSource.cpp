#include "plot/reader/DataSource.h"

#include "platform/text/TextEncoding.h"
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/reader/ErrorMsg.h"
#include "plot/reader/StandardInput.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A FIFO, and a process substitution with it, gives its data once, as standard input does.
bool isPipe(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

std::shared_ptr<const std::string> pipeText(const std::string& name) {
    std::FILE* pipe = std::fopen(name.c_str(), "rb");
    if (!pipe) return nullptr;
    auto text = wholeStreamText(pipe);
    std::fclose(pipe);
    return text;
}

// `end` in lower case.
bool endsWithNoCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// A caption cut to its field, never inside a character.
void copyCaption(char* field, std::string_view text) {
    const std::size_t count = textFieldLength(text, kTextField - 1);
    std::memcpy(field, text.data(), count);
    field[count] = '\0';
}

// The file as the classic reader would find it: there and readable.
bool canOpen(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

} // namespace

bool namesAStream(const std::string& name) {
    return isStandardInputName(name) || isPipe(name);
}

bool namesATable(const std::string& name, DataFormat format) {
    if (format != DataFormat::ByName) return format == DataFormat::Table;
    if (isStandardInputName(name)) return false;
    return endsWithNoCase(name, ".csv") || endsWithNoCase(name, ".tsv");
}

DataSource dataSourceNamed(const std::string& name, const ReadOptions& options) {
    DataSource source;
    source.name = name;
    source.title = name;
    source.table = namesATable(name, options.format);
    source.tableOptions = options.table;
    if (isStandardInputName(name)) {
        source.title = "(standard input)";
        source.stream = true;
        source.keptText = standardInputText();
    } else if (isPipe(name)) {
        source.stream = true;
        source.keptText = pipeText(name);
    }
    return source;
}

ReadResult readTableSource(PlotState& state, const DataSource& source, MessageSink& messages) {
    state.table = nullptr;
    std::memset(static_cast<void*>(state.dat), 0, sizeof state.dat);
    std::memset(state.anno_msg, 0, sizeof state.anno_msg);
    // The version before the read: a change while it is read shows as a newer file afterwards.
    state.dataFileStamp = source.stream ? FileStamp{} : fileStamp(source.name.c_str());
    if (source.stream ? !source.keptText : !canOpen(source.name)) {
        ErrorMsg(state, messages, "File Access Error", "Can't open input data file");
        return {false, true, 0};
    }
    TableReadResult read = source.stream ? readTable(*source.keptText, source.tableOptions)
                                         : readTableFile(source.name, source.tableOptions);
    // A refusal comes first, as the reason, and what the columns held follows it.
    if (!read.refusal.empty()) ErrorMsg(state, messages, "File Content Error", read.refusal.c_str());
    for (const std::string& text : read.table.messages)
        messages.message("Error In Data Set", text, 0);
    if (!read.refusal.empty()) return {false, false, 0};
    setTableCaptions(state, read.table);
    state.table = makeTablePlot(std::move(read.table));
    return {true, false, 0};
}

void setTableCaptions(PlotState& state, const Table& table) {
    copyCaption(state.label[0], table.xCaption);
    copyCaption(state.label[1], table.yCaption);
    state.label[2][0] = '\0';
    copyCaption(state.label[3], table.y2Caption);
}

bool readDataSource(PlotState& state, const DataSource& source, int& nsets, MessageSink& messages) {
    if (source.table) {
        nsets = 0;
        return readTableSource(state, source, messages).accepted;
    }
    state.table = nullptr; // a state read before may hold a table
    if (!source.stream) return readDataFile(state, source.name.c_str(), nsets, messages);
    return readKeptText(state, source.keptText.get(), nsets, messages);
}
