#include "plot/render/captions.h"

#include "platform/gpi/PlotFont.h"
#include "plot/render/page_math.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr GRADIENTL horiz{1, 0};
constexpr GRADIENTL up{0, 1};
constexpr GRADIENTL down{0, -1};

// The title box is 4% of the frame width by 6% of its height, truncated. The products are taken in
// extended precision: 300 times the double nearest 0.06 lies just below 18 there, so the title is
// 17 high (plain double arithmetic would round the product up to 18).
static_assert(std::numeric_limits<long double>::digits >= 64, "the title box needs extended precision");
constexpr long double kTitleWidth =
    static_cast<long double>(PlotState::ptl2.x - PlotState::ptl.x) * static_cast<long double>(0.04);
constexpr long double kTitleHeight =
    static_cast<long double>(PlotState::ptl2.y - PlotState::ptl.y) * static_cast<long double>(0.06);

void drawCaption(HPS hps, const char* text, long length, const GRADIENTL& direction, const SIZEF& box,
                 POINTL start) {
    GpiSetCharAngle(hps, direction);
    GpiSetCharBox(hps, box);
    GpiCharStringAt(hps, start, length, text);
}

// Scales a base character-box dimension by span / measured on the raw fixed-point numbers, truncating
// toward zero. 64-bit so that a large box cannot overflow; the result is pinned to the FIXED range.
FIXED stretched(std::int64_t span, FIXED base, std::int32_t measured) {
    if (measured == 0) return base;
    const std::int64_t size = span * base / measured;
    return static_cast<FIXED>(
        std::clamp<std::int64_t>(size, std::numeric_limits<FIXED>::min(), std::numeric_limits<FIXED>::max()));
}

void drawAnnotation(PlotState& state, RendererStatics& statics, HPS hps, int i) {
    const char* text = state.anno_msg[i];
    const long length = textLength(text);
    if (length == 0) return;

    std::fill(std::begin(statics.txtbox), std::end(statics.txtbox), POINTL{});
    statics.sizebox = state.charbox[i];
    GpiSetCharBox(hps, statics.sizebox);
    GpiQueryTextBox(hps, length, text, TXTBOX_COUNT, statics.txtbox);
    const std::int32_t width = statics.txtbox[TXTBOX_TOPRIGHT].x - statics.txtbox[TXTBOX_TOPLEFT].x;
    const std::int32_t height = statics.txtbox[TXTBOX_TOPRIGHT].y - statics.txtbox[TXTBOX_BOTTOMRIGHT].y;

    POINTL& start = state.ptlBoxStart[i];
    POINTL& end = state.ptlBoxEnd[i];
    POINTL origin = start;
    if (end == start) {
        end = {start.x + width, start.y + height};
    } else {
        // Corners in any order: the text fills the box upright from its lower-left corner.
        origin = {std::min(start.x, end.x), std::min(start.y, end.y)};
        const std::int64_t spanX = std::abs(static_cast<std::int64_t>(end.x) - start.x);
        const std::int64_t spanY = std::abs(static_cast<std::int64_t>(end.y) - start.y);
        statics.sizebox.cy = stretched(spanY, state.charbox[i].cy, height);
        statics.sizebox.cx = stretched(spanX, state.charbox[i].cx, width);
    }
    GpiSetCharBox(hps, statics.sizebox);
    FONTMETRICS f_metrics;
    GpiQueryFontMetrics(hps, &f_metrics);
    // Raised by the largest descender less one unit: descenders end just below the box's lower edge.
    statics.temp_start_point = {origin.x, origin.y + f_metrics.lMaxDescender - 1};
    GpiCharStringAt(hps, statics.temp_start_point, length, text);
}

} // namespace

long textLength(const char* text) {
    return text ? static_cast<long>(strnlen(text, kTextField)) : 0;
}

long textCharacters(const char* text) {
    return static_cast<long>(plotTextCharacters(std::string_view(text ? text : "", textLength(text))));
}

void drawCaptions(const PlotState& state, RendererStatics& statics, HPS hps) {
    GpiSetCharMode(hps, CM_MODE3);
    const std::int32_t across = PlotState::ptl.x + PlotState::ptl2.x; // twice the frame's centre x
    const std::int32_t along = PlotState::ptl.y + PlotState::ptl2.y;  // twice the frame's centre y

    // Every estimate takes a character as half its box wide.
    const SIZEF xBox{(PlotState::xwidth / 24) * 65536, MAKEFIXED(12, 0)};
    const long xLength = textLength(state.xlabel);
    statics.sizebox = xBox;
    statics.ptltxt = {truncateToPage((across - textCharacters(state.xlabel) * (xBox.cx >> 17)) * 0.5),
                      truncateToPage(25 - (xBox.cx >> 16) * 0.5)};
    drawCaption(hps, state.xlabel, xLength, horiz, statics.sizebox, statics.ptltxt);

    const SIZEF sideBox{819200, PlotState::xwidth * 65536 / 24};
    const long yLength = textLength(state.ylabel);
    statics.sizebox = sideBox;
    statics.ptltxt = {
        14, truncateToPage((along - textCharacters(state.ylabel) * 0.5 * (sideBox.cx >> 16)) * 0.5)};
    drawCaption(hps, state.ylabel, yLength, up, statics.sizebox, statics.ptltxt);

    if (state.rt_axis != 0) {
        const long y2Length = textLength(state.label[3]);
        statics.ptltxt = {
            PlotState::ptl2.x + 35,
            truncateToPage((along + textCharacters(state.label[3]) * 0.5 * (sideBox.cx >> 16)) * 0.5)};
        drawCaption(hps, state.label[3], y2Length, down, statics.sizebox, statics.ptltxt);
    }

    const SIZEF titleBox{static_cast<std::int32_t>(kTitleWidth) * 65536,
                         static_cast<std::int32_t>(kTitleHeight) * 65536};
    const long titleLength = textLength(state.plot_title);
    statics.sizebox = titleBox;
    statics.ptltxt = {truncateToPage((across - textCharacters(state.plot_title) * (titleBox.cx >> 17)) * 0.5),
                      PlotState::ptl2.y + (titleBox.cy >> 17)};
    drawCaption(hps, state.plot_title, titleLength, horiz, statics.sizebox, statics.ptltxt);
}

void drawAnnotations(PlotState& state, RendererStatics& statics, HPS hps) {
    GpiSetColor(hps, CLR_BLACK);
    GpiSetCharAngle(hps, horiz);
    for (int i = 0; i < kAnnotations; ++i)
        drawAnnotation(state, statics, hps, i);
}
