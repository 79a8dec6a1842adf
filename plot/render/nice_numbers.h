// Rounding onto the 1-2-5 series (1, 2, 5, 10, 20, 50, ... times a power of ten), used by the
// autoscaler to choose axis limits and grid steps. Pure functions, no state.
//
// The logarithm and its mantissa are held in single precision, as the scale of a plot depends on
// it: 2, 20 and 500 round up past themselves, 0.2, 50 and 200 round down below themselves.
//
// Edges: zero, a negative value or NaN has no place on the series and gives 1. Infinity, and any
// result that a float cannot hold, gives 2e38, the largest series value a float holds.
//
// The double forms serve a table's scale: the same rules with the logarithm in double precision,
// and 1e308 as the largest value.
#pragma once

// The series value reached by rounding up.
float round_up125(float input);
// The series value reached by rounding down.
float round_down125(float input);
// The nearest series value, nearness measured on the logarithm. A mantissa of exactly 10^0.5
// (single-precision logarithm mantissa 0.5) goes to 5.
float closest125(float input);

double round_up125(double input);
double round_down125(double input);
double closest125(double input);
