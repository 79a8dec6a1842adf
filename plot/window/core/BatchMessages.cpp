/*
 * Builds the two batch messages that carry a name; an empty output name gets its own wording,
 * since quoting it would show nothing.
 */
#include "plot/window/core/BatchMessages.h"

std::string shortBitmapNameMessage(const std::string& outputName) {
    if (outputName.empty()) return "No bitmap file is written: the command line names no output file";
    return "No bitmap file is written: the output name \"" + outputName + "\" is shorter than two characters";
}

std::string noDataSetMessage(std::string_view file) {
    return "no data set was read from " + std::string(file) + " (are its numbers separated by commas?)";
}
