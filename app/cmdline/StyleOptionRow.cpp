/*
 * Converts between the style words and their enums; an unknown word is refused and leaves the
 * caller's choice unchanged.
 */
#include "app/cmdline/StyleOptionRow.h"

#include "plot/PlotState.h"

bool parseStyle(std::string_view text, StyleChoice& style) {
    if (text != "clear" && text != "classic") return false;
    style = text == "clear" ? StyleChoice::Clear : StyleChoice::Classic;
    return true;
}

const char* styleName(PlotStyle style) {
    return style == PlotStyle::Clear ? "clear" : "classic";
}
