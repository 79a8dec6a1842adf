#include "plot/render/autoscale.h"

#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/render/nice_numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kErrorTitle = "ORBINAX/2 Error";
constexpr float kFrameHeight = 300.0f; // page units

// Rounds to the float that stores a result, held inside the float range.
float store(double value) {
    return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// A sum that overflowed the float range, held at its edge as `store` holds a double.
float keepFinite(float value) {
    return std::clamp(value, -FLT_MAX, FLT_MAX);
}

// One tenth of the 1-2-5 value nearest the range; never 0, even for a range of denormal numbers.
float gridStep(float lo, float hi) {
    const float step = store(static_cast<double>(closest125(store(static_cast<double>(hi) - lo))) / 10.0);
    return std::max(step, std::numeric_limits<float>::denorm_min());
}

float alignDown(float value, float grid) {
    return store(std::floor(static_cast<double>(value) / grid) * grid);
}
float alignUp(float value, float grid) {
    return store(std::ceil(static_cast<double>(value) / grid) * grid);
}

// Limits that rounding left equal or crossed (a logarithmic minimum rounded up onto the data, a
// value held at the float range) are opened by one grid step, so the scale stays finite.
void keepRangeOpen(float lo, float& hi, float grid) {
    if (hi > lo) return;
    hi = store(static_cast<double>(lo) + grid);
    if (hi <= lo) hi = std::nextafter(lo, FLT_MAX);
}

float scaleFor(double length, float lo, float hi) {
    return store(length / (static_cast<double>(hi) - lo));
}

// An axis that no unfiltered point reached still has its start values, the minimum above the maximum.
void scaleEmptyAxisAsOneToTen(float& lo, float& hi) {
    if (lo <= hi) return;
    lo = 1.0f;
    hi = 10.0f;
}

// The smallest and largest value seen on one axis, in locals so the scan over the table stays in
// registers.
struct Extremes {
    float lo = 1.0e30f;
    float hi = -1.0e30f;
    void widen(float value) {
        hi = value > hi ? value : hi;
        lo = value < lo ? value : lo;
    }
};

// Every unfiltered point widens the X extremes and those of its set's Y axis; a set on neither
// axis counts for X only.
void findExtremes(PlotState& s) {
    Extremes x, y, y1;
    bool rightAxisUsed = false;
    for (int j = 0; j < std::clamp(s.nsets, 0, kSetSlots); ++j) {
        const plotdata& set = s.dat[j];
        const int npoints = std::clamp(set.npoints, 0, kPointSlots);
        const int axis = set.y_axis_no;
        Extremes& yAxis = axis == 0 ? y : y1;
        const float yOffset = axis == 0 ? s.y_offset : s.y_offset1;
        // A float sum rounds exactly as the double sum rounded to float does (the double holds
        // more than twice the digits), so the scan adds in float and stays vectorisable.
        const float xOffset = s.x_offset;
        const bool onYAxis = axis == 0 || axis == 1;
        for (int i = 0; i < npoints; ++i) {
            if (set.filter_flag[i] != 0) continue;
            x.widen(keepFinite(set.x[i] + xOffset));
            if (onYAxis) yAxis.widen(keepFinite(set.y[i] + yOffset));
            rightAxisUsed |= axis == 1;
        }
    }
    s.xmin = x.lo;
    s.xmax = x.hi;
    s.ymin = y.lo;
    s.ymax = y.hi;
    s.ymin1 = y1.lo;
    s.ymax1 = y1.hi;
    s.rt_axis = rightAxisUsed ? 1 : 0;
}

void scaleLinearX(PlotState& s) {
    s.xgrid = gridStep(s.xmin, s.xmax);
    s.xmin = alignDown(s.xmin, s.xgrid);
    s.xmax = alignUp(s.xmax, s.xgrid);
    keepRangeOpen(s.xmin, s.xmax, s.xgrid);
    s.xscale = scaleFor(PlotState::xwidth, s.xmin, s.xmax);
}

// The right axis advances one ygrid1 per left-axis grid line; its step is chosen so that one and a
// half times its data range fits into the left axis's lines.
void scaleRightAxis(PlotState& s) {
    const double count = std::floor((static_cast<double>(s.ymax) - s.ymin) / s.ygrid) + 1.0;
    s.n_y1_grid =
        static_cast<int>(std::clamp(count, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
    double range = static_cast<double>(s.ymax1) - s.ymin1;
    if (range == 0.0) range = s.ymax1 != 0.0f ? std::fabs(static_cast<double>(s.ymax1)) : 1.0;
    s.ygrid1 = round_up125(store(range * 1.5 / s.n_y1_grid));
    s.ymin1 = alignDown(s.ymin1, s.ygrid1);
}

void scaleLinearY(PlotState& s) {
    s.ygrid = gridStep(s.ymin, s.ymax);
    s.ymin = alignDown(s.ymin, s.ygrid);
    s.ymax = alignUp(s.ymax, s.ygrid);
    keepRangeOpen(s.ymin, s.ymax, s.ygrid);
    s.yscale = scaleFor(kFrameHeight, s.ymin, s.ymax);
    if (s.rt_axis == 1) scaleRightAxis(s);
}

// Logarithmic axis: the minimum goes down the 1-2-5 series, the maximum up to a whole grid step.
void scaleLog(float& lo, float& hi, float& grid, float& scale, double length) {
    lo = round_down125(lo);
    grid = gridStep(lo, hi);
    hi = alignUp(hi, grid);
    keepRangeOpen(lo, hi, grid);
    scale = scaleFor(length, lo, hi);
}

// Decibel axis: both limits in decibels, the maximum up to a whole grid step, the minimum unaligned.
void scaleDecibel(float& lo, float& hi, float& grid, float& scale, double length) {
    hi = store(10.0 * std::log10(static_cast<double>(hi)));
    lo = store(10.0 * std::log10(static_cast<double>(lo)));
    grid = gridStep(lo, hi);
    hi = alignUp(hi, grid);
    keepRangeOpen(lo, hi, grid);
    scale = scaleFor(length, lo, hi);
}

bool isLogOrDecibelX(int xlog) {
    return xlog == IDM_X_LOG || xlog == IDM_X_DB;
}
bool isLogOrDecibelY(int ylog) {
    return ylog == IDM_Y_LOG || ylog == IDM_Y_DB;
}

} // namespace

void autoscale(PlotState& s, MessageSink& messages) {
    findExtremes(s);
    if (s.xmax == s.xmin || s.ymax == s.ymin) {
        messages.message(kErrorTitle, "Cannot Autoscale. max & min values identical.Select another data file",
                         0);
        s.return_value = 1;
        return;
    }
    scaleEmptyAxisAsOneToTen(s.xmin, s.xmax);
    scaleEmptyAxisAsOneToTen(s.ymin, s.ymax);

    if (isLogOrDecibelX(s.xlog) && !(s.xmin > 0.0f)) {
        messages.message(kErrorTitle, "Cannot Plot Log/dB Scale. Negative or zero X value", 0);
        s.xlog = IDM_X_LINEAR;
    }
    if (isLogOrDecibelY(s.ylog) && !(s.ymin > 0.0f)) {
        messages.message(kErrorTitle, "Cannot Plot Log/dB Scale. Negative or zero Y value", 0);
        s.ylog = IDM_Y_LINEAR;
    }

    if (s.xlog == IDM_X_LINEAR) scaleLinearX(s);
    if (s.ylog == IDM_Y_LINEAR || s.ylog == IDM_POLAR_CCW || s.ylog == IDM_POLAR_CW) scaleLinearY(s);
    if (s.xlog == IDM_X_LOG) scaleLog(s.xmin, s.xmax, s.xgrid, s.xscale, PlotState::xwidth);
    if (s.ylog == IDM_Y_LOG) {
        scaleLog(s.ymin, s.ymax, s.ygrid, s.yscale, kFrameHeight);
        s.rt_axis = 0;
    }
    if (s.xlog == IDM_X_DB) scaleDecibel(s.xmin, s.xmax, s.xgrid, s.xscale, PlotState::xwidth);
    if (s.ylog == IDM_Y_DB) {
        scaleDecibel(s.ymin, s.ymax, s.ygrid, s.yscale, kFrameHeight);
        s.rt_axis = 0;
    }
}
