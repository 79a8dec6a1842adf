#include "plot/render/autoscale.h"

#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/render/nice_numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kErrorTitle = "ORBINAX/2 Error";
constexpr float kFrameHeight = 300.0f; // page units

void showError(const char* text) {
    WinMessageBox(text, kErrorTitle, MB_OK | MB_ICONEXCLAMATION);
}

// Rounds to the float that stores a result, held inside the float range.
float store(double value) {
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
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

void widen(float value, float& lo, float& hi) {
    if (value > hi) hi = value;
    if (value < lo) lo = value;
}

void findExtremes(PlotState& s) {
    s.xmin = s.ymin = s.ymin1 = 1.0e30f;
    s.xmax = s.ymax = s.ymax1 = -1.0e30f;
    s.rt_axis = 0;
    for (int j = 0; j < std::clamp(s.nsets, 0, kSetSlots); ++j) {
        const plotdata& set = s.dat[j];
        for (int i = 0; i < std::clamp(set.npoints, 0, kPointSlots); ++i) {
            if (set.filter_flag[i] != 0) continue;
            widen(store(static_cast<double>(set.x[i]) + s.x_offset), s.xmin, s.xmax);
            if (set.y_axis_no == 0) {
                widen(store(static_cast<double>(set.y[i]) + s.y_offset), s.ymin, s.ymax);
            } else if (set.y_axis_no == 1) {
                s.rt_axis = 1;
                widen(store(static_cast<double>(set.y[i]) + s.y_offset1), s.ymin1, s.ymax1);
            }
        }
    }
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

void autoscale(PlotState& s) {
    findExtremes(s);
    if (s.xmax == s.xmin || s.ymax == s.ymin) {
        showError("Cannot Autoscale. max & min values identical.Select another data file");
        s.return_value = 1;
        return;
    }
    scaleEmptyAxisAsOneToTen(s.xmin, s.xmax);
    scaleEmptyAxisAsOneToTen(s.ymin, s.ymax);

    if (isLogOrDecibelX(s.xlog) && !(s.xmin > 0.0f)) {
        showError("Cannot Plot Log/dB Scale. Negative or zero X value");
        s.xlog = IDM_X_LINEAR;
    }
    if (isLogOrDecibelY(s.ylog) && !(s.ymin > 0.0f)) {
        showError("Cannot Plot Log/dB Scale. Negative or zero Y value");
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
