/*
 * Records drawing calls into a presentation space instead of drawing them. A setter overwrites one
 * attribute, and each drawing call copies the whole set into its operation, so later changes leave
 * recorded operations as they were. Attributes and position must therefore be set before the call
 * they are meant for. The text queries read the character box and add nothing to the recording.
 */
#include "platform/gpi/Gpi.h"

#include "platform/gpi/PlotFont.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

std::vector<POINTL> copyPoints(long count, const POINTL* points) {
    if (count <= 0 || points == nullptr) return {};
    return std::vector<POINTL>(points, points + count);
}

// Page units of `thousandths` of the em at a character-box dimension of `box` (16.16).
std::int32_t emToPage(long thousandths, FIXED box) {
    // The product is formed in double, as it could overflow an integer: 500 thousandths at a box
    // of 12.0 (786432) give 6 page units.
    return static_cast<std::int32_t>(std::lround(static_cast<double>(thousandths) * box / 65536.0 / 1000.0));
}

// `from` moved by `distance`, held inside the coordinate range.
std::int32_t advanced(std::int32_t from, double distance) {
    const double to = std::round(from + distance);
    // Clamped before the cast, because converting a double outside the target's range is
    // undefined.
    return static_cast<std::int32_t>(std::clamp(to, double(INT32_MIN), double(INT32_MAX)));
}

} // namespace

// The caller owns the result; an HPS is a plain pointer to it and must not outlive it.
std::unique_ptr<PresentationSpace> GpiCreatePS(SIZEL page) {
    auto ps = std::make_unique<PresentationSpace>();
    ps->recording.page = page;
    return ps;
}

void GpiCreateLogFont(HPS hps, std::int32_t lcid, const FATTRS& attrs) {
    // Appended without a search, so a second font under the same lcid is a further entry and does
    // not replace the first.
    hps->recording.fonts.push_back(GpiLogFont{lcid, attrs});
}

void GpiSetCharSet(HPS hps, std::int32_t lcid) {
    hps->attrs.charSet = lcid;
}
void GpiSetCharDirection(HPS hps, std::int32_t direction) {
    hps->attrs.charDirection = direction;
}
void GpiSetCharMode(HPS hps, std::int32_t mode) {
    hps->attrs.charMode = mode;
}
void GpiSetCharBox(HPS hps, const SIZEF& box) {
    hps->attrs.charBox = box;
}
void GpiSetCharAngle(HPS hps, const GRADIENTL& angle) {
    hps->attrs.charAngle = angle;
}
void GpiSetMarkerSet(HPS hps, std::int32_t lcid) {
    hps->attrs.markerSet = lcid;
}
void GpiSetMarkerBox(HPS hps, const SIZEF& box) {
    hps->attrs.markerBox = box;
}
void GpiSetMarker(HPS hps, std::int32_t symbol) {
    hps->attrs.marker = symbol;
}
void GpiSetColor(HPS hps, std::int32_t color) {
    hps->attrs.color = color;
}
void GpiSetLineType(HPS hps, std::int32_t lineType) {
    hps->attrs.lineType = lineType;
}
void GpiSetLineWidth(HPS hps, FIXED width) {
    hps->attrs.lineWidth = width;
}
void GpiSetMix(HPS hps, std::int32_t mix) {
    hps->attrs.mix = mix;
}

void GpiMove(HPS hps, const POINTL& point) {
    hps->position = point;
}

// GCC 12 warns that the point vector of an operation moved into the list "may be used
// uninitialized" (-Wmaybe-uninitialized): a false alarm from the inlined move of the variant; every
// operation's vector is constructed before it is moved.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

void GpiPolyLine(HPS hps, long count, const POINTL* points) {
    if (count <= 0) return;
    // The position before the call is stored as the start of the line, so it has to be read before
    // the update below.
    hps->recording.ops.push_back(gpiop::PolyLine{hps->attrs, hps->position, copyPoints(count, points)});
    // The next connected line, fillet or spline continues from this last point.
    hps->position = points[count - 1];
}

void GpiPolyLineDisjoint(HPS hps, long count, const POINTL* points) {
    if (count <= 0) return;
    // No start is stored: the current position plays no part in these segments, though it still
    // moves to the last point.
    hps->recording.ops.push_back(gpiop::PolyLineDisjoint{hps->attrs, copyPoints(count, points)});
    hps->position = points[count - 1];
}

void GpiPolyFillet(HPS hps, long count, const POINTL* points) {
    if (count <= 0) return;
    hps->recording.ops.push_back(gpiop::PolyFillet{hps->attrs, hps->position, copyPoints(count, points)});
    hps->position = points[count - 1];
}

void GpiPolySpline(HPS hps, long count, const POINTL* points) {
    if (count <= 0) return;
    hps->recording.ops.push_back(gpiop::PolySpline{hps->attrs, hps->position, copyPoints(count, points)});
    hps->position = points[count - 1];
}

void GpiPolyMarker(HPS hps, long count, const POINTL* points) {
    if (count <= 0) return;
    hps->recording.ops.push_back(gpiop::PolyMarker{hps->attrs, copyPoints(count, points)});
    hps->position = points[count - 1];
}

void GpiSeries(HPS hps, std::shared_ptr<const SeriesSource> source, const RECTL& clip, bool line,
               bool markers) {
    // The source is shared, not copied: the recording keeps it alive, and its data is not expanded
    // into points here. The current position does not change.
    hps->recording.ops.push_back(gpiop::Series{hps->attrs, std::move(source), clip, line, markers});
}

void GpiBox(HPS hps, std::int32_t control, const POINTL& corner, std::int32_t hRound, std::int32_t vRound) {
    // The box spans from the current position to `corner`, and the position stays where it was, so
    // a second box can start from the same place.
    hps->recording.ops.push_back(gpiop::Box{hps->attrs, hps->position, corner, control, hRound, vRound});
}

void GpiCharStringAt(HPS hps, const POINTL& start, long length, const char* text) {
    // Set before the early return, so even an empty text moves the current position.
    hps->position = start;
    if (length <= 0 || text == nullptr) return;
    std::string_view bytes(text, static_cast<size_t>(length));
    hps->recording.ops.push_back(gpiop::CharStringAt{hps->attrs, start, std::string(bytes)});
    // The current position moves to the end of the text along its baseline.
    const double width =
        static_cast<double>(plotTextAdvance(bytes)) * hps->attrs.charBox.cx / 65536.0 / 1000.0;
    // Dividing by the length makes the angle a unit direction, whatever its scale. A width of 20
    // along (3,4) has length 5 and moves the position by 12 and 16. A zero vector has no
    // direction, and the position stays at the start.
    const double len = std::hypot(hps->attrs.charAngle.x, hps->attrs.charAngle.y);
    if (len > 0) {
        hps->position.x = advanced(start.x, width * hps->attrs.charAngle.x / len);
        hps->position.y = advanced(start.y, width * hps->attrs.charAngle.y / len);
    }
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void GpiQueryTextBox(HPS hps, long length, const char* text, long count, POINTL* corners) {
    // A null text or a length of 0 or less counts as empty: the width is then 0 while top and
    // bottom keep their values.
    const std::string_view bytes(text, length > 0 && text ? static_cast<size_t>(length) : 0);
    const std::int32_t width = emToPage(plotTextAdvance(bytes), hps->attrs.charBox.cx);
    const std::int32_t top = emToPage(kPlotFontAscender, hps->attrs.charBox.cy);
    const std::int32_t bottom = -emToPage(kPlotFontDescender, hps->attrs.charBox.cy);
    // The corners lie relative to a start at (0,0) and ignore the character angle. The fifth is
    // the point on the baseline where a following text would begin.
    const POINTL box[TXTBOX_COUNT] = {{0, top}, {0, bottom}, {width, top}, {width, bottom}, {width, 0}};
    // Both limits matter: `count` protects the caller's array and TXTBOX_COUNT this one.
    for (long i = 0; i < count && i < TXTBOX_COUNT; ++i)
        corners[i] = box[i];
}

void GpiQueryFontMetrics(HPS hps, FONTMETRICS* metrics) {
    metrics->lMaxAscender = emToPage(kPlotFontAscender, hps->attrs.charBox.cy);
    metrics->lMaxDescender = emToPage(kPlotFontDescender, hps->attrs.charBox.cy);
    // 1000 thousandths are the whole em, so this is the box height rounded to page units.
    metrics->lEmHeight = emToPage(1000, hps->attrs.charBox.cy);
}
