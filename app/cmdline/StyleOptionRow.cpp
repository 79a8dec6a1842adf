#include "app/cmdline/StyleOptionRow.h"

bool parseStyle(std::string_view text, StyleChoice& style) {
    if (text != "clear" && text != "classic") return false;
    style = text == "clear" ? StyleChoice::Clear : StyleChoice::Classic;
    return true;
}

const char* styleName(bool clear) {
    return clear ? "clear" : "classic";
}
