/*
 * Carries the command line's options into the plot state in two passes, one on each side of the
 * scaling. The first copies option codes that the scaling then works from. The second reads the
 * automatic limits back through viewOfPlot, replaces the ends that were given and shows the result
 * as a view, so it needs a state that is already scaled. A refused range goes to the message sink
 * and does not stop the others.
 */
#include "plot/window/core/ApplyStartOptions.h"

#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/window/core/ViewOfPlot.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

void applyStartOptions(PlotState& state) {
    const StartOptions& options = state.start_options;
    if (isPolar(options.ylog)) state.xlog = IDM_X_LINEAR;
    if (options.ylog) state.ylog = options.ylog;
    if (options.xlog) state.xlog = options.xlog;
    if (options.timeAxis) state.time_axis = true;
    if (options.timeZone) state.time_zone = *options.timeZone;
    // Markers only is no interpolation code: it hides the line and turns the markers on, as the
    // menu command does, and state.interpolation keeps its value for a line shown again later.
    if (options.interpolation == IDM_LINE_NONE) {
        state.line_vis = IDM_LINE_NONE;
        state.markers_on = IDM_MARKERS_ON;
    } else if (options.interpolation) {
        state.interpolation = options.interpolation;
    }
    if (options.markers) state.markers_on = IDM_MARKERS_ON;
    if (options.line_type) state.line_type = options.line_type;
    if (options.line_color) state.line_color = options.line_color;
    if (options.line_width) state.line_width = options.line_width;
    if (options.labl_cnvt) state.labl_cnvt = options.labl_cnvt;
    if (options.legend != LegendChoice::ByStyle) state.legend = options.legend;
    // Assigned in every case, unlike the codes above. The choice depends on whether the state
    // holds a table, so the data must be loaded before this call.
    state.style = chosenStyle(options.style, state.table != nullptr);
}

namespace {

// NaN marks an end that was not given; one given end is enough to make a range.
bool isGiven(const AxisRange& range) {
    return !std::isnan(range.lo) || !std::isnan(range.hi);
}

// The axis with the range's limits, an end not given keeping the automatic one.
ViewAxis narrowed(const ViewAxis& axis, const AxisRange& range) {
    // On an automatic axis of 0 to 10, NaN to 4 gives 0 to 4, while 12 to NaN gives 12 to 10: the
    // result can be crossed, so the caller tests it with isShowable.
    return ViewAxis{std::isnan(range.lo) ? axis.lo : range.lo, std::isnan(range.hi) ? axis.hi : range.hi,
                    axis.scale};
}

// Expects limits that isShowable has turned down and names the first reason that fits: -5:-10 on a
// Log scale is called negative, not crossed. The negated comparisons are also true for NaN.
std::string refusalText(const char* option, const ViewAxis& limits) {
    const double lo = limits.lo, hi = limits.hi;
    const AxisScale scale = limits.scale;
    const char* why = scale == AxisScale::Log && !(lo > 0) ? "Negative or zero limit on a Log scale"
                      : !(hi > lo)                         ? "Low limit not below high limit"
                                                           : "Limits too large or too close";
    char text[160];
    std::snprintf(text, sizeof text, "Cannot Show %s %g:%g. %s", option, lo, hi, why);
    return text;
}

} // namespace

bool applyStartRanges(PlotState& state, MessageSink& messages) {
    const StartOptions& options = state.start_options;
    const bool anyGiven = isGiven(options.xRange) || isGiven(options.yRange) || isGiven(options.y2Range);
    if (isPolar(state.ylog)) {
        if (anyGiven)
            messages.message(kScaleErrorTitle, "Cannot Show Axis Ranges. A polar plot does not zoom", 0);
        return !anyGiven;
    }
    const View automatic = viewOfPlot(state);
    bool allShown = true;
    // An empty result stands for a range not given as well as for a refused one; only the refusal
    // sends a message and clears allShown.
    const auto take = [&](const char* option, const ViewAxis& axis, const AxisRange& range) {
        if (!isGiven(range)) return std::optional<ViewAxis>{};
        const ViewAxis limits = narrowed(axis, range);
        if (isShowable(limits.lo, limits.hi, limits.scale)) return std::optional<ViewAxis>{limits};
        messages.message(kScaleErrorTitle, refusalText(option, limits), 0);
        allShown = false;
        return std::optional<ViewAxis>{};
    };
    const std::optional<ViewAxis> x = take("--x-range", automatic.x, options.xRange);
    const std::optional<ViewAxis> y1 = take("--y-range", automatic.y1, options.yRange);
    const std::optional<ViewAxis> y2 = take("--y2-range", automatic.y2, options.y2Range);
    View view = automatic;
    if (x) view.x = *x;
    // A vertical range alone moves the other vertical axis as zooming to it in the window does.
    if (y1) {
        view.y1 = *y1;
        view.y2 = y2 ? *y2 : zoomedAlong(automatic.y2, automatic.y1, *y1);
    } else if (y2) {
        view.y2 = *y2;
        view.y1 = zoomedAlong(automatic.y1, automatic.y2, *y2);
    }
    // Ranges equal to the automatic limits change nothing, so the state then stays as the scaling
    // left it.
    if (view != automatic) showView(state, view);
    return allShown;
}
