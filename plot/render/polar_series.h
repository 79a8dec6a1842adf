// The curve of one left-axis set of a table on a polar plot, as the drawing layer asks for it
// (see platform/gpi/Series.h): every point placed by the plot's polar placement (see polar.h) in
// double precision, then thinned for the resolution asked for.
//
// Page x does not follow the rows on a polar plot, so the page's columns cannot pick the points;
// sectors around the centre do, as thin as one column where they reach the farthest point. Of each
// run of consecutive points in one sector the first, the nearest to the centre, the farthest and
// the last are kept, in row order, so that what is drawn covers what every point would at that
// resolution: noise along the radius costs nothing, and the points drawn grow with the turns the
// data make, not with their number. A missing value, or one the placement cannot place, breaks the
// line. Markers are every placed point, none when more than the limit asked for lie in the range.
#pragma once

#include "platform/gpi/Series.h"
#include "plot/render/polar.h"
#include "plot/table/TablePlot.h"

#include <cstddef>
#include <memory>

// The source of set `set` of `plot`, which it keeps alive; null when the plot has no such set.
std::shared_ptr<const SeriesSource> polarTableSeries(std::shared_ptr<const TablePlot> plot, std::size_t set,
                                                     const PolarPlacement& placement);
