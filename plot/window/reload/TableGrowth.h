// Reading on a table file that only grew at its end, as a logger's file does: only the new rows are
// read, put after the rows of the plot in force in the columns it shares with it, and the sets'
// summaries are built on from its, so a reload on change of a large table takes time in proportion
// to what was appended, not to the table. The plot in force may be drawn while this runs: what it
// shows is never written.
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
