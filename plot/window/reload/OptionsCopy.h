// What a read on another thread needs of the plot in force: the option codes, scale and data
// adjustments that a fresh plot is scaled with (see PlotReload.h), copied while the window waits,
// so that the read never looks at a state the window may change, or end, once the read is given up.
// The data, captions, annotations and output requests are not copied.
#pragma once

#include <memory>

struct PlotState;

std::unique_ptr<PlotState> optionsCopyOf(const PlotState& state);
