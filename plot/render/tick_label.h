// Tick label texts of the grid: a grid value in the chosen label format, the modulus form (whole
// moduli plus a remainder) and the decibel suffix. Pure text building; placement is the grid's job.
#pragma once

#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

#include <string>
#include <string_view>

// Digits of the label formats: significant digits of "%g" and "%e", and decimals of "%f".
struct LabelDigits {
    int significant = 4;
    int decimals = 2;
    friend bool operator==(const LabelDigits&, const LabelDigits&) = default;
};

// The digits that tell apart the lines of a table's axis from `min` to `max` every `step`: at least
// the usual ones, more where the step is small beside the values (X = 1.7e9 every 0.001).
LabelDigits labelDigits(double min, double max, double step);

// `value` in the format `labl_cnvt` selects: "%.4g", "%.2e", "%.2f", or empty for IDM_LABEL_NONE
// (and for any code that is not a label format), with more digits where `digits` asks for them. A
// single-precision value is printed as the double it is; the Y2 numbers pass their double sum,
// which a float could not hold near the float limit.
std::string formatLabel(int labl_cnvt, double value, LabelDigits digits = {});

// The value a linear or decibel grid line is labelled with: 0 when `value` lies within 1e-5 of
// `step` from zero, because a float step summed from a negative minimum misses zero by a hair and
// would print it as "1.49e-08". Any other value, and any value beside a step that is not finite,
// comes back unchanged.
double labelledGridValue(double value, double step);

// True when a plot modulus turns the labels of its axis into the modulus form: its integer part is
// not 0. A modulus that is not finite never applies.
bool plotModulusApplies(float modulus);

// "%.2gm +%.3g" of the whole moduli m = floor(value / modulus) and the remainder value - m * modulus,
// each held in single precision.
std::string formatModulusLabel(float value, float modulus);

// The label of grid line k of a Cartesian axis: the modulus form when `plot_modulus` applies, else
// the `labl_cnvt` format; on a decibel axis every line after the first gets "dB" appended.
std::string axisLabel(int labl_cnvt, double value, float plot_modulus, bool decibel_axis, int k,
                      LabelDigits digits = {});

// Longest label any of the forms above can give, terminator included: "%.2f" of a Y2 number, at
// most 625 steps of FLT_MAX from -FLT_MAX (46 characters); a Y1 or X value with the decibel suffix
// stays shorter.
constexpr int kLongestTickLabel = 47;

// Copies a label into `labstr`; the buffer holds every label whole, and a longer text is cut.
void storeLabstr(RendererStatics& statics, std::string_view text);
