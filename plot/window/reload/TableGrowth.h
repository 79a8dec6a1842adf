// Reading on a table file that only grew at its end, as a logger's file does: only the new rows are
// read, and the sets' summaries are built anew, so a reload on change of a large table takes time
// in proportion to what was appended plus one pass over the values, not a whole read of the file.
// The plot in force is shared and may be drawn while this runs, so the table is copied once with
// room to grow, never changed in place.
#pragma once

#include "plot/window/reload/PlotReload.h"

#include <optional>

struct DataSource;
struct PlotState;
struct TablePlot;

// The plot of `source` read on from `plot`, the table it was read into before, and scaled with
// `options` as readFreshPlot scales; a refusal when the new rows cannot be taken. Nothing when the
// file changed other than at its end, or its sets changed with the new rows: it is read whole then.
std::optional<FreshPlot> readTableGrowthPlot(const DataSource& source, const TablePlot& plot,
                                             const PlotState& options);
