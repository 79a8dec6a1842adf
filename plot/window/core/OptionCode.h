// The command-line option code: its six decimal digits and the plot options and output requests
// they select. The digits are taken with the remainder arithmetic the program has always used, so
// that negative codes and codes of more than six digits behave as they always did.
#pragma once

struct PlotState;

// The six digits, units first. Each is 0..9 for a code of 0..999999; digits above the sixth are
// ignored, and a negative code gives digits of 0 or below.
struct OptionDigits {
    int plot_code = 0;    // units: polar forms
    int line_code = 0;    // tens: line colour, width and type bits
    int interp_code = 0;  // hundreds: interpolation or markers only
    int clipbrd_code = 0; // thousands: clipboard output bits
    int file_code = 0;    // ten-thousands: file output bits
    int action_code = 0;  // hundred-thousands: 1 = batch mode
    friend bool operator==(const OptionDigits&, const OptionDigits&) = default;
};

OptionDigits splitOptionCode(int op_code);

// Applies the digits of state.op_code: ylog, the three line options, interpolation or markers
// only (hundreds digits 0 to 3; others leave interpolation as the previous plot left it), the four
// output requests (all cleared first) and action_code. Bit tests on negative digits see their
// two's-complement form.
void applyOptionCode(PlotState& state);
