/*
 * Turns layout results in doubles and caption fields into what Gpi text calls take.
 */
#include "plot/render/clear_text.h"

#include "plot/render/captions.h"
#include "plot/render/page_math.h"

#include <cmath>

void drawText(HPS hps, const std::string& text, double x, double y) {
    GpiCharStringAt(hps, POINTL{truncateToPage(std::round(x)), truncateToPage(std::round(y))},
                    static_cast<long>(text.size()), text.c_str());
}

std::string captionText(const char* text) {
    // The explicit length ends the string at textLength's count.
    return std::string(text ? text : "", static_cast<size_t>(textLength(text)));
}
