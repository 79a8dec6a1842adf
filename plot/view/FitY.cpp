/*
 * Fits the Y axes of a view to the values at visible X. dataRangeOf turns an axis's limits into
 * data values, widenWithVisible uses such a range to collect the Y values, and fitYToVisibleX
 * makes limits with a margin from them, keeping an axis that cannot be fitted. roundedAtLeftLines
 * widens fitted limits so that round numbers fall on the left axis's grid lines.
 */
#include "plot/view/FitY.h"

#include "plot/render/equal_limits.h"

#include <algorithm>
#include <cmath>

namespace {

// The part of the fitted range left free above and below the extremes, so that they are not drawn
// on the frame's edges.
constexpr double kFitMargin = 0.05;

double toDecibels(double value) {
    return 10.0 * std::log10(value);
}

// Limits in the axis's units from the values, before equal ones are opened.
bool limitsFor(const ValueRange& values, AxisScale scale, double& lo, double& hi) {
    if (values.empty()) return false;
    if (scale == AxisScale::Linear) {
        lo = values.lo;
        hi = values.hi;
        return true;
    }
    if (!std::isfinite(values.lowestPositive)) return false;
    // Zero and negative values have no place on these scales, so values.lo cannot serve as the
    // lower limit.
    lo = values.lowestPositive;
    hi = values.hi;
    if (scale == AxisScale::Decibel) {
        lo = toDecibels(lo);
        hi = toDecibels(hi);
    }
    return true;
}

ViewAxis fitted(const ViewAxis& axis, const ValueRange& values) {
    double lo = 0;
    double hi = 0;
    if (!limitsFor(values, axis.scale, lo, hi)) return axis;
    if (lo == hi) {
        openEqualLimits(lo, hi, axis.scale == AxisScale::Log);
    } else if (axis.scale == AxisScale::Log) {
        // On a log axis the margin is a ratio, which looks equal at both ends: 1 to 100 gives
        // 100^0.05 = 1.26, so 0.79 to 126.
        const double margin = std::pow(hi / lo, kFitMargin);
        lo /= margin;
        hi *= margin;
    } else {
        const double margin = (hi - lo) * kFitMargin;
        lo -= margin;
        hi += margin;
    }
    return isShowable(lo, hi, axis.scale) ? ViewAxis{lo, hi, axis.scale} : axis;
}

// The smallest 1-2-5 step not below `value` (a hair below counts, for the rounding of decimals).
double stepAtLeast(double value) {
    // Needs a positive value. 3 gives 5; 0.7 has power 0.1, passes 0.5 and ends at 1.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double mantissa : {1.0, 2.0, 5.0})
        if (mantissa * power >= value * (1 - 1.0e-9)) return mantissa * power;
    return 10 * power;
}

} // namespace

void ValueRange::widen(double value) {
    if (std::isnan(value)) return;
    lo = std::min(lo, value);
    hi = std::max(hi, value);
    if (value > 0) lowestPositive = std::min(lowestPositive, value);
}

ValueRange dataRangeOf(const ViewAxis& axis) {
    const bool decibel = axis.scale == AxisScale::Decibel;
    ValueRange range;
    // Decibel limits are levels, so 20 becomes 100; the other scales hold data values already.
    // Widening by both ends also puts reversed limits in order.
    range.widen(decibel ? std::pow(10.0, axis.lo / 10.0) : axis.lo);
    range.widen(decibel ? std::pow(10.0, axis.hi / 10.0) : axis.hi);
    return range;
}

void widenWithVisible(ValueRange& range, const SetPoints& points, const ValueRange& visibleX) {
    const std::size_t n = std::min(points.x.size(), points.y.size());
    const bool filtered = !points.filterFlags.empty();
    for (std::size_t i = 0; i < n; ++i) {
        // Once there are flags, a point beyond their end is left out too.
        if (filtered && (i >= points.filterFlags.size() || points.filterFlags[i] != 0)) continue;
        const double x = static_cast<double>(points.x[i]) + points.xOffset;
        if (x < visibleX.lo || x > visibleX.hi) continue;
        range.widen(static_cast<double>(points.y[i]) + points.yOffset);
    }
}

View fitYToVisibleX(const View& view, const ValueRange& y1Values, const ValueRange& y2Values) {
    View fit = view;
    fit.y1 = fitted(view.y1, y1Values);
    fit.y2 = fitted(view.y2, y2Values);
    return fit;
}

ViewAxis roundedAtLeftLines(const ViewAxis& fitted, const ViewAxis& left, SeriesPrecision precision) {
    const ZoomedGrid grid = zoomedGrid(left.lo, left.hi, precision);
    if (grid.count == 0 || !(fitted.hi > fitted.lo)) return fitted;
    const double leftSteps = (left.hi - left.lo) / grid.step;
    const double belowFirstLine = (grid.value(0) - left.lo) / grid.step; // in left steps
    // With left limits 0 to 10 and lines every 2 from 0, fitted limits 1.9 to 11.7 need 9.8 / 5 =
    // 1.96, so step 2. That starts at 0 and ends at 10, below 11.7; the next try, step 5, gives 0
    // to 25.
    double step = stepAtLeast((fitted.hi - fitted.lo) / leftSteps);
    // Rounding the first line's number down may push the top below the values: a step more.
    for (int tries = 0; tries < 4; step = stepAtLeast(step * 1.5), ++tries) {
        // The small addition keeps a quotient just under a whole number from dropping a full step.
        const double firstNumber = std::floor((fitted.lo + belowFirstLine * step) / step + 1.0e-9) * step;
        const double lo = firstNumber - belowFirstLine * step;
        const double hi = lo + leftSteps * step;
        if (hi >= fitted.hi)
            return isShowable(lo, hi, fitted.scale) ? ViewAxis{lo, hi, fitted.scale} : fitted;
    }
    return fitted;
}
