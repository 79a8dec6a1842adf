// The grid's view of an axis, shared by the grid passes of both styles: the limits and step of
// an axis, how many lines a pass draws, the value and label value of each line and where it
// lands on the page. A zoomed linear axis puts its lines on whole multiples of the step.
#pragma once

#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"
#include "plot/render/tick_label.h"

#include <cstdint>
#include <optional>

// One axis as the grid sees it.
struct GridAxis {
    const PlotState& state; // stores grid values as it stores its scale
    double min;             // axis units
    double max;             // axis units
    double step;            // axis units between lines
    bool logarithmic;       // lines after the first fall on whole steps, minimum must be positive
    bool decibel;           // lines after the first fall on whole steps, labels get the suffix
};

GridAxis xGridAxis(const PlotState& state);
GridAxis y1GridAxis(const PlotState& state);
// The right axis from ymin1 to ymax1 in steps of ygrid1, logarithmic or decibel as it has a scale of
// its own (right_axis_sets.h).
GridAxis y2GridAxis(const PlotState& state);

// Lines of a pass: floor((max - min) / step) + 1 with no tolerance, so a quotient that single
// precision leaves just below a whole number loses its last line. 0 when the axis cannot be gridded.
int gridLineCount(const GridAxis& axis);

// Grid value of line k, held as the scale is (a classic file's in single precision).
double gridValue(const GridAxis& axis, int k);

// Digits of the axis's labels: a table's scale gets as many as its lines need to differ.
LabelDigits digitsOf(const GridAxis& axis);

// The value line k is numbered with; the line itself stays at the grid value.
double labelValue(const GridAxis& axis, double value);

// The whole steps from zero to line k, by which a zoomed view numbers its lines so that a pan keeps
// each number on its line; none for a line off the steps (the first line of a zoomed logarithmic
// or decibel axis, which stands at the limit). Counted from the line's place, not its value, which
// far from zero holds too few digits to tell.
std::optional<long> wholeStepsOf(const GridAxis& axis, int k);

// The right-axis number beside a linear left axis at Y1 line k of `lines`, whose grid value is
// `line`: the Y2 value that lands at the line's height, as it is numbered, and the digits it is
// written with. Held in double: near the float limit a float sum would print as "inf".
struct RightNumber {
    double value;
    LabelDigits digits;
};
RightNumber rightNumberAt(const PlotState& state, double line, int k, int lines);

// Page coordinates of an X or Y1 grid value.
std::int32_t gridX(const PlotState& state, const RendererStatics& statics, double v);
std::int32_t gridY(const PlotState& state, const RendererStatics& statics, double v);
// Page coordinate of a Y2 value (on a decibel axis in decibels), by the right axis's kind and scale.
std::int32_t gridY2(const PlotState& state, const RendererStatics& statics, double v);
