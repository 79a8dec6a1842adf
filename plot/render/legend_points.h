// What the legend needs to know of the curve pass without drawing it: which sets it draws, and how
// many of the drawn points fall in a box of the page. Both follow the curve pass's own placement
// (placement.h, table_curves.h) at the scale the plot state holds, so they agree with the picture
// recorded from the same state.
//
// A set the curve pass draws nothing of (empty, or every point filtered out) or leaves out (on an
// axis that cannot place it, limits set by hand that give no scale, a right-axis set its axis's kind
// cannot show, any right-axis set of a polar plot) is not listed. Hidden sets are listed, and their
// points counted as if drawn: the box stays where it is when a click hides or shows a set, under the
// pointer that clicked.
#pragma once

#include "platform/gpi/GpiTypes.h"
#include "plot/PlotState.h"

#include <span>
#include <vector>

// One set the curve pass draws.
struct DrawnSet {
    int place = 0; // index into dat, or into the table's sets
    int axis = 0;  // 0 left, 1 right
    friend bool operator==(const DrawnSet&, const DrawnSet&) = default;
};

// The sets in drawing order, hidden ones included.
std::vector<DrawnSet> drawnSets(const PlotState& state);

// For each box (page units, edges included), how much of the sets the picture draws inside
// it: the points, and while the lines are drawn a point every 2 page units along them. A classic
// set gives its placed points; a table set the points of its curve at one column per page unit,
// picked from its min/max summary however many rows the table has, or on a polar plot those of its
// curve thinned by sectors around the centre (polar_series.h).
std::vector<long> drawnPointsIn(const PlotState& state, std::span<const RECTL> boxes);
