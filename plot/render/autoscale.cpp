#include "plot/render/autoscale.h"

#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/render/equal_limits.h"
#include "plot/render/nice_numbers.h"
#include "plot/render/right_axis_sets.h"
#include "plot/table/TablePlot.h"
#include "plot/time/TimeTicks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <span>

namespace {

// How the scale's values are stored: as the plot keeps them (see PlotState::keptScaleValue), and
// the nice numbers in the same precision.
class Storage {
  public:
    explicit Storage(const PlotState& state) : m_state(state) {}

    double operator()(double value) const { return m_state.keptScaleValue(value); }

    double closest125(double value) const {
        return m_state.exactScale() ? ::closest125(value) : ::closest125(static_cast<float>(value));
    }
    double round_up125(double value) const {
        return m_state.exactScale() ? ::round_up125(value) : ::round_up125(static_cast<float>(value));
    }
    double round_down125(double value) const {
        return m_state.exactScale() ? ::round_down125(value) : ::round_down125(static_cast<float>(value));
    }
    // The smallest step above zero the precision holds: a range of denormal numbers still steps.
    double smallestStep() const {
        return m_state.exactScale() ? std::numeric_limits<double>::denorm_min()
                                    : std::numeric_limits<float>::denorm_min();
    }
    // The value after `value` towards the top of the range.
    double next(double value) const {
        return m_state.exactScale() ? std::nextafter(value, DBL_MAX)
                                    : std::nextafter(static_cast<float>(value), FLT_MAX);
    }

  private:
    const PlotState& m_state;
};

// A sum that overflowed the float range, held at its edge as the stored values are.
float keepFinite(float value) {
    return std::clamp(value, -FLT_MAX, FLT_MAX);
}

// One tenth of the 1-2-5 value nearest the range; never 0, even for a range of denormal numbers.
double gridStep(const Storage& store, double lo, double hi) {
    const double step = store(store.closest125(store(hi - lo)) / 10.0);
    return std::max(step, store.smallestStep());
}

double alignDown(const Storage& store, double value, double grid) {
    return store(std::floor(value / grid) * grid);
}
double alignUp(const Storage& store, double value, double grid) {
    return store(std::ceil(value / grid) * grid);
}

// Limits that rounding left equal or crossed (a logarithmic minimum rounded up onto the data, a
// value held at the float range) are opened by one grid step, so the scale stays finite.
void keepRangeOpen(const Storage& store, double lo, double& hi, double grid) {
    if (hi > lo) return;
    hi = store(lo + grid);
    if (hi <= lo) hi = store.next(lo);
}

double scaleFor(const Storage& store, double length, double lo, double hi) {
    return store(length / (hi - lo));
}

// An axis that no unfiltered point reached still has its start values, the minimum above the maximum.
void scaleEmptyAxisAsOneToTen(double& lo, double& hi) {
    if (lo <= hi) return;
    lo = 1.0;
    hi = 10.0;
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

// The same over a table's sets, in double precision: a point counts when both its values are
// numbers. Each set's summary holds its extremes; an offset moves them as it moves every value, and
// rounding keeps the order, so they are the extremes of the values with the offset added.
void findTableExtremes(PlotState& state) {
    const TablePlot& table = *state.table;
    double x[2] = {1.0e300, -1.0e300}, y[2][2] = {{1.0e300, -1.0e300}, {1.0e300, -1.0e300}};
    bool used[2] = {false, false};
    for (const TableSet& set : table.sets) {
        const std::optional<MinMaxPyramid::Extremes> extremes = set.summary->extremes();
        if (!extremes) continue;
        const double yOffset = set.axis == 0 ? state.y_offset : state.y_offset1;
        const double xOffset = state.x_offset;
        double* yAxis = y[set.axis];
        x[0] = std::min(x[0], extremes->xMin + xOffset);
        x[1] = std::max(x[1], extremes->xMax + xOffset);
        yAxis[0] = std::min(yAxis[0], extremes->yMin + yOffset);
        yAxis[1] = std::max(yAxis[1], extremes->yMax + yOffset);
        used[set.axis] = true;
    }
    // The start values of the scale where an axis got no point, as the classic scan leaves them.
    const auto orStart = [](bool any, double value, double start) { return any ? value : start; };
    const bool anyX = used[0] || used[1];
    state.xmin = orStart(anyX, x[0], 1.0e30);
    state.xmax = orStart(anyX, x[1], -1.0e30);
    state.ymin = orStart(used[0], y[0][0], 1.0e30);
    state.ymax = orStart(used[0], y[0][1], -1.0e30);
    state.ymin1 = orStart(used[1], y[1][0], 1.0e30);
    state.ymax1 = orStart(used[1], y[1][1], -1.0e30);
    state.rt_axis = used[1] ? 1 : 0;
}

void scaleLinearX(PlotState& state) {
    const Storage store(state);
    state.xgrid = gridStep(store, state.xmin, state.xmax);
    state.xmin = alignDown(store, state.xmin, state.xgrid);
    state.xmax = alignUp(store, state.xmax, state.xgrid);
    keepRangeOpen(store, state.xmin, state.xmax, state.xgrid);
    state.xscale = scaleFor(store, PlotState::xwidth, state.xmin, state.xmax);
}

// The right axis advances one ygrid1 per left-axis grid line; its step is chosen so that one and a
// half times its data range fits into the left axis's lines.
void scaleRightAxis(PlotState& state) {
    const Storage store(state);
    const double count = std::floor((state.ymax - state.ymin) / state.ygrid) + 1.0;
    state.n_y1_grid =
        static_cast<int>(std::clamp(count, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
    double range = state.ymax1 - state.ymin1;
    if (range == 0.0) range = state.ymax1 != 0.0 ? std::fabs(state.ymax1) : 1.0;
    state.ygrid1 = store.round_up125(store(range * 1.5 / state.n_y1_grid));
    state.ymin1 = alignDown(store, state.ymin1, state.ygrid1);
}

void scaleLinearY(PlotState& state) {
    const Storage store(state);
    state.ygrid = gridStep(store, state.ymin, state.ymax);
    state.ymin = alignDown(store, state.ymin, state.ygrid);
    state.ymax = alignUp(store, state.ymax, state.ygrid);
    keepRangeOpen(store, state.ymin, state.ymax, state.ygrid);
    state.yscale = scaleFor(store, kFrameHeight, state.ymin, state.ymax);
    if (state.rt_axis == 1) scaleRightAxis(state);
}

// Logarithmic axis: the minimum goes down the 1-2-5 series, the maximum up to a whole grid step.
void scaleLog(const Storage& store, double& lo, double& hi, double& grid, double& scale, double length) {
    lo = store.round_down125(lo);
    grid = gridStep(store, lo, hi);
    hi = alignUp(store, hi, grid);
    keepRangeOpen(store, lo, hi, grid);
    scale = scaleFor(store, length, lo, hi);
}

// Decibel axis: both limits in decibels, the maximum up to a whole grid step, the minimum unaligned.
void scaleDecibel(const Storage& store, double& lo, double& hi, double& grid, double& scale, double length) {
    hi = store(10.0 * std::log10(hi));
    lo = store(10.0 * std::log10(lo));
    grid = gridStep(store, lo, hi);
    hi = alignUp(store, hi, grid);
    keepRangeOpen(store, lo, hi, grid);
    scale = scaleFor(store, length, lo, hi);
}

// The extremes of the right-axis sets the axis's kind can show; sets it cannot show stay out of them.
SetValueRange shownRightAxisRange(const PlotState& state, RightAxisKind kind) {
    SetValueRange all;
    for (const auto& [index, range] : rightAxisSets(state)) {
        if (!range.any || !rightAxisShows(kind, range)) continue;
        all.lo = std::min(all.lo, range.lo);
        all.hi = std::max(all.hi, range.hi);
        all.any = true;
    }
    return all;
}

// Beside a logarithmic or decibel left axis the clear style scales the right axis by the same rules
// from the sets it can show, and the classic style has no right axis. Values all equal span one
// decade from their value.
void scaleRightAxisBesideLogOrDecibel(PlotState& state) {
    const RightAxisKind kind = rightAxisKind(state);
    const SetValueRange range = rightAxisHasOwnScale(state) && state.rt_axis != 0
                                    ? shownRightAxisRange(state, kind)
                                    : SetValueRange{};
    if (!range.any) {
        state.rt_axis = 0;
        return;
    }
    const Storage store(state);
    state.ymin1 = store(range.lo);
    state.ymax1 = store(range.hi > range.lo ? range.hi : range.lo * 10.0);
    if (kind == RightAxisKind::Log)
        scaleLog(store, state.ymin1, state.ymax1, state.ygrid1, state.yscale1, kFrameHeight);
    else
        scaleDecibel(store, state.ymin1, state.ymax1, state.ygrid1, state.yscale1, kFrameHeight);
}

bool isLogOrDecibelX(int xlog) {
    return xlog == IDM_X_LOG || xlog == IDM_X_DB;
}
bool isLogOrDecibelY(int ylog) {
    return ylog == IDM_Y_LOG || ylog == IDM_Y_DB;
}

} // namespace

void autoscale(PlotState& state, MessageSink& messages) {
    state.zoomedView = false;
    if (state.table) {
        findTableExtremes(state);
        // A table may hold a single row or a signal that never moves: it is drawn across the
        // middle of the frame, as Fit Y draws it, rather than refused; a single time in the
        // middle of two seconds, which a tenth of the seconds since 1970 would not show.
        if (state.isTimeAxis() && state.xmin == state.xmax) {
            state.xmin -= 1;
            state.xmax += 1;
        }
        openEqualLimits(state.xmin, state.xmax, isLogOrDecibelX(state.xlog));
        openEqualLimits(state.ymin, state.ymax, isLogOrDecibelY(state.ylog));
    } else {
        findExtremes(state);
    }
    if (state.xmax == state.xmin || state.ymax == state.ymin) {
        messages.message(kScaleErrorTitle,
                         "Cannot Autoscale. max & min values identical.Select another data file", 0);
        state.return_value = 1;
        return;
    }
    scaleEmptyAxisAsOneToTen(state.xmin, state.xmax);
    scaleEmptyAxisAsOneToTen(state.ymin, state.ymax);
    keepTimeAxisOnTheCalendar(state, messages);

    if (isLogOrDecibelX(state.xlog) && !(state.xmin > 0.0)) {
        messages.message(kScaleErrorTitle, "Cannot Plot Log/dB Scale. Negative or zero X value", 0);
        state.xlog = IDM_X_LINEAR;
    }
    if (isLogOrDecibelY(state.ylog) && !(state.ymin > 0.0)) {
        messages.message(kScaleErrorTitle, "Cannot Plot Log/dB Scale. Negative or zero Y value", 0);
        state.ylog = IDM_Y_LINEAR;
    }

    if (state.xlog == IDM_X_LINEAR) scaleLinearX(state);
    if (state.ylog == IDM_Y_LINEAR || isPolar(state.ylog)) scaleLinearY(state);
    const Storage store(state);
    if (state.xlog == IDM_X_LOG)
        scaleLog(store, state.xmin, state.xmax, state.xgrid, state.xscale, PlotState::xwidth);
    if (state.ylog == IDM_Y_LOG) {
        scaleLog(store, state.ymin, state.ymax, state.ygrid, state.yscale, kFrameHeight);
        scaleRightAxisBesideLogOrDecibel(state);
    }
    if (state.xlog == IDM_X_DB)
        scaleDecibel(store, state.xmin, state.xmax, state.xgrid, state.xscale, PlotState::xwidth);
    if (state.ylog == IDM_Y_DB) {
        scaleDecibel(store, state.ymin, state.ymax, state.ygrid, state.yscale, kFrameHeight);
        scaleRightAxisBesideLogOrDecibel(state);
    }
}

void keepTimeAxisOnTheCalendar(PlotState& state, MessageSink& messages) {
    if (!state.isTimeAxis()) return;
    if (std::max(std::fabs(state.xmin), std::fabs(state.xmax)) <= kLargestTimeSeconds) return;
    messages.message(kScaleErrorTitle,
                     "Cannot Plot Time Axis. X values beyond the calendar (milliseconds, not seconds?)", 0);
    state.time_axis = false;
}
