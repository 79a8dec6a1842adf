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
void findExtremes(PlotState& state) {
    Extremes x, y, y1;
    bool rightAxisUsed = false;
    for (int j = 0; j < std::clamp(state.nsets, 0, kSetSlots); ++j) {
        const plotdata& set = state.dat[j];
        const int npoints = std::clamp(set.npoints, 0, kPointSlots);
        const int axis = set.y_axis_no;
        Extremes& yAxis = axis == 0 ? y : y1;
        const float yOffset = axis == 0 ? state.y_offset : state.y_offset1;
        // A float sum rounds exactly as the double sum rounded to float does (the double holds
        // more than twice the digits), so the scan adds in float and stays vectorisable.
        const float xOffset = state.x_offset;
        const bool onYAxis = axis == 0 || axis == 1;
        for (int i = 0; i < npoints; ++i) {
            if (set.filter_flag[i] != 0) continue;
            x.widen(keepFinite(set.x[i] + xOffset));
            if (onYAxis) yAxis.widen(keepFinite(set.y[i] + yOffset));
            rightAxisUsed |= axis == 1;
        }
    }
    state.xmin = x.lo;
    state.xmax = x.hi;
    state.ymin = y.lo;
    state.ymax = y.hi;
    state.ymin1 = y1.lo;
    state.ymax1 = y1.hi;
    state.rt_axis = rightAxisUsed ? 1 : 0;
}

void scaleLinearX(PlotState& state) {
    state.xgrid = gridStep(state.xmin, state.xmax);
    state.xmin = alignDown(state.xmin, state.xgrid);
    state.xmax = alignUp(state.xmax, state.xgrid);
    keepRangeOpen(state.xmin, state.xmax, state.xgrid);
    state.xscale = scaleFor(PlotState::xwidth, state.xmin, state.xmax);
}

// The right axis advances one ygrid1 per left-axis grid line; its step is chosen so that one and a
// half times its data range fits into the left axis's lines.
void scaleRightAxis(PlotState& state) {
    const double count = std::floor((static_cast<double>(state.ymax) - state.ymin) / state.ygrid) + 1.0;
    state.n_y1_grid =
        static_cast<int>(std::clamp(count, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
    double range = static_cast<double>(state.ymax1) - state.ymin1;
    if (range == 0.0) range = state.ymax1 != 0.0f ? std::fabs(static_cast<double>(state.ymax1)) : 1.0;
    state.ygrid1 = round_up125(store(range * 1.5 / state.n_y1_grid));
    state.ymin1 = alignDown(state.ymin1, state.ygrid1);
}

void scaleLinearY(PlotState& state) {
    state.ygrid = gridStep(state.ymin, state.ymax);
    state.ymin = alignDown(state.ymin, state.ygrid);
    state.ymax = alignUp(state.ymax, state.ygrid);
    keepRangeOpen(state.ymin, state.ymax, state.ygrid);
    state.yscale = scaleFor(kFrameHeight, state.ymin, state.ymax);
    if (state.rt_axis == 1) scaleRightAxis(state);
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

void autoscale(PlotState& state, MessageSink& messages) {
    findExtremes(state);
    if (state.xmax == state.xmin || state.ymax == state.ymin) {
        messages.message(kErrorTitle, "Cannot Autoscale. max & min values identical.Select another data file",
                         0);
        state.return_value = 1;
        return;
    }
    scaleEmptyAxisAsOneToTen(state.xmin, state.xmax);
    scaleEmptyAxisAsOneToTen(state.ymin, state.ymax);

    if (isLogOrDecibelX(state.xlog) && !(state.xmin > 0.0f)) {
        messages.message(kErrorTitle, "Cannot Plot Log/dB Scale. Negative or zero X value", 0);
        state.xlog = IDM_X_LINEAR;
    }
    if (isLogOrDecibelY(state.ylog) && !(state.ymin > 0.0f)) {
        messages.message(kErrorTitle, "Cannot Plot Log/dB Scale. Negative or zero Y value", 0);
        state.ylog = IDM_Y_LINEAR;
    }

    if (state.xlog == IDM_X_LINEAR) scaleLinearX(state);
    if (state.ylog == IDM_Y_LINEAR || isPolar(state.ylog)) scaleLinearY(state);
    if (state.xlog == IDM_X_LOG)
        scaleLog(state.xmin, state.xmax, state.xgrid, state.xscale, PlotState::xwidth);
    if (state.ylog == IDM_Y_LOG) {
        scaleLog(state.ymin, state.ymax, state.ygrid, state.yscale, kFrameHeight);
        state.rt_axis = 0;
    }
    if (state.xlog == IDM_X_DB)
        scaleDecibel(state.xmin, state.xmax, state.xgrid, state.xscale, PlotState::xwidth);
    if (state.ylog == IDM_Y_DB) {
        scaleDecibel(state.ymin, state.ymax, state.ygrid, state.yscale, kFrameHeight);
        state.rt_axis = 0;
    }
}
