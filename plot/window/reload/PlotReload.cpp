#include "plot/window/reload/PlotReload.h"

#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/render/autoscale.h"
#include "plot/render/right_axis_sets.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// The scale state autoscale writes, except the limits and grid steps of the axes in `kept`.
void copyScale(const PlotState& from, PlotState& to, const KeptLimits& kept) {
    if (!kept.x) {
        to.xmin = from.xmin;
        to.xmax = from.xmax;
        to.xgrid = from.xgrid;
    }
    if (!kept.y1) {
        to.ymin = from.ymin;
        to.ymax = from.ymax;
        to.ygrid = from.ygrid;
    }
    if (!kept.y2) {
        to.ymin1 = from.ymin1;
        to.ygrid1 = from.ygrid1;
    }
    // A right axis of its own has ymax1 as its upper limit, kept with its lower one; beside a
    // linear left axis it is the data's largest value, which follows the data.
    if (!kept.y2 || !rightAxisHasOwnScale(to)) to.ymax1 = from.ymax1;
    // What follows the data whatever the limits: whether a right axis is used, and the scale
    // factors (the renderer sets them again from the limits).
    to.rt_axis = from.rt_axis;
    to.n_y1_grid = from.n_y1_grid;
    to.xscale = from.xscale;
    to.yscale = from.yscale;
    to.yscale1 = from.yscale1;
}

} // namespace

FreshPlot readFreshPlot(const DataSource& source, const PlotState& options) {
    RecordingSink messages; // held for the window to show its own way
    auto fresh = std::make_unique<PlotState>();
    int nsets = 0;
    const bool accepted = readDataSource(*fresh, source, nsets, messages);
    return scaleFreshPlot(std::move(fresh), accepted, nsets, messages, options);
}

FreshPlot scaleFreshPlot(std::unique_ptr<PlotState> fresh, bool accepted, int nsets, RecordingSink& messages,
                         const PlotState& options) {
    std::vector<RecordingSink::Message> notes;
    if (accepted) {
        // A table's columns with fields that are no numbers refuse nothing; they are kept for a
        // file read for the first time. Every message of a classic file's reader rejects it.
        notes = std::exchange(messages.messages, {});
        fresh->nsets = nsets;
        fresh->xlog = options.xlog;
        fresh->ylog = options.ylog;
        fresh->style = options.style; // the right axis beside a log or dB one is scaled by the style
        fresh->x_offset = options.x_offset;
        fresh->y_offset = options.y_offset;
        fresh->y_offset1 = options.y_offset1;
        // The scale as autoscale finds it in the plot in force: an axis it does not scale (the right
        // axis beside a logarithmic one) keeps its values there too.
        copyScale(options, *fresh, {});
        autoscale(*fresh, messages);
    }
    // Every message of the scaling either rejects the data or would put an axis back to linear.
    if (!messages.messages.empty()) return {nullptr, messages.messages.front(), {}};
    if (!accepted || fresh->return_value == 1)
        return {nullptr, RecordingSink::Message{"ORBINAX/2 Error", "The data file was not accepted", 0}, {}};
    return {std::move(fresh), std::nullopt, std::move(notes)};
}

void takeReadData(PlotState& current, const PlotState& read) {
    std::copy(std::begin(read.dat), std::end(read.dat), std::begin(current.dat));
    current.nsets = read.nsets;
    current.table = read.table;
    current.dataFileStamp = read.dataFileStamp;
    std::memcpy(current.label, read.label, sizeof current.label);
    std::memcpy(current.anno_msg, read.anno_msg, sizeof current.anno_msg);
    current.x_modulus = read.x_modulus;
}

void takeOverPlot(PlotState& current, const PlotState& fresh, const KeptLimits& kept) {
    takeReadData(current, fresh);
    copyScale(fresh, current, kept);
}
