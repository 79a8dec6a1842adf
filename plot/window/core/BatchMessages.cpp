/*
 * Builds the messages as strings and prints nothing; the sets left out are worked out from the
 * plot state at each call.
 */
#include "plot/window/core/BatchMessages.h"

#include "plot/render/right_axis_sets.h"

std::string shortBitmapNameMessage(const std::string& outputName) {
    // A missing name gets its own wording, as there is nothing to quote.
    if (outputName.empty()) return "No bitmap file is written: the command line names no output file";
    return "No bitmap file is written: the output name \"" + outputName + "\" is shorter than two characters";
}

std::string noDataSetMessage(std::string_view file) {
    return "no data set was read from " + std::string(file) + " (are its numbers separated by commas?)";
}

std::string leftOutSetsMessage(const PlotState& state) {
    return leftOutSetsText(state, rightSetsLeftOut(state));
}
