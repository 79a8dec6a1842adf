// The curve of one set of a table as the drawing layer asks for it (see platform/gpi/Series.h):
// page points at the resolution of the target, each placed exactly by the axes' mappings.
//
// On a linear X axis the set's min/max summary picks the points, so a picture costs a few points
// per column whatever the set's size. On a log or decibel X axis pixel columns are not equal steps
// of X, and every point is looked at once: still exact, in time that grows with the points. So is
// a set whose X goes back somewhere, which is drawn row by row as the file holds it.
// A point with a missing value, or a value its axis cannot place (zero or below on a log or decibel
// axis), is a gap: the line breaks there. A point of the line inside the range asked for is given at
// the middle of its column (a device pixel, or a sixteenth of a page unit in a vector file), so
// that the column its extremes were counted in is the one it is drawn in.
#pragma once

#include "platform/gpi/Series.h"
#include "plot/table/TablePlot.h"

#include <cstddef>
#include <memory>

// Where the values of one axis land on the page.
struct AxisMapping {
    enum class Kind { Linear, Log, Decibel } kind = Kind::Linear;
    double offset = 0;    // added to every data value first
    double min = 0;       // axis value (log10 v for Log, 10 log10 v for Decibel) at pageStart
    double scale = 1;     // page units per axis unit (per decade for Log)
    double pageStart = 0; // page coordinate of `min`

    // NaN when the axis cannot place `value` (a missing value; v + offset <= 0 on Log or Decibel).
    double page(double value) const;
    // The data value that lands on page coordinate `page`; NaN when none does (a zero scale).
    double value(double page) const;
};

// The source of set `set` of `plot`, which it keeps alive; null when the plot has no such set.
std::shared_ptr<const SeriesSource> tableSeries(std::shared_ptr<const TablePlot> plot, std::size_t set,
                                                AxisMapping x, AxisMapping y);
