#include "plot/render/right_axis.h"

#include "plot/render/page_math.h"
#include "plot/render/right_axis_sets.h"
#include "plot/render/tick_label.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kTickLength = 5;            // page units inside the frame's right edge
constexpr double kInsideTolerance = 1e-6; // relative: a limit held in single precision still counts
constexpr int kMostDecadeNumbers = 12;    // more decades are numbered every 2nd, 5th, 10th ...

std::string plainNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// 10^n: plain from 0.001 to 10000, else with the exponent in superscript digits.
std::string decadeLabel(int exponent) {
    if (exponent >= -3 && exponent <= 4) return plainNumber(std::pow(10.0, exponent));
    static const char* const superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string label = "10";
    if (exponent < 0) label += "⁻";
    for (char digit : std::to_string(std::abs(exponent)))
        label += superscripts[digit - '0'];
    return label;
}

bool within(double value, double lo, double hi) {
    return value >= lo * (1 - kInsideTolerance) && value <= hi * (1 + kInsideTolerance);
}

// Decades between the limits, thinned to at most a dozen; 1-2-5 steps where fewer than two decades
// fall inside.
std::vector<RightAxisTick> logTickValues(double lo, double hi) {
    std::vector<RightAxisTick> ticks;
    if (!(lo > 0) || !(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi)) return ticks;
    const int first = static_cast<int>(std::ceil(std::log10(lo) - kInsideTolerance));
    const int last = static_cast<int>(std::floor(std::log10(hi) + kInsideTolerance));
    if (last - first >= 1) {
        int every = 1;
        for (int step : {2, 5, 10, 20, 50, 100})
            if ((last - first) / every + 1 > kMostDecadeNumbers) every = step;
        for (int n = first; n <= last; ++n)
            if (n % every == 0) ticks.push_back({std::pow(10.0, n), decadeLabel(n)});
        return ticks;
    }
    for (const auto& mantissas : {std::vector<int>{1, 2, 5}, std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}}) {
        ticks.clear();
        for (int n = first - 1; n <= last; ++n)
            for (int mantissa : mantissas) {
                const double value = mantissa * std::pow(10.0, n);
                if (within(value, lo, hi)) ticks.push_back({value, plainNumber(value)});
            }
        if (ticks.size() >= 2) break;
    }
    return ticks;
}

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
        ticks.push_back({value, formatLabel(state.labl_cnvt, labelledGridValue(value, step), digits)});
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
        ticks = logTickValues(state.ymin1, state.ymax1);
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
        statics.ptarray[statics.n_lines++] = {PlotState::ptl2.x - kTickLength, y};
        statics.ptarray[statics.n_lines++] = {PlotState::ptl2.x, y};
        if (tick.label.empty()) continue;
        storeLabstr(statics, tick.label);
        statics.ptltxt = {numbersAt, y - baselineDrop};
        GpiCharStringAt(hps, statics.ptltxt, static_cast<long>(std::strlen(statics.labstr)), statics.labstr);
    }
    GpiSetLineType(hps, LINETYPE_SOLID); // short marks: a dotted grid style would hide them
    GpiPolyLineDisjoint(hps, statics.n_lines, statics.ptarray);
}
