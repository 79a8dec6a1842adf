#include "plot/reader/DataSource.h"

#include "plot/reader/DataReader.h"
#include "plot/reader/StandardInput.h"

#include <cstdio>
#include <sys/stat.h>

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

} // namespace

bool namesAStream(const std::string& name) {
    return isStandardInputName(name) || isPipe(name);
}

DataSource dataSourceNamed(const std::string& name) {
    if (isStandardInputName(name)) return {name, "(standard input)", true, standardInputText()};
    if (isPipe(name)) return {name, name, true, pipeText(name)};
    return {name, name, false, nullptr};
}

bool readDataSource(PlotState& state, const DataSource& source, int& nsets, MessageSink& messages) {
    if (!source.stream) return readDataFile(state, source.name.c_str(), nsets, messages);
    return readKeptText(state, source.keptText.get(), nsets, messages);
}
