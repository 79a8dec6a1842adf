#include "plot/render/grid.h"

#include "plot/render/page_math.h"
#include "plot/render/tick_label.h"

#include <cmath>
#include <cstring>

namespace {

// One axis as the grid sees it.
struct GridAxis {
    float min;        // axis units
    float max;        // axis units
    float step;       // axis units between lines
    bool logarithmic; // lines after the first fall on whole steps, minimum must be positive
    bool decibel;     // lines after the first fall on whole steps, labels get the suffix
};

GridAxis xAxis(const PlotState& ps) {
    return {ps.xmin, ps.xmax, ps.xgrid, ps.xlog == IDM_X_LOG, ps.xlog == IDM_X_DB};
}

GridAxis y1Axis(const PlotState& ps) {
    return {ps.ymin, ps.ymax, ps.ygrid, ps.ylog == IDM_Y_LOG, ps.ylog == IDM_Y_DB};
}

// Lines of a pass: floor((max - min) / step) + 1 with no tolerance, so a quotient that single
// precision leaves just below a whole number loses its last line. 0 when the axis cannot be gridded.
int gridLineCount(const GridAxis& axis) {
    if (!std::isfinite(axis.min) || !std::isfinite(axis.max) || !std::isfinite(axis.step)) return 0;
    if (axis.step <= 0 || axis.max == axis.min) return 0;
    if (axis.logarithmic && axis.min <= 0) return 0;
    const double quotient = (static_cast<double>(axis.max) - axis.min) / axis.step;
    if (!std::isfinite(quotient) || quotient < 0) return 0;
    const double lastIndex = std::floor(quotient);
    if (lastIndex >= kMaxGridLines - 1) return kMaxGridLines;
    return static_cast<int>(lastIndex) + 1;
}

// Grid value of line k, held in single precision like the value it labels.
float gridValue(const GridAxis& axis, int k) {
    const double min = axis.min, step = axis.step;
    if (k == 0 || !(axis.logarithmic || axis.decibel)) return static_cast<float>(min + k * step);
    return static_cast<float>(std::floor(min / step) * step + k * step);
}

std::int32_t xCoordinate(const PlotState& ps, float v) {
    if (ps.xlog == IDM_X_LOG)
        return truncate_to_page(
            (std::log10(static_cast<double>(v)) - std::log10(static_cast<double>(ps.xmin))) /
                ps.render.log_xscale * PlotState::xwidth +
            50);
    return truncate_to_page((static_cast<double>(v) - ps.xmin) * ps.xscale + 50);
}

std::int32_t yCoordinate(const PlotState& ps, float v) {
    if (ps.ylog == IDM_Y_LOG)
        return truncate_to_page(
            (std::log10(static_cast<double>(v)) - std::log10(static_cast<double>(ps.ymin))) /
                ps.render.log_yscale * 300 +
            50);
    return truncate_to_page((static_cast<double>(v) - ps.ymin) * ps.yscale + 50);
}

// Whole page units of `factor` times a raw fixed-point size. Labels are short and the label box is
// fixed, so the product stays far inside 32 bits.
int wholeUnitsOf(double factor, FIXED size) {
    return static_cast<std::int32_t>(factor * size) >> 16;
}

void drawLabel(PlotState& ps, HPS hps, const std::string& text, POINTL start) {
    store_labstr(ps, text);
    ps.ptltxt = start;
    GpiCharStringAt(hps, ps.ptltxt, static_cast<long>(std::strlen(ps.labstr)), ps.labstr);
}

void drawY1Pass(PlotState& ps, HPS hps) {
    const GridAxis axis = y1Axis(ps);
    const int lines = gridLineCount(axis);
    if (lines == 0) return;
    ps.render.n_lines = 2 * lines;
    const int baselineDrop = static_cast<std::int32_t>(ps.sizebox.cy * 0.25) >> 16;
    for (int k = 0; k < lines; ++k) {
        ps.render.tmp = gridValue(axis, k);
        const std::int32_t y = yCoordinate(ps, ps.render.tmp);
        ps.ptarray[2 * k] = {PlotState::ptl.x, y};
        ps.ptarray[2 * k + 1] = {PlotState::ptl2.x, y};

        const std::string label = axis_label(ps.labl_cnvt, ps.render.tmp, ps.y_plot_modulus, axis.decibel, k);
        // Half a box per character plus a gap of 0.3 box: the label ends just left of the frame.
        ps.pix_offs = wholeUnitsOf(label.size() * 0.5 + 0.3, ps.sizebox.cx);
        drawLabel(ps, hps, label, {PlotState::ptl.x - ps.pix_offs, y - baselineDrop});

        if (ps.rt_axis != 0) {
            // The Y2 numbers stand at the Y1 lines; yscale1 places the Y2 data to match them.
            const float right =
                static_cast<float>(static_cast<double>(ps.ymin1) + k * static_cast<double>(ps.ygrid1));
            drawLabel(ps, hps, format_label(ps.labl_cnvt, right),
                      {ps.ptarray[2 * k + 1].x, y - baselineDrop});
        }
    }
    GpiPolyLineDisjoint(hps, ps.render.n_lines, ps.ptarray);
}

void drawXPass(PlotState& ps, HPS hps) {
    const GridAxis axis = xAxis(ps);
    const int lines = gridLineCount(axis);
    if (lines == 0) return;
    ps.render.n_lines = 2 * lines;
    for (int k = 0; k < lines; ++k) {
        ps.render.tmp = gridValue(axis, k);
        const std::int32_t x = xCoordinate(ps, ps.render.tmp);
        ps.ptarray[2 * k] = {x, PlotState::ptl.y};
        ps.ptarray[2 * k + 1] = {x, PlotState::ptl2.y};
        if (k % 2 != 0) continue; // every other line carries a number, starting with the first

        const std::string label = axis_label(ps.labl_cnvt, ps.render.tmp, ps.x_plot_modulus, axis.decibel, k);
        // Centred under the line, one box width below the frame.
        ps.pix_offs = wholeUnitsOf(label.size() * 0.25, ps.sizebox.cx);
        const std::int32_t labelX = x - ps.pix_offs;
        ps.pix_offs = ps.sizebox.cx >> 16;
        drawLabel(ps, hps, label, {labelX, PlotState::ptl.y - ps.pix_offs});
    }
    GpiPolyLineDisjoint(hps, ps.render.n_lines, ps.ptarray);
}

} // namespace

void draw_cartesian_grid(PlotState& ps, HPS hps) {
    // One label box for both passes, set even when the Y1 pass draws nothing.
    ps.sizebox = {PlotState::xwidth * 65536 / 55, MAKEFIXED(6, 0)};
    GpiSetCharMode(hps, CM_MODE3);
    GpiSetCharBox(hps, ps.sizebox);
    drawY1Pass(ps, hps);
    drawXPass(ps, hps);
}
