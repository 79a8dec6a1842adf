// Fit Y to Visible X: the vertical limits from the points whose X lies in view. The values come
// from the caller (the points of a classic file through visibleValues, a large table through its
// summaries); this unit turns them into limits for each axis kind.
//
// The extremes lie a twentieth of the fitted range inside the frame's edges (of the range's
// logarithm on a logarithmic axis), so a curve's highest and lowest points are not hidden by them.
//
// Edges: an axis without a visible value it can show (none at all, or none positive on a
// logarithmic or decibel axis) keeps its limits; values that are all equal are centred in a range
// of a tenth of their magnitude either side (one unit either side of 0, a tenth of a decade on a
// logarithmic axis), so a flat curve runs across the middle of the frame.
#pragma once

#include "plot/view/View.h"
#include "plot/view/ZoomedGrid.h"

#include <cstdint>
#include <limits>
#include <span>

// The extremes of a set of values, and the smallest positive one for logarithmic axes.
struct ValueRange {
    double lo = std::numeric_limits<double>::infinity();             // smallest value
    double hi = -std::numeric_limits<double>::infinity();            // largest value
    double lowestPositive = std::numeric_limits<double>::infinity(); // smallest value above 0

    void widen(double value);
    bool empty() const { return !(hi >= lo); }
};

// The points of one set, as drawn: offsets added, filtered points (filter flag not 0) left out.
struct SetPoints {
    std::span<const float> x;                  // data units
    std::span<const float> y;                  // data units, as many as x
    std::span<const std::int32_t> filterFlags; // as many as x, or empty for none filtered
    double xOffset = 0;                        // added to every X value
    double yOffset = 0;                        // added to every Y value
};

// The X range an axis shows, in data units (a decibel axis's limits converted back).
ValueRange dataRangeOf(const ViewAxis& axis);

// Widens `range` with the Y values of the points whose X lies in `visibleX` (data units).
void widenWithVisible(ValueRange& range, const SetPoints& points, const ValueRange& visibleX);

// The view with Y1 and Y2 fitted to the visible values of each axis (data units).
View fitYToVisibleX(const View& view, const ValueRange& y1Values, const ValueRange& y2Values);

// A right axis without limits of its own is numbered at the grid lines of the left axis (their
// zoomed grid, in `precision`), one right-axis step per left step. Fitted limits of such an axis
// widened just enough that its step is a 1-2-5 step and every line's number a multiple of it, as
// zooming both axes together keeps them; limits that cannot be so are returned as they are.
ViewAxis roundedAtLeftLines(const ViewAxis& fitted, const ViewAxis& left, SeriesPrecision precision);
