#include "plot/render/grid_axis.h"

#include "plot/render/page_math.h"
#include "plot/render/right_axis_sets.h"

#include <cmath>

namespace {

// A value within this many steps of a whole one is on it: a classic file's values are single
// precision.
constexpr double kOnStep = 1e-4;

// In a zoomed view a linear axis's lines fall on whole multiples of the step from the first one in
// the view; otherwise the first line is the lower limit, which autoscale put on a multiple.
GridAxis onWholeSteps(GridAxis axis) {
    if (!axis.state.zoomedView || axis.logarithmic || axis.decibel || !(axis.step > 0)) return axis;
    const double first = std::ceil(axis.min / axis.step) * axis.step;
    if (std::isfinite(first)) axis.min = first;
    return axis;
}

} // namespace

GridAxis xGridAxis(const PlotState& state) {
    return onWholeSteps(
        {state, state.xmin, state.xmax, state.xgrid, state.xlog == IDM_X_LOG, state.xlog == IDM_X_DB});
}

GridAxis y1GridAxis(const PlotState& state) {
    return onWholeSteps(
        {state, state.ymin, state.ymax, state.ygrid, state.ylog == IDM_Y_LOG, state.ylog == IDM_Y_DB});
}

GridAxis y2GridAxis(const PlotState& state) {
    const RightAxisKind kind = rightAxisKind(state);
    return {state,
            state.ymin1,
            state.ymax1,
            state.ygrid1,
            kind == RightAxisKind::Log,
            kind == RightAxisKind::Decibel};
}

// Lines of a pass: floor((max - min) / step) + 1 with no tolerance, so a quotient that single
// precision leaves just below a whole number loses its last line. 0 when the axis cannot be gridded.
int gridLineCount(const GridAxis& axis) {
    if (!std::isfinite(axis.min) || !std::isfinite(axis.max) || !std::isfinite(axis.step)) return 0;
    if (axis.step <= 0 || axis.max == axis.min) return 0;
    if (axis.logarithmic && axis.min <= 0) return 0;
    const double quotient = (axis.max - axis.min) / axis.step;
    if (!std::isfinite(quotient) || quotient < 0) return 0;
    const double lastIndex = std::floor(quotient);
    if (lastIndex >= kMaxGridLines - 1) return kMaxGridLines;
    return static_cast<int>(lastIndex) + 1;
}

// Grid value of line k, held as the scale is (a classic file's in single precision).
double gridValue(const GridAxis& axis, int k) {
    const double min = axis.min, step = axis.step;
    if (k == 0 || !(axis.logarithmic || axis.decibel)) return axis.state.roundedScaleValue(min + k * step);
    return axis.state.roundedScaleValue(std::floor(min / step) * step + k * step);
}

// Digits of the axis's labels: a table's scale gets as many as its lines need to differ.
LabelDigits digitsOf(const GridAxis& axis) {
    if (!(axis.state.exactScale() || axis.state.zoomedView) || axis.logarithmic) return {};
    return labelDigits(axis.min, axis.max, axis.step);
}

// The value line k is numbered with; the line itself stays at the grid value. Lines after the first
// of a logarithmic axis are whole steps above a positive minimum and never stand for zero.
double labelValue(const GridAxis& axis, double value) {
    if (axis.logarithmic) return value;
    return axis.state.roundedScaleValue(labelledGridValue(value, axis.step));
}

std::optional<long> wholeStepsOf(const GridAxis& axis, int k) {
    const double first = axis.min / axis.step; // a whole number on a zoomed linear axis
    if (!(std::fabs(first) < 1e15)) return std::nullopt;
    if (!(axis.logarithmic || axis.decibel)) return std::lround(first) + k;
    if (k > 0) return static_cast<long>(std::floor(first)) + k;
    const double whole = std::round(first);
    if (std::fabs(first - whole) > kOnStep) return std::nullopt;
    return static_cast<long>(whole);
}

RightNumber rightNumberAt(const PlotState& state, double line, int k, int lines) {
    // In a zoomed view the lines start at a whole step, so the Y2 value is the one that lands at the
    // line's height; yscale1 places the Y2 data to match.
    const double right = state.zoomedView && state.ygrid != 0
                             ? state.ymin1 + (line - state.ymin) / state.ygrid * state.ygrid1
                             : state.ymin1 + k * state.ygrid1;
    const LabelDigits digits =
        state.exactScale() ? labelDigits(state.ymin1, state.ymin1 + lines * state.ygrid1, state.ygrid1)
                           : LabelDigits{};
    return {labelledGridValue(right, state.ygrid1), digits};
}

std::int32_t gridX(const PlotState& state, const RendererStatics& statics, double v) {
    if (state.xlog == IDM_X_LOG)
        return truncateToPage((std::log10(v) - std::log10(state.xmin)) / statics.log_xscale *
                                  PlotState::xwidth +
                              PlotState::ptl.x);
    return truncateToPage((v - state.xmin) * state.xscale + PlotState::ptl.x);
}

std::int32_t gridY(const PlotState& state, const RendererStatics& statics, double v) {
    if (state.ylog == IDM_Y_LOG)
        return truncateToPage((std::log10(v) - std::log10(state.ymin)) / statics.log_yscale * kFrameHeight +
                              PlotState::ptl.y);
    return truncateToPage((v - state.ymin) * state.yscale + PlotState::ptl.y);
}

std::int32_t gridY2(const PlotState& state, const RendererStatics& statics, double v) {
    if (rightAxisKind(state) == RightAxisKind::Log)
        return truncateToPage((std::log10(v) - std::log10(state.ymin1)) / statics.rightLogScale *
                                  kFrameHeight +
                              PlotState::ptl.y);
    return truncateToPage((v - state.ymin1) * state.yscale1 + PlotState::ptl.y);
}
