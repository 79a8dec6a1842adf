#include "plot/render/right_axis.h"

#include "plot/render/log_ticks.h"
#include "plot/render/page_math.h"
#include "plot/render/right_axis_sets.h"
#include "plot/render/tick_label.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kTickLength = 5;            // page units inside the frame's right edge, at a number
constexpr int kMinorTickLength = 3;       // at a minor line of a logarithmic axis
constexpr double kInsideTolerance = 1e-6; // of a step: a limit a hair off a whole step keeps its number

// Whole multiples of the step between the limits.
std::vector<RightAxisTick> decibelTickValues(const PlotState& state) {
    std::vector<RightAxisTick> ticks;
    const double lo = state.ymin1, hi = state.ymax1, step = state.ygrid1;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(step > 0) || !(hi > lo)) return ticks;
    const double first = std::ceil(lo / step - kInsideTolerance);
    const double last = std::floor(hi / step + kInsideTolerance);
    if (!(last - first < kMaxGridLines)) return ticks;
    const LabelDigits digits = state.exactScale() ? labelDigits(lo, hi, step) : LabelDigits{};
    for (double k = first; k <= last; ++k) {
        const double value = state.roundedScaleValue(k * step);
        ticks.push_back({value, formatLabel(state.labl_cnvt, labelledGridValue(value, step), digits), true});
    }
    return ticks;
}

std::int32_t tickHeight(const PlotState& state, const RendererStatics& statics, double value) {
    if (rightAxisKind(state) == RightAxisKind::Log)
        return truncateToPage((std::log10(value) - std::log10(state.ymin1)) / statics.rightLogScale *
                                  kFrameHeight +
                              PlotState::ptl.y);
    return truncateToPage((value - state.ymin1) * state.yscale1 + PlotState::ptl.y);
}

} // namespace

std::vector<RightAxisTick> rightAxisTicks(const PlotState& state) {
    if (state.rt_axis == 0) return {};
    std::vector<RightAxisTick> ticks;
    switch (rightAxisKind(state)) {
    case RightAxisKind::Log:
        for (const LogTick& tick : logTicks(state.ymin1, state.ymax1))
            ticks.push_back({tick.value, tick.label, tick.major});
        break;
    case RightAxisKind::Decibel:
        ticks = decibelTickValues(state);
        break;
    default:
        return {};
    }
    if (formatLabel(state.labl_cnvt, 1.0).empty())
        for (RightAxisTick& tick : ticks)
            tick.label.clear();
    return ticks;
}

void drawOwnRightAxis(const PlotState& state, RendererStatics& statics, HPS hps) {
    const std::vector<RightAxisTick> ticks = rightAxisTicks(state);
    if (ticks.empty()) return;
    if (rightAxisKind(state) == RightAxisKind::Log && !(statics.rightLogScale > 0)) return;
    if (rightAxisKind(state) == RightAxisKind::Decibel && !(state.yscale1 > 0)) return;

    const int baselineDrop = static_cast<std::int32_t>(statics.sizebox.cy * 0.25) >> 16;
    const std::int32_t numbersAt = PlotState::ptl2.x + (statics.sizebox.cx >> 17); // half a box clear
    statics.n_lines = 0;
    for (const RightAxisTick& tick : ticks) {
        const std::int32_t y = tickHeight(state, statics, tick.value);
        if (y < PlotState::ptl.y || y > PlotState::ptl2.y || statics.n_lines + 2 > kPointSlots) continue;
        statics.ptarray[statics.n_lines++] = {
            PlotState::ptl2.x - (tick.major ? kTickLength : kMinorTickLength), y};
        statics.ptarray[statics.n_lines++] = {PlotState::ptl2.x, y};
        if (tick.label.empty()) continue;
        storeLabstr(statics, tick.label);
        statics.ptltxt = {numbersAt, y - baselineDrop};
        GpiCharStringAt(hps, statics.ptltxt, static_cast<long>(std::strlen(statics.labstr)), statics.labstr);
    }
    GpiSetLineType(hps, LINETYPE_SOLID); // short marks: a dotted grid style would hide them
    GpiPolyLineDisjoint(hps, statics.n_lines, statics.ptarray);
}
