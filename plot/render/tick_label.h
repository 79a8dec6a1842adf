// Tick label texts of the grid: a grid value in the chosen label format, the modulus form (whole
// moduli plus a remainder) and the decibel suffix. Pure text building; placement is the grid's job.
#pragma once

#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

#include <string>
#include <string_view>

// `value` in the format `labl_cnvt` selects: "%.4g", "%.2e", "%.2f", or empty for IDM_LABEL_NONE
// (and for any code that is not a label format).
std::string formatLabel(int labl_cnvt, float value);

// True when a plot modulus turns the labels of its axis into the modulus form: its integer part is
// not 0. A modulus that is not finite never applies.
bool plotModulusApplies(float modulus);

// "%.2gm +%.3g" of the whole moduli m = floor(value / modulus) and the remainder value - m * modulus,
// each held in single precision.
std::string formatModulusLabel(float value, float modulus);

// The label of grid line k of a Cartesian axis: the modulus form when `plot_modulus` applies, else
// the `labl_cnvt` format; on a decibel axis every line after the first gets "dB" appended.
std::string axisLabel(int labl_cnvt, float value, float plot_modulus, bool decibel_axis, int k);

// Longest label any of the forms above can give, terminator included: "%.2f" of -FLT_MAX (43
// characters) plus the decibel suffix.
constexpr int kLongestTickLabel = 46;

// Copies a label into `labstr`; the buffer holds every label whole, and a longer text is cut.
void storeLabstr(RendererStatics& statics, std::string_view text);
