/*
 * Measures each non-empty annotation at the caption size, then either stores that size as the
 * slot's box or scales the letters by one factor to fit the box already there.
 */
#include "plot/render/clear_annotations.h"

#include "platform/gpi/PlotFont.h"
#include "plot/render/captions.h"
#include "plot/render/page_math.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// Page units from the lowest descender to the highest ascender at `box`.
double textHeight(const SIZEF& box) {
    return (kPlotFontAscender + kPlotFontDescender) * (box.cy / 65536.0) / 1000.0;
}

// The clamp keeps each raw fixed-point dimension at least 1 and below the 32-bit limit, so the
// cast cannot overflow.
SIZEF scaled(const SIZEF& box, double factor) {
    return {static_cast<FIXED>(std::lround(std::clamp(box.cx * factor, 1.0, 2.0e9))),
            static_cast<FIXED>(std::lround(std::clamp(box.cy * factor, 1.0, 2.0e9)))};
}

void drawAnnotation(PlotState& state, HPS hps, const TargetGeometry& target, int i) {
    const char* text = state.anno_msg[i];
    const long length = textLength(text);
    if (length == 0) return;
    const std::string_view bytes(text, static_cast<size_t>(length));
    SIZEF box = textBox(target, kCaptionPoints, GRADIENTL{1, 0});
    const double width = textAdvance(bytes, box);
    const double height = textHeight(box);

    POINTL& start = state.ptlBoxStart[i];
    POINTL& end = state.ptlBoxEnd[i];
    POINTL origin = start;
    if (end == start) {
        // Rounded up before truncation so the box is not cut below the text; later draws find a
        // sized box and fit to it.
        end = {truncateToPage(start.x + std::ceil(width)), truncateToPage(start.y + std::ceil(height))};
    } else {
        origin = {std::min(start.x, end.x), std::min(start.y, end.y)};
        const double spanX = std::abs(static_cast<double>(end.x) - start.x);
        const double spanY = std::abs(static_cast<double>(end.y) - start.y);
        // Text 100 by 10 in a box 150 by 20 gives min(2, 1.5) = 1.5.
        double factor = spanY / height;
        if (width > 0) factor = std::min(factor, spanX / width);
        // A box flat in one direction gives 0, and the text keeps its caption size.
        if (factor > 0) box = scaled(box, factor);
    }
    GpiSetCharBox(hps, box);
    const double descent = fontDescent(box);
    GpiCharStringAt(hps, POINTL{origin.x, truncateToPage(std::round(origin.y + descent))}, length, text);
}

} // namespace

void drawClearAnnotations(PlotState& state, HPS hps, const TargetGeometry& target) {
    GpiSetColor(hps, CLR_BLACK);
    GpiSetCharAngle(hps, GRADIENTL{1, 0});
    for (int i = 0; i < kAnnotations; ++i)
        drawAnnotation(state, hps, target, i);
}
