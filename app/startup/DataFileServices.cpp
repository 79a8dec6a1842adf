#include "app/startup/DataFileServices.h"

#include "app/reader/DataReader.h"
#include "platform/files/PlottedDataFile.h"

bool DataFileServices::readFile(PlotState& state, const char* input_file, int& nset) {
    if (!readDataFile(state, input_file, nset, m_boxes)) return false;
    setPlottedDataFile(input_file); // no picture output may replace it
    return true;
}
