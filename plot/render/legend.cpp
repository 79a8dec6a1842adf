#include "plot/render/legend.h"

#include "platform/gpi/PlotFont.h"
#include "plot/render/curves.h"
#include "plot/render/legend_points.h"
#include "plot/render/set_name.h"
#include "plot/render/target_geometry.h"
#include "plot/table/TablePlot.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The lengths of the box in the legend's own units (see Metrics).
struct Lengths {
    double inset;    // from the frame's edges
    double padX;     // inside the box, left and right
    double padY;     // inside the box, top and bottom
    double row;      // height of one entry
    double sample;   // length of the line sample
    double gap;      // between the sample and the name
    double baseline; // of a name above its row's bottom
    double maxName;  // a longer name is cut
};
constexpr Lengths kClassicLengths{5, 4, 3, 11, 22, 4, 3, 160};
constexpr Lengths kClearLengths{6, 5, 3, 16, 28, 5, 4, 200};
constexpr SIZEF kClassicCharBox{MAKEFIXED(9, 0), MAKEFIXED(9, 0)};
constexpr double kClearPoints = 9; // the names' size in the clear style, as the tick numbers'
constexpr const char* kEllipsis = "\u2026";

// The classic style's legend is measured in page units and stretches with the picture, as its other
// texts do. The clear style's is measured in logical pixels of the target, its names in points, so
// that it keeps its shape and size at any window size.
struct Metrics {
    Lengths lengths;
    SIZEF charBox;       // of the names, 16.16 page units
    double perUnitX = 1; // page units across per unit of the lengths
    double perUnitY = 1; // page units up

    static Metrics of(const PlotState& state, const TargetGeometry& target) {
        if (state.style == PlotStyle::Classic) return {kClassicLengths, kClassicCharBox};
        return {kClearLengths, textBox(target, kClearPoints, GRADIENTL{1, 0}),
                target.devicePixelRatio / target.pixelsX, target.devicePixelRatio / target.pixelsY};
    }
    int x(double units) const { return static_cast<int>(std::lround(units * perUnitX)); }
    int y(double units) const { return static_cast<int>(std::lround(units * perUnitY)); }
};

// A stored text in UTF-8, the form of every legend text whatever the file's code page.
std::string utf8Of(std::string_view bytes) {
    std::string text;
    for (const char32_t c : decodePlotText(bytes))
        appendUtf8(text, c);
    return text;
}

// `name` cut before the first character that would not fit, with "…" after it.
std::string fitted(const std::string& name, const SIZEF& box, double maxWidth) {
    if (textAdvance(name, box) <= maxWidth) return name;
    const double room = maxWidth - textAdvance(kEllipsis, box);
    std::string cut;
    for (const char32_t c : decodePlotText(name)) {
        std::string longer = cut;
        appendUtf8(longer, c);
        if (textAdvance(longer, box) > room) break;
        cut = std::move(longer);
    }
    return cut + kEllipsis;
}

// How many of `sets` the legend lists in a box of `rows` rows at most: all while they fit and are
// no more than kLegendMaxEntries, else as many as leave a row for the line of the rest.
std::size_t listedCount(std::size_t sets, int rows) {
    const auto room = static_cast<std::size_t>(std::clamp(rows, 0, kLegendMaxEntries));
    if (sets <= room) return sets;
    return room > 0 ? room - 1 : 0;
}

std::vector<LegendEntry> entriesOf(const PlotState& state, const std::vector<DrawnSet>& sets,
                                   std::size_t listed, double nameRoom, const Metrics& m) {
    const auto rightSets = std::ranges::count(sets, 1, &DrawnSet::axis);
    std::vector<LegendEntry> entries;
    for (const DrawnSet& set : sets) {
        if (entries.size() == listed) break;
        std::string name = utf8Of(
            setDisplayName(state, static_cast<std::size_t>(set.place), set.axis == 1 && rightSets == 1));
        if (set.axis == 1) name += " (right)";
        LegendEntry entry;
        entry.place = set.place;
        entry.axis = set.axis;
        entry.name = fitted(name, m.charBox, nameRoom);
        entry.hidden = state.isSetHidden(static_cast<std::size_t>(set.place));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The box of `width` x `height` in `corner` of the frame.
RECTL boxIn(LegendCorner corner, int width, int height, const Metrics& m) {
    const bool right = corner == LegendCorner::UpperRight || corner == LegendCorner::LowerRight;
    const bool upper = corner == LegendCorner::UpperRight || corner == LegendCorner::UpperLeft;
    const int insetX = m.x(m.lengths.inset), insetY = m.y(m.lengths.inset);
    const int left = right ? PlotState::ptl2.x - insetX - width : PlotState::ptl.x + insetX;
    const int bottom = upper ? PlotState::ptl2.y - insetY - height : PlotState::ptl.y + insetY;
    return {left, bottom, left + width, bottom + height};
}

// What the box in `corner` takes from the picture: the box and its margin to the frame's edges on
// the corner's sides, where a line running along the edge is hemmed in under the box's outline.
RECTL takenBy(LegendCorner corner, const RECTL& box) {
    const bool right = corner == LegendCorner::UpperRight || corner == LegendCorner::LowerRight;
    const bool upper = corner == LegendCorner::UpperRight || corner == LegendCorner::UpperLeft;
    return {right ? box.xLeft : PlotState::ptl.x, upper ? box.yBottom : PlotState::ptl.y,
            right ? PlotState::ptl2.x : box.xRight, upper ? PlotState::ptl2.y : box.yTop};
}

// The corner whose box takes the fewest drawn points; the first in the order of LegendCorner on a tie.
LegendCorner emptiestCorner(const PlotState& state, int width, int height, const Metrics& m) {
    constexpr std::array corners{LegendCorner::UpperRight, LegendCorner::UpperLeft, LegendCorner::LowerRight,
                                 LegendCorner::LowerLeft};
    std::array<RECTL, corners.size()> areas;
    for (std::size_t i = 0; i < corners.size(); ++i)
        areas[i] = takenBy(corners[i], boxIn(corners[i], width, height, m));
    const std::vector<long> counts = drawnPointsIn(state, areas);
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

LegendLayout legendLayout(const PlotState& state, const TargetGeometry& target) {
    LegendLayout layout;
    if (!legendShown(state)) return layout;
    const Metrics m = Metrics::of(state, target);
    const Lengths& l = m.lengths;
    const std::vector<DrawnSet> sets = drawnSets(state);
    // The box fits inside the frame whatever the size of the target: so many rows, names so long.
    const int nameX = m.x(l.padX + l.sample + l.gap); // from the box's left edge
    const int roomRows =
        (PlotState::ptl2.y - PlotState::ptl.y - 2 * m.y(l.inset) - 2 * m.y(l.padY)) / std::max(1, m.y(l.row));
    const double nameRoom =
        std::min<double>(m.x(l.maxName), PlotState::xwidth - 2 * m.x(l.inset) - nameX - m.x(l.padX));
    layout.entries = entriesOf(state, sets, listedCount(sets.size(), roomRows), nameRoom, m);
    if (layout.entries.empty()) return layout;
    layout.more = static_cast<int>(sets.size() - layout.entries.size());
    layout.charBox = m.charBox;

    double widest = layout.more > 0 ? textAdvance(moreLine(layout.more), m.charBox) : 0;
    for (const LegendEntry& entry : layout.entries)
        widest = std::max(widest, textAdvance(entry.name, m.charBox));
    if (widest > nameRoom) return {}; // a frame too narrow for even a cut name
    const int rows = static_cast<int>(layout.entries.size()) + (layout.more > 0 ? 1 : 0);
    const int width = nameX + static_cast<int>(std::ceil(widest)) + m.x(l.padX);
    const int height = 2 * m.y(l.padY) + rows * m.y(l.row);
    layout.corner = emptiestCorner(state, width, height, m);
    layout.box = boxIn(layout.corner, width, height, m);

    const int left = layout.box.xLeft;
    int top = layout.box.yTop - m.y(l.padY);
    for (LegendEntry& entry : layout.entries) {
        const int bottom = top - m.y(l.row);
        entry.area = {left, bottom, layout.box.xRight, top};
        const int middle = bottom + m.y(l.row / 2);
        entry.sampleFrom = {left + m.x(l.padX), middle};
        entry.sampleTo = {left + m.x(l.padX + l.sample), middle};
        entry.nameAt = {left + nameX, bottom + m.y(l.baseline)};
        top = bottom;
    }
    layout.moreAt = {left + nameX, top - m.y(l.row) + m.y(l.baseline)};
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
    setCurveAttributes(state, hps, entry.place, right);
    if (entry.hidden) GpiSetColor(hps, CLR_PALEGRAY);

    if (state.line_vis == IDM_LINE_RESTORE) {
        GpiMove(hps, entry.sampleFrom);
        GpiPolyLine(hps, 1, &entry.sampleTo);
    }
    // Right-axis sets always show their markers, as the curve pass draws them.
    if (state.markers_on == IDM_MARKERS_ON || right) {
        const POINTL middle{(entry.sampleFrom.x + entry.sampleTo.x) / 2, entry.sampleFrom.y};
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
    for (const LegendEntry& entry : layout.entries) {
        drawSample(state, entry, hps);
        drawName(hps, entry.name, entry.nameAt, entry.hidden);
    }
    if (layout.more > 0) {
        drawName(hps, moreLine(layout.more), layout.moreAt, false);
    }
}
