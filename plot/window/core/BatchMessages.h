// What a batch run says on standard error when it cannot make an output it was asked for. Nobody
// watches a batch run, so a silent end would pass for success.
#pragma once

#include <string>
#include <string_view>

struct PlotState;

// A batch clipboard output on a machine without a display.
inline constexpr const char* kNoClipboardMessage =
    "No display is reachable: there is no clipboard to copy the picture to";

// A batch bitmap file whose output name is shorter than two characters: nothing is written.
std::string shortBitmapNameMessage(const std::string& outputName);

// A data file the reader took without a single data set in it: the run would plot an empty grid
// and pass for a success. `file` is the name as the user gave it, or "standard input". The hint
// names the separator that most often leaves every row without a number the reader takes.
std::string noDataSetMessage(std::string_view file);

// The right-axis sets the picture leaves out beside a logarithmic or decibel left axis, every one
// named, and why (see plot/render/right_axis_sets.h); empty when none is. The classic picture drops
// them without a mark, so a batch run says it here.
std::string leftOutSetsMessage(const PlotState& state);
