// The legend: when it is shown, its entries and their names, the corner it goes into, the sets it
// hides, and where it stands in the recording.
#include "plot/MessageSink.h"
#include "plot/render/autoscale.h"
#include "plot/render/curves.h"
#include "plot/render/legend.h"
#include "plot/render/legend_points.h"
#include "plot/render/makemetafile.h"
#include "plot/render/mapping.h"
#include "plot/render/polar.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "render_fixture.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace render_test;

namespace {

std::unique_ptr<PlotState> tableState(const std::string& text, TableOptions options = {}) {
    auto state = std::make_unique<PlotState>();
    state->table = makeTablePlot(std::move(readTable(text, options).table));
    RecordingSink sink;
    autoscale(*state, sink);
    return state;
}

// A classic state with `sets` sets on the left axis and `right` more on the right.
std::unique_ptr<PlotState> classicState(int sets, int right = 0) {
    auto state = linearState();
    for (int j = 0; j < sets + right; ++j)
        addSet(*state, {10, 50, 90}, {1, 5, float(j % 10)}, j < sets ? 0 : 1);
    if (right > 0) {
        state->rt_axis = 1;
        state->ymin1 = 0;
        state->ygrid1 = 2;
    }
    return state;
}

std::vector<std::string> namesOf(const LegendLayout& layout) {
    std::vector<std::string> names;
    for (const LegendEntry& entry : layout.entries)
        names.push_back(entry.name);
    return names;
}

POINTL centreOf(const RECTL& r) {
    return {(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
}

// The data points of a zigzag that fills the box of the legend in `corner` of linearState's frame
// (X 0..100, Y 0..10): data X and Y.
struct Zigzag {
    std::vector<float> x, y;
};
Zigzag zigzagIn(LegendCorner corner) {
    const bool right = corner == LegendCorner::UpperRight || corner == LegendCorner::LowerRight;
    const bool upper = corner == LegendCorner::UpperRight || corner == LegendCorner::UpperLeft;
    Zigzag z;
    for (int k = 0; k <= 24; ++k) {
        z.x.push_back((right ? 86.0f : 2.0f) + k * 0.5f);
        z.y.push_back((upper ? 8.6f : 0.5f) + (k % 2) * 0.8f);
    }
    return z;
}

// A table of X 0..100 whose sets are zigzags in `corners`, missing everywhere else.
std::string cornerTable(const std::vector<LegendCorner>& corners) {
    std::string text = "x";
    for (std::size_t j = 0; j < corners.size(); ++j)
        text.append(",s").append(std::to_string(j + 1));
    text += "\n";
    std::vector<Zigzag> zigzags;
    for (LegendCorner corner : corners)
        zigzags.push_back(zigzagIn(corner));
    for (int k = 0; k <= 200; ++k) {
        const float x = k * 0.5f;
        text += std::to_string(x);
        for (const Zigzag& z : zigzags) {
            const auto at = std::find(z.x.begin(), z.x.end(), x);
            text += ',';
            if (at != z.x.end()) text += std::to_string(z.y[at - z.x.begin()]);
        }
        text += "\n";
    }
    return text;
}

// Every recorded operation drawn in colour `color`.
std::size_t opsInColour(const Recording& r, std::int32_t color) {
    return static_cast<std::size_t>(
        std::ranges::count_if(r.ops, [&](const GpiOp& op) { return attrsOf(op).color == color; }));
}

// The corner of the frame that the recorded legend's white fill stands in; none without a legend.
std::optional<LegendCorner> recordedCorner(const Recording& r) {
    const auto boxes = opsOf<gpiop::Box>(r);
    const auto fill = std::ranges::find(boxes, DRO_FILL, &gpiop::Box::control);
    if (fill == boxes.end()) return std::nullopt;
    const bool right = fill->from.x + fill->corner.x > PlotState::ptl.x + PlotState::ptl2.x;
    const bool upper = fill->from.y + fill->corner.y > PlotState::ptl.y + PlotState::ptl2.y;
    if (upper) return right ? LegendCorner::UpperRight : LegendCorner::UpperLeft;
    return right ? LegendCorner::LowerRight : LegendCorner::LowerLeft;
}

const std::vector<LegendCorner> kAllCorners{LegendCorner::UpperRight, LegendCorner::UpperLeft,
                                            LegendCorner::LowerRight, LegendCorner::LowerLeft};

} // namespace

Q_DECLARE_METATYPE(LegendChoice)
Q_DECLARE_METATYPE(PlotStyle)
Q_DECLARE_METATYPE(LegendCorner)

class TestLegend : public QObject {
    Q_OBJECT
  private slots:
    void shownByStyleOrChoice_data() {
        QTest::addColumn<PlotStyle>("style");
        QTest::addColumn<LegendChoice>("choice");
        QTest::addColumn<int>("sets");
        QTest::addColumn<bool>("shown");
        QTest::newRow("classic style: none") << PlotStyle::Classic << LegendChoice::ByStyle << 3 << false;
        QTest::newRow("classic style, asked for") << PlotStyle::Classic << LegendChoice::Shown << 1 << true;
        QTest::newRow("clear style, two sets") << PlotStyle::Clear << LegendChoice::ByStyle << 2 << true;
        QTest::newRow("clear style, one set") << PlotStyle::Clear << LegendChoice::ByStyle << 1 << false;
        QTest::newRow("clear style, turned off") << PlotStyle::Clear << LegendChoice::Hidden << 3 << false;
    }
    void shownByStyleOrChoice() {
        QFETCH(PlotStyle, style);
        QFETCH(LegendChoice, choice);
        QFETCH(int, sets);
        QFETCH(bool, shown);
        auto state = classicState(sets);
        state->style = style;
        state->legend = choice;
        QCOMPARE(legendShown(*state), shown);
        QCOMPARE(legendLayout(*state).shown(), shown);
        // The box's white fill is the legend's first operation.
        const auto boxes = opsOf<gpiop::Box>(makemetafile(*state));
        const bool filled =
            std::ranges::any_of(boxes, [](const gpiop::Box& b) { return b.control == DRO_FILL; });
        QCOMPARE(filled, shown);
    }

    void entriesAndNames_data() {
        QTest::addColumn<int>("kind"); // 0 classic, 1 table
        QTest::addColumn<int>("sets");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("rightCaption");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("more");
        // Names from the column headers, the caption or the set's number.
        QTest::newRow("table: column names, the right-axis one marked")
            << 1 << 3 << 1 << "" << QStringList{"voltage", "current", "power (right)"} << 0;
        QTest::newRow("classic: set numbers")
            << 0 << 3 << 0 << "" << QStringList{"Set 1", "Set 2", "Set 3"} << 0;
        QTest::newRow("classic: the only right-axis set takes its caption")
            << 0 << 2 << 1 << "Current" << QStringList{"Set 1", "Set 2", "Current (right)"} << 0;
        QTest::newRow("classic: two right-axis sets keep their numbers")
            << 0 << 1 << 2 << "Current" << QStringList{"Set 1", "Set 2 (right)", "Set 3 (right)"} << 0;
        QTest::newRow("classic: right axis without a caption")
            << 0 << 1 << 1 << "" << QStringList{"Set 1", "Set 2 (right)"} << 0;
        QStringList twenty;
        for (int j = 1; j <= 20; ++j)
            twenty << QString("Set %1").arg(j);
        QTest::newRow("twenty sets: all listed") << 0 << 20 << 0 << "" << twenty << 0;
        QStringList nineteen = twenty.mid(0, 19);
        QTest::newRow("twenty-one sets: 19 and a line for 2") << 0 << 21 << 0 << "" << nineteen << 2;
        QTest::newRow("64 sets: 19 and a line for 45") << 0 << 64 << 0 << "" << nineteen << 45;
    }
    void entriesAndNames() {
        QFETCH(int, kind);
        QFETCH(int, sets);
        QFETCH(int, right);
        QFETCH(QString, rightCaption);
        QFETCH(QStringList, names);
        QFETCH(int, more);
        std::unique_ptr<PlotState> state;
        if (kind == 1) {
            TableOptions options;
            options.rightAxis = {"power"};
            state = tableState("t,voltage,current,power\n0,1,2,3\n1,2,3,4\n2,1,5,0\n", options);
        } else {
            state = classicState(sets, right);
            std::strcpy(state->label[3], rightCaption.toUtf8().constData());
        }
        state->legend = LegendChoice::Shown;
        const LegendLayout layout = legendLayout(*state);
        std::vector<std::string> expected;
        for (const QString& name : names)
            expected.push_back(name.toStdString());
        QCOMPARE(namesOf(layout), expected);
        QCOMPARE(layout.more, more);

        // The recording holds every name, and the line for the rest.
        const Recording picture = makemetafile(*state);
        std::vector<std::string> texts;
        for (const auto& op : opsOf<gpiop::CharStringAt>(picture))
            texts.push_back(op.text);
        for (const std::string& name : expected)
            QVERIFY2(std::ranges::count(texts, name) == 1, name.c_str());
        const std::string moreLine = "\u2026 and " + std::to_string(more) + " more";
        QCOMPARE(std::ranges::count(texts, moreLine), more > 0 ? 1 : 0);
        // Every entry inside the box, which stays inside the frame.
        const RECTL& box = layout.box;
        QVERIFY(box.xLeft > PlotState::ptl.x && box.xRight < PlotState::ptl2.x);
        QVERIFY(box.yBottom > PlotState::ptl.y && box.yTop < PlotState::ptl2.y);
        for (const LegendEntry& entry : layout.entries)
            QVERIFY(entry.area.yBottom >= box.yBottom && entry.area.yTop <= box.yTop);
    }

    // However many sets and however small the target, the box stays inside the frame: it lists as
    // many sets as fit and a line for the rest, or gives way where not even that line fits.
    void boxFitsInsideTheFrame_data() {
        QTest::addColumn<PlotStyle>("style");
        QTest::addColumn<int>("sets");
        QTest::addColumn<int>("width"); // logical pixels of the target; 0: the page of a file
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("shown");
        for (int sets : {25, 64}) {
            QTest::addRow("clear, %d sets, the page", sets) << PlotStyle::Clear << sets << 0 << 0 << true;
            QTest::addRow("clear, %d sets, a small window", sets)
                << PlotStyle::Clear << sets << 240 << 180 << true;
            QTest::addRow("clear, %d sets, a tiny window", sets)
                << PlotStyle::Clear << sets << 120 << 90 << false;
            QTest::addRow("classic, %d sets", sets) << PlotStyle::Classic << sets << 0 << 0 << true;
        }
    }
    void boxFitsInsideTheFrame() {
        QFETCH(PlotStyle, style);
        QFETCH(int, sets);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, shown);
        std::string text = "x";
        for (int j = 1; j <= sets; ++j)
            text.append(",s").append(std::to_string(j));
        text += "\n";
        for (int k = 0; k < 5; ++k) {
            text += std::to_string(k);
            for (int j = 0; j < sets; ++j)
                text.append(",").append(std::to_string(j + k % 2));
            text += "\n";
        }
        auto state = tableState(text);
        state->style = style;
        state->legend = LegendChoice::Shown;
        const LegendLayout layout = legendLayout(*state, targetGeometry(width, height, 1));
        QCOMPARE(layout.shown(), shown);
        if (!shown) return;
        QVERIFY(layout.entries.size() < size_t(kLegendMaxEntries));
        QCOMPARE(static_cast<int>(layout.entries.size()) + layout.more, sets);
        const RECTL& box = layout.box;
        QVERIFY(box.xLeft > PlotState::ptl.x && box.xRight < PlotState::ptl2.x);
        QVERIFY(box.yBottom > PlotState::ptl.y && box.yTop < PlotState::ptl2.y);
        QVERIFY(layout.moreAt.y > box.yBottom);
        for (const LegendEntry& entry : layout.entries)
            QVERIFY(entry.area.yBottom >= box.yBottom && entry.area.yTop <= box.yTop);
    }

    // A set that draws nothing has no entry: every point filtered out, or none at all. A table
    // column without a number is no set in the first place.
    void setsWithoutADrawnPointAreNotListed() {
        auto state = classicState(4);
        std::fill_n(state->dat[1].filter_flag, state->dat[1].npoints, 1);
        state->dat[2].npoints = 0;
        state->legend = LegendChoice::Shown;
        QCOMPARE(namesOf(legendLayout(*state)), (std::vector<std::string>{"Set 1", "Set 4"}));
        state->dat[1].filter_flag[1] = 0;
        QCOMPARE(namesOf(legendLayout(*state)), (std::vector<std::string>{"Set 1", "Set 2", "Set 4"}));

        auto table = tableState("x,a,b,c\n0,1,,2\n1,2,,3\n");
        table->legend = LegendChoice::Shown;
        QCOMPARE(namesOf(legendLayout(*table)), (std::vector<std::string>{"a", "c"}));
    }

    // A polar plot draws the left-axis sets of a table, and of a classic file, alone.
    void polarPlotsListTheLeftAxisSets_data() {
        QTest::addColumn<bool>("table");
        QTest::newRow("table") << true;
        QTest::newRow("classic") << false;
    }
    void polarPlotsListTheLeftAxisSets() {
        QFETCH(bool, table);
        TableOptions options;
        options.rightAxis = {"power"};
        auto state = table ? tableState("t,voltage,current,power\n0,1,2,3\n90,2,3,4\n180,1,5,2\n", options)
                           : classicState(2, 1);
        state->ylog = IDM_POLAR_CCW;
        RecordingSink sink;
        autoscale(*state, sink);
        state->legend = LegendChoice::Shown;
        const std::vector<std::string> expected = table ? std::vector<std::string>{"voltage", "current"}
                                                        : std::vector<std::string>{"Set 1", "Set 2"};
        QCOMPARE(namesOf(legendLayout(*state)), expected);
        // Hidden polar sets leave the grid's circles and radials as they were.
        const Recording shown = makemetafile(*state);
        state->hiddenSets = {true, true};
        const Recording hidden = makemetafile(*state);
        QCOMPARE(opsInColour(hidden, curveColor(state->line_color, 0)), size_t(0));
        QVERIFY(opsInColour(shown, curveColor(state->line_color, 0)) > 0);
        QCOMPARE(opsOf<gpiop::PolyFillet>(hidden), opsOf<gpiop::PolyFillet>(shown));
        QCOMPARE(opsOf<gpiop::PolyLineDisjoint>(hidden), opsOf<gpiop::PolyLineDisjoint>(shown));
    }

    // A polar table's points are counted where its thinned curve draws them: a lone far point between
    // rows a fixed stride would step over still counts in its box.
    void aPolarTableCountsTheCurveItDraws() {
        constexpr int kRows = 40001, kFar = 20001;
        std::string text = "angle,radius\n";
        for (int i = 0; i < kRows; ++i)
            text.append(std::to_string(i % 360)).append(i == kFar ? ",10\n" : ",1\n");
        auto state = std::make_unique<PlotState>();
        state->table = makeTablePlot(std::move(readTable(text, {}).table));
        state->ylog = IDM_POLAR_CCW;
        RecordingSink sink;
        autoscale(*state, sink);
        RendererStatics statics;
        setMappingStatics(*state, statics);
        const PagePoint far = polarPlacement(*state, statics).place(kFar % 360, 10);
        const auto x = static_cast<std::int32_t>(far.x), y = static_cast<std::int32_t>(far.y);
        const RECTL box{x - 3, y - 3, x + 3, y + 3};
        QVERIFY(drawnPointsIn(*state, std::span(&box, 1)).front() > 0);
    }

    void sampleDrawsTheSetAsItsCurve() {
        auto state = classicState(2, 1);
        state->legend = LegendChoice::Shown;
        state->line_type = IDM_LINE_AUTO;
        const Recording picture = makemetafile(*state);
        const LegendLayout layout = legendLayout(*state);
        // The legend's lines come after the frame's box outline: one sample per entry.
        const auto lines = opsOf<gpiop::PolyLine>(picture);
        QCOMPARE(lines.size(), size_t(6)); // three curves, three samples
        for (int j = 0; j < 3; ++j) {
            const gpiop::PolyLine& sample = lines[3 + j];
            QCOMPARE(sample.attrs.color, curveColor(state->line_color, j));
            QCOMPARE(sample.attrs.lineType, curveLineType(state->line_type, j));
            QCOMPARE(sample.attrs.lineWidth, curveLineWidth(state->line_width));
            QCOMPARE(sample.attrs.marker, lines[j].attrs.marker);
            QVERIFY(sample.from.y > layout.entries[j].area.yBottom &&
                    sample.from.y < layout.entries[j].area.yTop);
        }
        // Markers only where the set shows them: the right-axis set's.
        const auto markers = opsOf<gpiop::PolyMarker>(picture);
        QCOMPARE(markers.size(), size_t(2));
        QCOMPARE(markers[1].attrs.marker, kRightAxisMarker);
        QCOMPARE(markers[1].points.size(), size_t(1));
    }

    void drawnLastOverEverything() {
        auto state = classicState(2);
        std::strcpy(state->anno_msg[0], "Note");
        state->legend = LegendChoice::Shown;
        const Recording picture = makemetafile(*state);
        const auto boxes = indicesOf<gpiop::Box>(picture);
        QCOMPARE(boxes.size(), size_t(3)); // the frame, the legend's fill and its outline
        const std::size_t legendStart = boxes[1];
        QCOMPARE(std::get<gpiop::Box>(picture.ops[legendStart]).attrs.color, CLR_WHITE);
        for (std::size_t i : indicesOf<gpiop::PolyLineDisjoint>(picture))
            QVERIFY(i < legendStart); // the grid
        const auto texts = opsOf<gpiop::CharStringAt>(picture);
        const auto note = std::ranges::find(texts, std::string("Note"), &gpiop::CharStringAt::text);
        QVERIFY(note != texts.end());
        QCOMPARE(picture.ops.back(), GpiOp(texts.back()));
        QCOMPARE(texts.back().text, std::string("Set 2"));
    }

    void emptiestCorner_data() {
        QTest::addColumn<int>("kind"); // 0 classic, 1 table
        QTest::addColumn<LegendCorner>("empty");
        for (int kind : {0, 1}) {
            const char* name = kind == 0 ? "classic" : "table";
            QTest::addRow("%s: upper right empty", name) << kind << LegendCorner::UpperRight;
            QTest::addRow("%s: upper left empty", name) << kind << LegendCorner::UpperLeft;
            QTest::addRow("%s: lower right empty", name) << kind << LegendCorner::LowerRight;
            QTest::addRow("%s: lower left empty", name) << kind << LegendCorner::LowerLeft;
        }
    }
    void emptiestCorner() {
        QFETCH(int, kind);
        QFETCH(LegendCorner, empty);
        std::vector<LegendCorner> filled;
        std::ranges::copy_if(kAllCorners, std::back_inserter(filled),
                             [&](LegendCorner c) { return c != empty; });
        std::unique_ptr<PlotState> state;
        if (kind == 1) {
            state = std::make_unique<PlotState>();
            state->table = makeTablePlot(std::move(readTable(cornerTable(filled), {}).table));
            // The frame of linearState, so that the zigzags land in the corners.
            state->xmin = 0, state->xmax = 100, state->xgrid = 10;
            state->ymin = 0, state->ymax = 10, state->ygrid = 2;
        } else {
            state = linearState();
            for (LegendCorner corner : filled) {
                const Zigzag z = zigzagIn(corner);
                addSet(*state, z.x, z.y);
            }
        }
        state->legend = LegendChoice::Shown;
        const LegendLayout layout = legendLayout(*state);
        QCOMPARE(layout.corner, empty);
        // The fixture fills the box of every other corner.
        for (LegendCorner corner : filled)
            QVERIFY(corner != layout.corner);
    }

    // A steep line through the upper right box, with its two points outside every box: the line
    // counts, unless only markers are drawn.
    void linesCountWhereTheyCross() {
        auto state = linearState();
        addSet(*state, {80, 95}, {4, 10.5f});
        addSet(*state, {}, {});
        state->legend = LegendChoice::Shown;
        QCOMPARE(legendLayout(*state).corner, LegendCorner::UpperLeft);
        state->line_vis = IDM_LINE_NONE;
        QCOMPARE(legendLayout(*state).corner, LegendCorner::UpperRight);
    }

    // A zoomed view (linearState's frame, X 0..100, Y 0..10, inside data from X -200 to 300): the box
    // goes where the picture inside the frame leaves room, whatever lies beyond the limits.
    void zoomedViewsCountWhatTheFrameShows_data() {
        QTest::addColumn<int>("kind"); // 0 classic, 1 table
        QTest::addColumn<int>("scene");
        QTest::addColumn<LegendCorner>("corner");
        for (int kind : {0, 1}) {
            const char* name = kind == 0 ? "classic" : "table";
            // Between the upper boxes and the frame's top, where the box would sit on the line.
            QTest::addRow("%s: a line along the top edge", name) << kind << 0 << LegendCorner::LowerRight;
            // Its two points far above and below the frame, a zoom's length of page apart.
            QTest::addRow("%s: a steep line through the upper right", name)
                << kind << 1 << LegendCorner::UpperLeft;
        }
    }
    void zoomedViewsCountWhatTheFrameShows() {
        QFETCH(int, kind);
        QFETCH(int, scene);
        QFETCH(LegendCorner, corner);
        // The first set by scene; the second runs through the lower middle, clear of every box.
        std::vector<float> x, first, second;
        for (int k = -200; k <= 300; ++k) {
            x.push_back(float(k));
            second.push_back(4 + k * 0.01f);
            first.push_back(scene == 0 ? 9.9f : k == 90 ? -2000.0f : k == 91 ? 2000.0f : NAN);
        }
        std::unique_ptr<PlotState> state;
        if (kind == 1) {
            std::string text = "x,first,second\n";
            for (std::size_t k = 0; k < x.size(); ++k) {
                text += std::to_string(x[k]) + ',';
                if (!std::isnan(first[k])) text += std::to_string(first[k]);
                text += ',' + std::to_string(second[k]) + '\n';
            }
            state = tableState(text);
            const auto zoomed = linearState();
            state->xmin = zoomed->xmin, state->xmax = zoomed->xmax, state->xgrid = zoomed->xgrid;
            state->ymin = zoomed->ymin, state->ymax = zoomed->ymax, state->ygrid = zoomed->ygrid;
        } else {
            state = linearState();
            std::vector<float> firstX, firstY;
            for (std::size_t k = 0; k < x.size(); ++k)
                if (!std::isnan(first[k])) firstX.push_back(x[k]), firstY.push_back(first[k]);
            addSet(*state, firstX, firstY);
            addSet(*state, x, second);
        }
        state->legend = LegendChoice::Shown;
        const std::optional<LegendCorner> shown = recordedCorner(makemetafile(*state));
        QVERIFY(shown);
        QCOMPARE(*shown, corner);
        // Hidden, the sets still keep the box where it is.
        state->hiddenSets = {true, true};
        QCOMPARE(recordedCorner(makemetafile(*state)), shown);
    }

    // Hiding the set that crowds a corner leaves the box where it was: under the pointer.
    void hidingASetKeepsTheCorner() {
        auto state = linearState();
        for (LegendCorner corner : {LegendCorner::UpperRight, LegendCorner::UpperLeft}) {
            const Zigzag z = zigzagIn(corner);
            addSet(*state, z.x, z.y);
        }
        state->legend = LegendChoice::Shown;
        const LegendCorner corner = legendLayout(*state).corner;
        QCOMPARE(corner, LegendCorner::LowerRight);
        state->hiddenSets = {true, true};
        QCOMPARE(legendLayout(*state).corner, corner);
    }

    void cornersTieToTheUpperRight() {
        auto state = linearState();
        addSet(*state, {50}, {5}); // in the middle, out of every corner's box
        addSet(*state, {50}, {5});
        state->legend = LegendChoice::Shown;
        QCOMPARE(legendLayout(*state).corner, LegendCorner::UpperRight);
    }

    void hiddenSetsAreNotDrawn_data() {
        QTest::addColumn<int>("kind"); // 0 classic, 1 table
        QTest::newRow("classic") << 0;
        QTest::newRow("table") << 1;
    }
    void hiddenSetsAreNotDrawn() {
        QFETCH(int, kind);
        auto state = kind == 1 ? tableState("t,a,b,c\n0,1,2,3\n1,2,3,4\n2,1,5,0\n") : classicState(3);
        state->style = PlotStyle::Clear;
        const Recording shown = makemetafile(*state);
        const double xmin = state->xmin, ymax = state->ymax;
        state->hiddenSets = {false, true};
        const Recording hidden = makemetafile(*state);
        // Set 2's colour is gone from the picture, the others keep theirs.
        QVERIFY(opsInColour(shown, styledCurveColor(*state, 1)) >= 2); // its curve and its sample
        QCOMPARE(opsInColour(hidden, styledCurveColor(*state, 1)), size_t(0));
        for (int j : {0, 2})
            QCOMPARE(opsInColour(hidden, styledCurveColor(*state, j)),
                     opsInColour(shown, styledCurveColor(*state, j)));
        // Its entry stays, greyed: the sample pale, the name dark grey.
        const LegendLayout layout = legendLayout(*state);
        QCOMPARE(layout.entries.size(), size_t(3));
        QVERIFY(!layout.entries[0].hidden && layout.entries[1].hidden && !layout.entries[2].hidden);
        QCOMPARE(opsInColour(hidden, CLR_PALEGRAY), size_t(1));
        const auto texts = opsOf<gpiop::CharStringAt>(hidden);
        const auto name = std::ranges::find(texts, layout.entries[1].name, &gpiop::CharStringAt::text);
        QVERIFY(name != texts.end());
        QCOMPARE(name->attrs.color, CLR_DARKGRAY);
        // Drawing never rescales.
        QCOMPARE(state->xmin, xmin);
        QCOMPARE(state->ymax, ymax);
    }

    void clicksHitEntriesOnly() {
        auto state = classicState(21);
        state->legend = LegendChoice::Shown;
        state->hiddenSets = {false, true};
        const LegendLayout layout = legendLayout(*state);
        for (const LegendEntry& entry : layout.entries)
            QCOMPARE(legendEntryAt(layout, centreOf(entry.area)), entry.place);
        // The line for the rest, the box's padding and the page outside are no entry.
        const RECTL& box = layout.box;
        QCOMPARE(legendEntryAt(layout, {box.xLeft + 10, layout.entries.back().area.yBottom - 5}), -1);
        QCOMPARE(legendEntryAt(layout, {box.xLeft + 10, box.yTop - 1}), -1);
        QCOMPARE(legendEntryAt(layout, {box.xLeft - 1, centreOf(layout.entries[0].area).y}), -1);
        QCOMPARE(legendEntryAt(LegendLayout{}, centreOf(layout.entries[0].area)), -1);
    }

    // The clear style's legend keeps its size in pixels on any target; the classic one is page
    // units that stretch with the picture.
    void clearStyleKeepsItsPixels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("ratio");
        QTest::newRow("the page") << 500 << 375 << 1.0;
        QTest::newRow("wide") << 1200 << 400 << 1.0;
        QTest::newRow("tall, twice the pixels") << 600 << 900 << 2.0;
    }
    void clearStyleKeepsItsPixels() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, ratio);
        auto state = classicState(3);
        state->style = PlotStyle::Clear;
        const TargetGeometry target = targetGeometry(width, height, ratio);
        const LegendLayout page = legendLayout(*state);
        const LegendLayout shown = legendLayout(*state, target);
        // Logical pixels of the box on the target, as on the page of a file (a unit a pixel).
        const auto pixelsAcross = [&](const RECTL& b) {
            return (b.xRight - b.xLeft) * target.pixelsX / ratio;
        };
        const auto pixelsUp = [&](const RECTL& b) { return (b.yTop - b.yBottom) * target.pixelsY / ratio; };
        QVERIFY(std::fabs(pixelsAcross(shown.box) - (page.box.xRight - page.box.xLeft)) <=
                4 * target.pixelsX);
        QVERIFY(std::fabs(pixelsUp(shown.box) - (page.box.yTop - page.box.yBottom)) <= 8 * target.pixelsY);
        QCOMPARE(shown.charBox, textBox(target, 9, GRADIENTL{1, 0}));
        // The classic legend is the same whatever the target.
        state->style = PlotStyle::Classic;
        QCOMPARE(legendLayout(*state, target).box, legendLayout(*state).box);
    }

    void longNamesAreCut() {
        const std::string longName(80, 'w');
        auto state = tableState("t," + longName + ",b\n0,1,2\n1,2,3\n");
        state->legend = LegendChoice::Shown;
        const LegendLayout layout = legendLayout(*state);
        const std::string& name = layout.entries[0].name;
        QVERIFY(name.size() < longName.size());
        QVERIFY(name.ends_with("\u2026"));
        QVERIFY(layout.box.xRight - layout.box.xLeft < PlotState::xwidth / 2);
    }

    void namesInCodePage850ComeOutAsUtf8() {
        auto state = classicState(1, 1);
        std::strcpy(state->label[3], "\xE6"
                                     "A");
        state->legend = LegendChoice::Shown;
        QCOMPARE(legendLayout(*state).entries[1].name, std::string("\u00B5A (right)"));
    }
};

QTEST_APPLESS_MAIN(TestLegend)
#include "test_legend.moc"
