#include "plot/render/legend.h"

#include "platform/gpi/PlotFont.h"
#include "plot/render/captions.h"
#include "plot/render/curves.h"
#include "plot/render/legend_points.h"
#include "plot/table/TablePlot.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Geometry of the box, page units.
constexpr int kInset = 5;             // from the frame's edges
constexpr int kPadX = 4;              // inside the box, left and right
constexpr int kPadY = 3;              // inside the box, top and bottom
constexpr int kRow = 11;              // height of one entry
constexpr int kSample = 22;           // length of the line sample
constexpr int kGap = 4;               // between the sample and the name
constexpr int kBaseline = 3;          // of a name above its row's bottom
constexpr double kMaxNameWidth = 160; // a longer name is cut
constexpr SIZEF kCharBox{MAKEFIXED(9, 0), MAKEFIXED(9, 0)};
constexpr const char* kEllipsis = "\u2026";

double textWidth(std::string_view text, const SIZEF& box) {
    return static_cast<double>(plotTextAdvance(text)) * box.cx / 65536.0 / 1000.0;
}

// A stored text in UTF-8, the form of every legend text whatever the file's code page.
std::string utf8Of(std::string_view bytes) {
    std::string text;
    for (const char32_t c : decodePlotText(bytes))
        appendUtf8(text, c);
    return text;
}

// `name` cut before the first character that would not fit, with "…" after it.
std::string fitted(const std::string& name, const SIZEF& box) {
    if (textWidth(name, box) <= kMaxNameWidth) return name;
    const double room = kMaxNameWidth - textWidth(kEllipsis, box);
    std::string cut;
    for (const char32_t c : decodePlotText(name)) {
        std::string longer = cut;
        appendUtf8(longer, c);
        if (textWidth(longer, box) > room) break;
        cut = std::move(longer);
    }
    return cut + kEllipsis;
}

std::string setName(const PlotState& state, const DrawnSet& set, bool onlyRightSet) {
    if (state.table) return utf8Of(state.table->name(state.table->sets[static_cast<std::size_t>(set.place)]));
    if (onlyRightSet && textLength(state.label[3]) > 0)
        return utf8Of(std::string_view(state.label[3], static_cast<std::size_t>(textLength(state.label[3]))));
    return "Set " + std::to_string(set.place + 1);
}

std::vector<LegendEntry> entriesOf(const PlotState& state, const std::vector<DrawnSet>& sets) {
    const auto rightSets = std::ranges::count(sets, 1, &DrawnSet::axis);
    std::vector<LegendEntry> entries;
    for (const DrawnSet& set : sets) {
        if (entries.size() + 1 == kLegendMaxEntries && sets.size() > kLegendMaxEntries) break;
        std::string name = setName(state, set, set.axis == 1 && rightSets == 1);
        if (set.axis == 1) name += " (right)";
        entries.push_back({set.place,
                           set.axis,
                           fitted(name, kCharBox),
                           state.isSetHidden(static_cast<std::size_t>(set.place)),
                           {}});
    }
    return entries;
}

// The box of `width` x `height` in `corner` of the frame.
RECTL boxIn(LegendCorner corner, int width, int height) {
    const bool right = corner == LegendCorner::UpperRight || corner == LegendCorner::LowerRight;
    const bool upper = corner == LegendCorner::UpperRight || corner == LegendCorner::UpperLeft;
    const int left = right ? PlotState::ptl2.x - kInset - width : PlotState::ptl.x + kInset;
    const int bottom = upper ? PlotState::ptl2.y - kInset - height : PlotState::ptl.y + kInset;
    return {left, bottom, left + width, bottom + height};
}

// The corner whose box covers the fewest drawn points; the first in the order of LegendCorner on a tie.
LegendCorner emptiestCorner(const PlotState& state, int width, int height) {
    constexpr std::array corners{LegendCorner::UpperRight, LegendCorner::UpperLeft, LegendCorner::LowerRight,
                                 LegendCorner::LowerLeft};
    std::array<RECTL, corners.size()> boxes;
    for (std::size_t i = 0; i < corners.size(); ++i)
        boxes[i] = boxIn(corners[i], width, height);
    const std::vector<long> counts = drawnPointsIn(state, boxes);
    return corners[static_cast<std::size_t>(std::ranges::min_element(counts) - counts.begin())];
}

std::string moreLine(int more) {
    return std::string(kEllipsis) + " and " + std::to_string(more) + " more";
}

} // namespace

bool legendShown(const PlotState& state) {
    switch (state.legend) {
    case LegendChoice::Shown:
        return true;
    case LegendChoice::Hidden:
        return false;
    case LegendChoice::ByStyle:
        break;
    }
    const std::size_t sets = state.table ? state.table->sets.size() : static_cast<std::size_t>(state.nsets);
    return state.style == PlotStyle::Clear && sets >= 2;
}

LegendLayout legendLayout(const PlotState& state) {
    LegendLayout layout;
    if (!legendShown(state)) return layout;
    const std::vector<DrawnSet> sets = drawnSets(state);
    layout.entries = entriesOf(state, sets);
    if (layout.entries.empty()) return layout;
    layout.more = static_cast<int>(sets.size() - layout.entries.size());
    layout.charBox = kCharBox;

    double widest = layout.more > 0 ? textWidth(moreLine(layout.more), kCharBox) : 0;
    for (const LegendEntry& entry : layout.entries)
        widest = std::max(widest, textWidth(entry.name, kCharBox));
    const int rows = static_cast<int>(layout.entries.size()) + (layout.more > 0 ? 1 : 0);
    const int width = kPadX + kSample + kGap + static_cast<int>(std::ceil(widest)) + kPadX;
    const int height = 2 * kPadY + rows * kRow;
    layout.corner = emptiestCorner(state, width, height);
    layout.box = boxIn(layout.corner, width, height);

    int top = layout.box.yTop - kPadY;
    for (LegendEntry& entry : layout.entries) {
        entry.area = {layout.box.xLeft, top - kRow, layout.box.xRight, top};
        top -= kRow;
    }
    return layout;
}

int legendEntryAt(const LegendLayout& layout, POINTL page) {
    for (const LegendEntry& entry : layout.entries) {
        const RECTL& a = entry.area;
        if (page.x >= a.xLeft && page.x <= a.xRight && page.y >= a.yBottom && page.y < a.yTop)
            return entry.place;
    }
    return -1;
}

namespace {

// The sample of the set's line, at the middle of its row, in the set's attributes or greyed.
void drawSample(const PlotState& state, const LegendEntry& entry, HPS hps) {
    const bool right = entry.axis == 1;
    GpiSetColor(hps, entry.hidden ? CLR_PALEGRAY : styledCurveColor(state, entry.place));
    GpiSetLineWidth(hps, styledCurveLineWidth(state));
    GpiSetLineType(hps, styledCurveLineType(state, entry.place));
    GpiSetMarker(hps, right ? kRightAxisMarker : curveMarker(entry.place));
    const int y = entry.area.yBottom + kRow / 2;
    const POINTL from{entry.area.xLeft + kPadX, y};
    const POINTL to{from.x + kSample, y};
    if (state.line_vis == IDM_LINE_RESTORE) {
        GpiMove(hps, from);
        GpiPolyLine(hps, 1, &to);
    }
    // Right-axis sets always show their markers, as the curve pass draws them.
    if (state.markers_on == IDM_MARKERS_ON || right) {
        const POINTL middle{from.x + kSample / 2, y};
        GpiPolyMarker(hps, 1, &middle);
    }
}

void drawName(HPS hps, const std::string& text, POINTL at, bool greyed) {
    GpiSetColor(hps, greyed ? CLR_DARKGRAY : CLR_BLACK);
    GpiCharStringAt(hps, at, static_cast<long>(text.size()), text.c_str());
}

} // namespace

void drawLegend(const PlotState& state, const LegendLayout& layout, HPS hps) {
    if (!layout.shown()) return;
    const RECTL& box = layout.box;
    GpiSetColor(hps, CLR_WHITE);
    GpiMove(hps, {box.xLeft, box.yBottom});
    GpiBox(hps, DRO_FILL, {box.xRight, box.yTop}, 0, 0);
    GpiSetColor(hps, CLR_BLACK);
    GpiSetLineType(hps, LINETYPE_SOLID);
    GpiSetLineWidth(hps, LINEWIDTH_NORMAL);
    GpiBox(hps, DRO_OUTLINE, {box.xRight, box.yTop}, 0, 0);

    GpiSetCharAngle(hps, GRADIENTL{1, 0});
    GpiSetCharBox(hps, layout.charBox);
    const int textX = box.xLeft + kPadX + kSample + kGap;
    for (const LegendEntry& entry : layout.entries) {
        drawSample(state, entry, hps);
        drawName(hps, entry.name, {textX, entry.area.yBottom + kBaseline}, entry.hidden);
    }
    if (layout.more > 0) {
        const int bottom = layout.entries.back().area.yBottom - kRow;
        drawName(hps, moreLine(layout.more), {textX, bottom + kBaseline}, false);
    }
}
