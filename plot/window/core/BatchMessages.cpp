#include "plot/window/core/BatchMessages.h"

std::string shortBitmapNameMessage(const std::string& outputName) {
    if (outputName.empty()) return "No bitmap file is written: the command line names no output file";
    return "No bitmap file is written: the output name \"" + outputName + "\" is shorter than two characters";
}
