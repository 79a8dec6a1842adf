/*
 * Turns the decimal option code into plot settings: splitOptionCode cuts the number into six
 * digits, and applyOptionCode maps them onto members of PlotState. Some settings are written only
 * for certain digits, so the result also depends on what the state held before the call.
 */
#include "plot/window/core/OptionCode.h"

#include "plot/PlotState.h"

#include <cmath>

OptionDigits splitOptionCode(int op_code) {
    // Each digit is the remainder above the lower digits, scaled down; every conversion truncates.
    auto f = [op_code](double m) { return std::fmod(static_cast<double>(op_code), m); };
    OptionDigits d;
    d.plot_code = static_cast<int>(f(10));
    d.line_code = static_cast<int>((f(100) - d.plot_code) * 0.1);
    // Only the lower digits themselves are subtracted, not their place values; truncation drops
    // the rest. For 1352 this is (352 - 5 - 2) * 0.01 = 3.45, hence 3.
    d.interp_code = static_cast<int>((f(1000) - d.line_code - d.plot_code) * 0.01);
    d.clipbrd_code = static_cast<int>((f(10000) - d.interp_code - d.line_code - d.plot_code) * 0.001);
    d.file_code =
        static_cast<int>((f(100000) - d.clipbrd_code - d.interp_code - d.line_code - d.plot_code) * 0.0001);
    d.action_code = static_cast<int>(
        (f(1000000) - d.file_code - d.clipbrd_code - d.interp_code - d.line_code - d.plot_code) * 0.00001);
    return d;
}

void applyOptionCode(PlotState& state) {
    const OptionDigits d = splitOptionCode(state.op_code);

    switch (d.plot_code) {
    case 1:
        state.ylog = IDM_POLAR_CCW;
        break;
    case 3:
        state.ylog = IDM_POLAR_CW;
        break;
    default:
        state.ylog = IDM_Y_LINEAR;
        break;
    }

    // The bits are independent: 5 is 1 + 4, giving black, thick and solid.
    state.line_color = (d.line_code & 1) ? IDM_COLOR_BLACK : IDM_COLOR_AUTO;
    state.line_width = (d.line_code & 2) ? IDM_WIDTH_THIN : IDM_WIDTH_THICK;
    state.line_type = (d.line_code & 4) ? IDM_LINE_SOLID : IDM_LINE_AUTO;

    switch (d.interp_code) {
    case 0:
        state.interpolation = IDM_INTERP_LINE;
        break;
    case 1:
        state.interpolation = IDM_INTERP_SMOOTH;
        break;
    case 2:
        state.interpolation = IDM_INTERP_SPLINE;
        break;
    // Only this case touches markers_on and line_vis, so the caller must reset both beforehand.
    case 3:
        state.markers_on = IDM_MARKERS_ON;
        state.line_vis = IDM_LINE_NONE;
        break;
    default:
        break; // interpolation keeps the value the previous plot left
    }

    state.Copy_Meta = state.Save_Meta = state.Copy_Bitmap = state.Save_Bitmap = 0;
    // Bit 1 requests the output and bit 2 chooses the bitmap: 1 copies a metafile, 3 a bitmap, and
    // 2 alone nothing.
    if (d.clipbrd_code & 1) {
        if (d.clipbrd_code & 2)
            state.Copy_Bitmap = 1;
        else
            state.Copy_Meta = 1;
    }
    if (d.file_code & 1) {
        if (d.file_code & 2)
            state.Save_Bitmap = 1;
        else
            state.Save_Meta = 1;
    }

    state.action_code = d.action_code;
}
