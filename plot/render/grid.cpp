#include "plot/render/grid.h"

#include "plot/render/page_math.h"
#include "plot/render/tick_label.h"

#include <cmath>
#include <cstring>

namespace {

// One axis as the grid sees it.
struct GridAxis {
    const PlotState& state; // stores grid values as it stores its scale
    double min;             // axis units
    double max;             // axis units
    double step;            // axis units between lines
    bool logarithmic;       // lines after the first fall on whole steps, minimum must be positive
    bool decibel;           // lines after the first fall on whole steps, labels get the suffix
};

// In a zoomed view a linear axis's lines fall on whole multiples of the step from the first one in
// the view; otherwise the first line is the lower limit, which autoscale put on a multiple.
GridAxis onWholeSteps(GridAxis axis) {
    if (!axis.state.zoomedView || axis.logarithmic || axis.decibel || !(axis.step > 0)) return axis;
    const double first = std::ceil(axis.min / axis.step) * axis.step;
    if (std::isfinite(first)) axis.min = first;
    return axis;
}

GridAxis xAxis(const PlotState& state) {
    return onWholeSteps(
        {state, state.xmin, state.xmax, state.xgrid, state.xlog == IDM_X_LOG, state.xlog == IDM_X_DB});
}

GridAxis y1Axis(const PlotState& state) {
    return onWholeSteps(
        {state, state.ymin, state.ymax, state.ygrid, state.ylog == IDM_Y_LOG, state.ylog == IDM_Y_DB});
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

std::int32_t xCoordinate(const PlotState& state, const RendererStatics& statics, double v) {
    if (state.xlog == IDM_X_LOG)
        return truncateToPage((std::log10(v) - std::log10(state.xmin)) / statics.log_xscale *
                                  PlotState::xwidth +
                              PlotState::ptl.x);
    return truncateToPage((v - state.xmin) * state.xscale + PlotState::ptl.x);
}

std::int32_t yCoordinate(const PlotState& state, const RendererStatics& statics, double v) {
    if (state.ylog == IDM_Y_LOG)
        return truncateToPage((std::log10(v) - std::log10(state.ymin)) / statics.log_yscale * kFrameHeight +
                              PlotState::ptl.y);
    return truncateToPage((v - state.ymin) * state.yscale + PlotState::ptl.y);
}

// Whole page units of `factor` times a raw fixed-point size. Labels are short and the label box is
// fixed, so the product stays far inside 32 bits.
int wholeUnitsOf(double factor, FIXED size) {
    return static_cast<std::int32_t>(factor * size) >> 16;
}

void drawLabel(RendererStatics& statics, HPS hps, const std::string& text, POINTL start) {
    storeLabstr(statics, text);
    statics.ptltxt = start;
    GpiCharStringAt(hps, statics.ptltxt, static_cast<long>(std::strlen(statics.labstr)), statics.labstr);
}

void drawY1Pass(const PlotState& state, RendererStatics& statics, HPS hps) {
    const GridAxis axis = y1Axis(state);
    const int lines = gridLineCount(axis);
    if (lines == 0) return;
    statics.n_lines = 2 * lines;
    const int baselineDrop = static_cast<std::int32_t>(statics.sizebox.cy * 0.25) >> 16;
    for (int k = 0; k < lines; ++k) {
        statics.tmp = gridValue(axis, k);
        const std::int32_t y = yCoordinate(state, statics, statics.tmp);
        statics.ptarray[2 * k] = {PlotState::ptl.x, y};
        statics.ptarray[2 * k + 1] = {PlotState::ptl2.x, y};

        const std::string label = axisLabel(state.labl_cnvt, labelValue(axis, statics.tmp),
                                            state.y_plot_modulus, axis.decibel, k, digitsOf(axis));
        // Half a box per character plus a gap of 0.3 box: the label ends just left of the frame.
        statics.pix_offs = wholeUnitsOf(label.size() * 0.5 + 0.3, statics.sizebox.cx);
        drawLabel(statics, hps, label, {PlotState::ptl.x - statics.pix_offs, y - baselineDrop});

        if (state.rt_axis != 0) {
            // The Y2 numbers stand at the Y1 lines; yscale1 places the Y2 data to match them. They
            // stay in double: near the float limit a float sum would print as "inf".
            // In a zoomed view the lines start at a whole step, so the Y2 value is the one that
            // lands at the line's height.
            const double right = state.zoomedView && state.ygrid != 0
                                     ? state.ymin1 + (statics.tmp - state.ymin) / state.ygrid * state.ygrid1
                                     : state.ymin1 + k * state.ygrid1;
            const LabelDigits digits =
                state.exactScale()
                    ? labelDigits(state.ymin1, state.ymin1 + lines * state.ygrid1, state.ygrid1)
                    : LabelDigits{};
            drawLabel(statics, hps,
                      formatLabel(state.labl_cnvt, labelledGridValue(right, state.ygrid1), digits),
                      {statics.ptarray[2 * k + 1].x, y - baselineDrop});
        }
    }
    GpiPolyLineDisjoint(hps, statics.n_lines, statics.ptarray);
}

void drawXPass(const PlotState& state, RendererStatics& statics, HPS hps) {
    const GridAxis axis = xAxis(state);
    const int lines = gridLineCount(axis);
    if (lines == 0) return;
    statics.n_lines = 2 * lines;
    for (int k = 0; k < lines; ++k) {
        statics.tmp = gridValue(axis, k);
        const std::int32_t x = xCoordinate(state, statics, statics.tmp);
        statics.ptarray[2 * k] = {x, PlotState::ptl.y};
        statics.ptarray[2 * k + 1] = {x, PlotState::ptl2.y};
        if (k % 2 != 0) continue; // every other line carries a number, starting with the first

        const std::string label = axisLabel(state.labl_cnvt, labelValue(axis, statics.tmp),
                                            state.x_plot_modulus, axis.decibel, k, digitsOf(axis));
        // Centred under the line, one box width below the frame.
        statics.pix_offs = wholeUnitsOf(label.size() * 0.25, statics.sizebox.cx);
        const std::int32_t labelX = x - statics.pix_offs;
        statics.pix_offs = statics.sizebox.cx >> 16;
        drawLabel(statics, hps, label, {labelX, PlotState::ptl.y - statics.pix_offs});
    }
    GpiPolyLineDisjoint(hps, statics.n_lines, statics.ptarray);
}

} // namespace

void drawCartesianGrid(const PlotState& state, RendererStatics& statics, HPS hps) {
    // One label box for both passes, set even when the Y1 pass draws nothing.
    statics.sizebox = {PlotState::xwidth * 65536 / 55, MAKEFIXED(6, 0)};
    GpiSetCharMode(hps, CM_MODE3);
    GpiSetCharBox(hps, statics.sizebox);
    drawY1Pass(state, statics, hps);
    drawXPass(state, statics, hps);
}
