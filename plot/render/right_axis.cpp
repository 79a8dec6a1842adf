/*
 * Builds the tick list for a right axis that has its own scale. The axis kind picks the source:
 * logarithmic ticks are copied from the shared log tick list, decibel ticks are computed here, and
 * other kinds give an empty list. Labels are blanked last, so both sources obey the same label
 * setting.
 */
#include "plot/render/right_axis.h"

#include "plot/render/log_ticks.h"
#include "plot/render/right_axis_sets.h"
#include "plot/render/tick_label.h"

#include <cmath>

namespace {

constexpr double kInsideTolerance = 1e-6; // of a step: a limit a hair off a whole step keeps its number

// Whole multiples of the step between the limits.
std::vector<RightAxisTick> decibelTickValues(const PlotState& state) {
    std::vector<RightAxisTick> ticks;
    const double lo = state.ymin1, hi = state.ymax1, step = state.ygrid1;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(step > 0) || !(hi > lo)) return ticks;
    // The tolerance keeps a limit whose quotient is slightly off: 2.9999999 as the upper quotient
    // still floors to 3.
    const double first = std::ceil(lo / step - kInsideTolerance);
    const double last = std::floor(hi / step + kInsideTolerance);
    // Too many steps give no ticks at all, not a shortened list; the negated test also rejects
    // NaN.
    if (!(last - first < kMaxGridLines)) return ticks;
    const LabelDigits digits = state.exactScale() ? labelDigits(lo, hi, step) : LabelDigits{};
    for (double k = first; k <= last; ++k) {
        const double value = state.roundedScaleValue(k * step);
        ticks.push_back({value, formatLabel(state.labl_cnvt, labelledGridValue(value, step), digits), true,
                         static_cast<long>(k)});
    }
    return ticks;
}

} // namespace

std::vector<RightAxisTick> rightAxisTicks(const PlotState& state) {
    if (state.rt_axis == 0) return {};
    std::vector<RightAxisTick> ticks;
    switch (rightAxisKind(state)) {
    case RightAxisKind::Log:
        for (const LogTick& tick : logTicks(state.ymin1, state.ymax1))
            ticks.push_back({tick.value, tick.label, tick.major, tick.steps});
        break;
    case RightAxisKind::Decibel:
        ticks = decibelTickValues(state);
        break;
    default:
        return {};
    }
    // An empty label for 1.0 means numbers are off; the ticks keep their positions.
    if (formatLabel(state.labl_cnvt, 1.0).empty())
        for (RightAxisTick& tick : ticks)
            tick.label.clear();
    return ticks;
}
