#include "plot/window/reload/UserLimits.h"

#include "plot/PlotState.h"
#include "plot/render/right_axis_sets.h"
#include "plot/window/core/ModifyValues.h"

namespace {

// The value the dialog shows for `value` and reads back when the field is left as it is.
double asShown(double value, bool exact) {
    char row[kModifyField];
    formatModifyField(value, row, exact);
    double shown = value;
    scanModifyValue(row, shown, exact);
    return shown;
}

template <size_t N>
bool edited(const std::array<double, N>& before, const std::array<double, N>& after, bool exact) {
    for (size_t i = 0; i < N; ++i)
        if (after[i] != before[i] && after[i] != asShown(before[i], exact)) return true;
    return false;
}

template <size_t N>
void remember(std::optional<std::array<double, N>>& set, const std::array<double, N>& before,
              const std::array<double, N>& after, bool exact) {
    // Values the user set earlier stay the user's when OK only rounds them as the dialog shows them.
    if (edited(before, after, exact) || (set && *set == before)) set = after;
}

template <size_t N>
bool inForce(const std::optional<std::array<double, N>>& set, const std::array<double, N>& now) {
    return set && *set == now;
}

} // namespace

ScaleLimits ScaleLimits::of(const PlotState& state) {
    return {{state.xmin, state.xmax, state.xgrid},
            {state.ymin, state.ymax, state.ygrid},
            // Beside a linear left axis ymax1 is the data's largest value, no limit of the user's.
            {state.ymin1, rightAxisHasOwnScale(state) ? state.ymax1 : 0.0, state.ygrid1},
            state.exactScale()};
}

void UserLimits::dialogClosed(const ScaleLimits& before, const ScaleLimits& after) {
    remember(m_x, before.x, after.x, before.exact);
    remember(m_y1, before.y1, after.y1, before.exact);
    remember(m_y2, before.y2, after.y2, before.exact);
}

KeptLimits UserLimits::kept(const PlotState& current) const {
    const ScaleLimits now = ScaleLimits::of(current);
    return {inForce(m_x, now.x), inForce(m_y1, now.y1), inForce(m_y2, now.y2)};
}
