#include "plot/reader/DataSource.h"

#include "plot/reader/DataReader.h"
#include "plot/reader/StandardInput.h"

DataSource dataSourceNamed(const std::string& name) {
    if (!isStandardInputName(name)) return {name, name, false, nullptr};
    return {name, "(standard input)", true, standardInputText()};
}

bool readDataSource(PlotState& state, const DataSource& source, int& nsets, MessageSink& messages) {
    if (!source.stream) return readDataFile(state, source.name.c_str(), nsets, messages);
    return readKeptText(state, source.keptText.get(), nsets, messages);
}
