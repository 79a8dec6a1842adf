/*
 * Decides which right-axis sets can be drawn beside the current left axis and words the note about
 * those that cannot. The plot form and style give an axis kind, each right-axis set gets a value
 * range with its offset included, and the two together settle whether the set shows. The list of
 * left-out sets then feeds the text, which derives its reason from the state again, so both calls
 * need the same state.
 */
#include "plot/render/right_axis_sets.h"

#include "plot/PlotState.h"
#include "plot/render/set_name.h"
#include "plot/table/TablePlot.h"

#include <algorithm>
#include <cfloat>
#include <optional>

// Linear is tested before the style, so it holds in both styles; logarithmic and decibel axes get
// a right axis only in the clear style.
RightAxisKind rightAxisKind(const PlotState& state) {
    if (state.ylog == IDM_Y_LINEAR) return RightAxisKind::Linear;
    if (state.style != PlotStyle::Clear) return RightAxisKind::None;
    if (state.ylog == IDM_Y_LOG) return RightAxisKind::Log;
    if (state.ylog == IDM_Y_DB) return RightAxisKind::Decibel;
    return RightAxisKind::None;
}

bool rightAxisHasOwnScale(const PlotState& state) {
    const RightAxisKind kind = rightAxisKind(state);
    return kind == RightAxisKind::Log || kind == RightAxisKind::Decibel;
}

SetValueRange classicSetRange(const plotdata& set, float offset) {
    SetValueRange range;
    // A negative count gives an empty range, and an oversized one stops at the last slot.
    const int points = std::clamp(set.npoints, 0, kPointSlots);
    for (int i = 0; i < points; ++i) {
        if (set.filter_flag[i] != 0) continue;
        // The sum is in single precision and can overflow: 3e38 + 1e38 becomes infinity, which is
        // held at FLT_MAX.
        const double value = std::clamp(set.y[i] + offset, -FLT_MAX, FLT_MAX);
        range.lo = std::min(range.lo, value);
        range.hi = std::max(range.hi, value);
        range.any = true;
    }
    return range;
}

// Needs a table in the state and a valid index. The extremes come from the set's summary, so no
// rows are scanned, and adding the offset afterwards shifts both ends alike.
SetValueRange tableSetRange(const PlotState& state, std::size_t index) {
    const TableSet& set = state.table->sets[index];
    const std::optional<MinMaxPyramid::Extremes> extremes = set.summary->extremes();
    if (!extremes) return {};
    const double offset = set.axis == 0 ? state.y_offset : state.y_offset1;
    return {extremes->yMin + offset, extremes->yMax + offset, true};
}

std::vector<RightAxisSet> rightAxisSets(const PlotState& state) {
    std::vector<RightAxisSet> sets;
    // A table takes precedence over the classic sets, so the indexes returned refer to whichever
    // of the two is in use.
    if (state.table) {
        for (std::size_t j = 0; j < state.table->sets.size(); ++j)
            if (state.table->sets[j].axis == 1) sets.push_back({j, tableSetRange(state, j)});
        return sets;
    }
    for (int j = 0; j < std::clamp(state.nsets, 0, kSetSlots); ++j)
        if (state.dat[j].y_axis_no == 1)
            sets.push_back({static_cast<std::size_t>(j), classicSetRange(state.dat[j], state.y_offset1)});
    return sets;
}

bool rightAxisShows(RightAxisKind kind, const SetValueRange& range) {
    switch (kind) {
    case RightAxisKind::Linear:
        return true;
    case RightAxisKind::Log:
    case RightAxisKind::Decibel:
        // The lowest value decides for the whole set: a minimum of 0.5 with an offset of -0.5
        // gives 0, and the set is not shown.
        return range.lo > 0;
    case RightAxisKind::None:
        break;
    }
    return false;
}

namespace {

// Every left axis but a linear one: a polar plot has no right axis at all.
bool leavesSetsOut(const PlotState& state) {
    return state.ylog != IDM_Y_LINEAR;
}

std::string reason(const PlotState& state) {
    if (isPolar(state.ylog)) return "left out: a polar plot has no right axis";
    switch (rightAxisKind(state)) {
    case RightAxisKind::Log:
        return "not shown: values <= 0 on a logarithmic axis";
    case RightAxisKind::Decibel:
        return "not shown: values <= 0 on a decibel axis";
    default:
        return "left out: the classic style draws right-axis sets only beside a linear Y axis";
    }
}

} // namespace

std::vector<std::size_t> rightSetsLeftOut(const PlotState& state) {
    std::vector<std::size_t> out;
    if (!leavesSetsOut(state)) return out;
    const RightAxisKind kind = rightAxisKind(state);
    // Sets without any value are not reported, since nothing of them is missing from the picture.
    for (const RightAxisSet& set : rightAxisSets(state))
        if (set.range.any && !rightAxisShows(kind, set.range)) out.push_back(set.index);
    return out;
}

std::string leftOutSetsText(const PlotState& state, const std::vector<std::size_t>& sets,
                            std::size_t namesShown) {
    if (sets.empty()) return {};
    // At least one set is named even when namesShown is 0. Five sets with namesShown 2 give two
    // names and "and 3 more".
    const std::size_t named = std::min(sets.size(), std::max<std::size_t>(namesShown, 1));
    std::string text;
    for (std::size_t k = 0; k < named; ++k) {
        if (k > 0) text += ", ";
        // A set left out is never drawn on the right axis, so it keeps its own name.
        text += setDisplayName(state, sets[k], false);
    }
    if (named < sets.size()) text += " and " + std::to_string(sets.size() - named) + " more";
    return text + " (right) " + reason(state);
}
