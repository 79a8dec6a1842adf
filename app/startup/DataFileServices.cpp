#include "app/startup/DataFileServices.h"

#include "app/startup/ReadAhead.h"
#include "platform/files/PlottedDataFile.h"
#include "plot/reader/DataReader.h"

bool DataFileServices::readFile(PlotState& state, const char* input_file, int& nset) {
    const std::optional<bool> readAlready =
        m_readAhead ? m_readAhead->take(input_file, nset, m_boxes) : std::nullopt;
    const bool accepted = readAlready ? *readAlready : readDataFile(state, input_file, nset, m_boxes);
    if (!accepted) return false;
    setPlottedDataFile(input_file); // no picture output may replace it
    return true;
}
