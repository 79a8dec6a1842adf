// The scale the right axis is drawn against, and the right-axis sets a picture leaves out.
//
// Beside a linear left axis the right axis is linear, its numbers standing at the left axis's grid
// lines. Beside a logarithmic or decibel left axis the clear style gives the right axis a scale of
// its own of the same kind, limits ymin1..ymax1 chosen from its sets, and leaves out only the sets
// that kind cannot place (a value, offset added, of 0 or below); the classic style leaves out every
// right-axis set there. A polar plot has no right axis and leaves out every right-axis set. A set
// without a single point to draw (all filtered, every value missing) is never counted as left out:
// there was nothing to show.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

struct PlotState;
struct plotdata;

enum class RightAxisKind {
    None,    // no right-axis set is drawn: a polar plot, or a log or dB left axis in the classic style
    Linear,  // one ygrid1 per left-axis grid step, from ymin1
    Log,     // logarithmic from ymin1 to ymax1, both data values
    Decibel, // from ymin1 to ymax1, both in decibels
};

RightAxisKind rightAxisKind(const PlotState& state);

// True for Log and Decibel: the right axis has limits of its own rather than steps along the left
// axis's lines.
bool rightAxisHasOwnScale(const PlotState& state);

// The smallest and largest value of a set's points that are drawn, offset added; `any` false when
// the set has none. A classic set's values are summed in single precision, as its scale is.
struct SetValueRange {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    bool any = false;
};
SetValueRange classicSetRange(const plotdata& set, float offset);
// Set `index` of the state's table.
SetValueRange tableSetRange(const PlotState& state, std::size_t index);

// The right-axis sets with their values, in set order: indices into dat, or into the table's sets.
struct RightAxisSet {
    std::size_t index;
    SetValueRange range;
};
std::vector<RightAxisSet> rightAxisSets(const PlotState& state);

// Whether a right-axis set with the values `range` is drawn on a right axis of `kind`.
bool rightAxisShows(RightAxisKind kind, const SetValueRange& range);

// The right-axis sets with points to draw that the picture leaves out, in set order: indices into
// dat, or into the table's sets.
std::vector<std::size_t> rightSetsLeftOut(const PlotState& state);

// What the picture leaves out and why, naming the sets ("Set 3" for a classic file, its column's
// name for a table) and, past `namesShown` of them, counting the rest: "Set 3 (right) not shown:
// values <= 0 on a logarithmic axis". Empty when `sets` is.
std::string leftOutSetsText(const PlotState& state, const std::vector<std::size_t>& sets,
                            std::size_t namesShown = std::numeric_limits<std::size_t>::max());
