#include "plot/render/grid.h"

#include "plot/render/grid_axis.h"
#include "plot/render/tick_label.h"
#include "plot/render/time_axis.h"

#include <cmath>
#include <cstring>

namespace {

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

// Every other X line carries a number: counted from the first in an autoscaled picture, and in a
// zoomed view at even whole steps from zero, so that a pan leaves each number on its line.
bool carriesXNumber(const GridAxis& axis, int k) {
    if (!axis.state.zoomedView) return k % 2 == 0;
    const std::optional<long> steps = wholeStepsOf(axis, k);
    return steps && *steps % 2 == 0;
}

void drawY1Pass(const PlotState& state, RendererStatics& statics, HPS hps) {
    const GridAxis axis = y1GridAxis(state);
    const int lines = gridLineCount(axis);
    if (lines == 0) return;
    statics.n_lines = 2 * lines;
    const int baselineDrop = static_cast<std::int32_t>(statics.sizebox.cy * 0.25) >> 16;
    for (int k = 0; k < lines; ++k) {
        statics.tmp = gridValue(axis, k);
        const std::int32_t y = gridY(state, statics, statics.tmp);
        statics.ptarray[2 * k] = {PlotState::ptl.x, y};
        statics.ptarray[2 * k + 1] = {PlotState::ptl2.x, y};
        // The first line of a zoomed logarithmic or decibel axis stands at the limit, off the steps:
        // a number there would change at every move of a pan.
        if (state.zoomedView && !wholeStepsOf(axis, k)) continue;

        const std::string label = axisLabel(state.labl_cnvt, labelValue(axis, statics.tmp),
                                            state.y_plot_modulus, axis.decibel, k, digitsOf(axis));
        // Half a box per character plus a gap of 0.3 box: the label ends just left of the frame.
        statics.pix_offs = wholeUnitsOf(label.size() * 0.5 + 0.3, statics.sizebox.cx);
        drawLabel(statics, hps, label, {PlotState::ptl.x - statics.pix_offs, y - baselineDrop});

        if (state.rt_axis != 0) {
            // The Y2 numbers stand at the Y1 lines.
            const RightNumber right = rightNumberAt(state, statics.tmp, k, lines);
            drawLabel(statics, hps, formatLabel(state.labl_cnvt, right.value, right.digits),
                      {statics.ptarray[2 * k + 1].x, y - baselineDrop});
        }
    }
    GpiPolyLineDisjoint(hps, statics.n_lines, statics.ptarray);
}

void drawXPass(const PlotState& state, RendererStatics& statics, HPS hps) {
    if (state.isTimeAxis()) return drawTimeXPass(state, statics, hps);
    const GridAxis axis = xGridAxis(state);
    const int lines = gridLineCount(axis);
    if (lines == 0) return;
    statics.n_lines = 2 * lines;
    for (int k = 0; k < lines; ++k) {
        statics.tmp = gridValue(axis, k);
        const std::int32_t x = gridX(state, statics, statics.tmp);
        statics.ptarray[2 * k] = {x, PlotState::ptl.y};
        statics.ptarray[2 * k + 1] = {x, PlotState::ptl2.y};
        if (!carriesXNumber(axis, k)) continue;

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
