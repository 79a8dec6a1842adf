// What a set is called wherever the picture names it (the legend, the note of the sets left out):
// a table's set by its column, a classic file's "Set N" by its place, or by the right axis's
// caption when it is the only set the picture draws on that axis. The name is in the plot's text
// bytes, as the captions are.
#pragma once

#include <cstddef>
#include <string>

struct PlotState;

// The name of set `place` (an index into dat, or into the table's sets); `onlyRightSetDrawn` when
// it is the one set drawn on the right axis. An empty caption leaves the number.
std::string setDisplayName(const PlotState& state, std::size_t place, bool onlyRightSetDrawn);
