// The curve pass: per-set colour, width, line type and marker, which points are drawn, markers
// before lines, and the point lists handed to each interpolation.
#include "plot/render/curves.h"
#include "plot/render/makemetafile.h"
#include "plot/render/mapping.h"
#include "render_fixture.h"

#include <QTest>

using namespace render_test;

namespace {

// The curve pass's line operations (grid lines are disjoint lines, never these).
struct CurveOps {
    // Filled in drawing order, so entry j belongs to set j only while every earlier set draws a
    // line. A set that is left out shifts the later ones down.
    std::vector<gpiop::PolyLine> lines;
    std::vector<gpiop::PolyFillet> fillets;
    std::vector<gpiop::PolySpline> splines;
    std::vector<gpiop::PolyMarker> markers;
};

// Renders the whole plot with makemetafile and sorts the result by kind of operation. The order
// between kinds is lost here, so markersComeBeforeTheLine works on the recording itself. On polar
// axes the grid circles are fillets too and would land in the same list as smooth curves.
CurveOps curveOps(PlotState& s) {
    const Recording r = makemetafile(s);
    return {opsOf<gpiop::PolyLine>(r), opsOf<gpiop::PolyFillet>(r), opsOf<gpiop::PolySpline>(r),
            opsOf<gpiop::PolyMarker>(r)};
}

// Yields n multiples of step from zero: ramp(3, 10) is 0, 10, 20. Multiplying the index instead of
// summing keeps rounding errors from piling up over a full set.
std::vector<float> ramp(int n, float step) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i)
        v.push_back(step * i);
    return v;
}

} // namespace

// Each test builds its own PlotState, so none depends on what another left behind or on the order
// of the slots.
class TestCurves : public QObject {
    Q_OBJECT
  private slots:
    void automaticAttributesFollowTheSetIndex() {
        auto s = linearState();
        s->markers_on = IDM_MARKERS_ON;
        // Fifteen sets are one more than the fourteen colours, so the last set shows the colour
        // sequence starting over. The shorter line type and marker sequences wrap on the way.
        for (int j = 0; j < 15; ++j)
            addSet(*s, {10, 20}, {1, 2});
        const CurveOps ops = curveOps(*s);
        // A failed QCOMPARE leaves the test function, so the loop below never indexes past a list
        // that came out too short.
        QCOMPARE(ops.lines.size(), size_t(15));
        QCOMPARE(ops.markers.size(), size_t(15));
        const int colours[] = {CLR_BLUE,     CLR_RED,       CLR_PINK,     CLR_GREEN,    CLR_CYAN,
                               CLR_YELLOW,   CLR_NEUTRAL,   CLR_DARKGRAY, CLR_DARKBLUE, CLR_DARKRED,
                               CLR_DARKPINK, CLR_DARKGREEN, CLR_DARKCYAN, CLR_BROWN,    CLR_BLUE};
        const int lineTypes[] = {LINETYPE_DOT,       LINETYPE_SHORTDASH, LINETYPE_DASHDOT,
                                 LINETYPE_DOUBLEDOT, LINETYPE_LONGDASH,  LINETYPE_DEFAULT};
        // The symbols start at 7, run to 10 and continue from 1. Set 14 is blue again like set 0,
        // but with line type 14 % 6 = 2 (dash-dot) and marker 14 % 10 = 4 (symbol 1), so the two
        // still look different.
        const int markers[] = {7, 8, 9, 10, 1, 2, 3, 4, 5, 6};
        for (int j = 0; j < 15; ++j) {
            QCOMPARE(ops.lines[j].attrs.color, colours[j]);
            QCOMPARE(ops.markers[j].attrs.color, colours[j]);
            QCOMPARE(ops.lines[j].attrs.lineType, lineTypes[j % 6]);
            QCOMPARE(ops.lines[j].attrs.lineWidth, LINEWIDTH_THICK);
            QCOMPARE(ops.markers[j].attrs.marker, markers[j % 10]);
        }
    }

    void fixedAttributes() {
        auto s = linearState();
        s->line_color = IDM_COLOR_BLACK;
        s->line_type = IDM_LINE_SOLID;
        s->line_width = IDM_WIDTH_THIN;
        // Several sets are needed: with one set, a fixed attribute could not be told from the
        // first value of an automatic sequence.
        for (int j = 0; j < 3; ++j)
            addSet(*s, {10, 20}, {1, 2});
        for (const auto& line : curveOps(*s).lines) {
            QCOMPARE(line.attrs.color, int(CLR_BLACK));
            QCOMPARE(line.attrs.lineType, int(LINETYPE_SOLID));
            QCOMPARE(line.attrs.lineWidth, LINEWIDTH_NORMAL);
        }
    }

    // Qt Test calls this slot for the rows of the test that has the same name without _data, and
    // runs that test once per row.
    void interpolationPointLists_data() {
        QTest::addColumn<int>("interpolation");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("drawn"); // points handed to the operation; 0 = no operation
        for (int n = 1; n <= 5; ++n) {
            QTest::newRow(qPrintable(QString("straight, %1 points").arg(n)))
                << int(IDM_INTERP_LINE) << n << n;
            QTest::newRow(qPrintable(QString("smooth, %1 points").arg(n)))
                << int(IDM_INTERP_SMOOTH) << n << n;
            // A spline segment takes three points after the current position, so only whole groups
            // of three are handed over. Integer division gives 0 for one or two points and 3 for
            // three, four or five; the remaining points are not drawn.
            QTest::newRow(qPrintable(QString("spline, %1 points").arg(n)))
                << int(IDM_INTERP_SPLINE) << n << 3 * (n / 3);
        }
    }
    void interpolationPointLists() {
        QFETCH(int, interpolation);
        QFETCH(int, points);
        QFETCH(int, drawn);
        auto s = linearState();
        s->interpolation = interpolation;
        addSet(*s, ramp(points, 10), ramp(points, 1));
        const CurveOps ops = curveOps(*s);
        QCOMPARE(ops.markers.size(), size_t(0)); // markers are off by default
        std::vector<POINTL> list;
        // Gets a value only if an operation was recorded. Rows without one return at the drawn ==
        // 0 check, before it is read.
        POINTL from;
        // Counting the three kinds together also catches a curve that is drawn twice in different
        // ways.
        size_t operations = ops.lines.size() + ops.fillets.size() + ops.splines.size();
        if (!ops.lines.empty()) list = ops.lines[0].points, from = ops.lines[0].from;
        if (!ops.fillets.empty()) list = ops.fillets[0].points, from = ops.fillets[0].from;
        if (!ops.splines.empty()) list = ops.splines[0].points, from = ops.splines[0].from;
        QCOMPARE(operations, size_t(drawn > 0 ? 1 : 0));
        QCOMPARE(int(list.size()), drawn);
        if (drawn == 0) return;
        // Drawn from the first point, through a list that begins with that point again.
        QVERIFY((from == POINTL{50, 50}));
        // The second pair of parentheses keeps the preprocessor from splitting the macro argument
        // at the comma inside the braces.
        QVERIFY((list[0] == POINTL{50, 50}));
        // One ramp step is 10 in X and 1 in Y, which is 40 and 30 page units at scales 4 and 30.
        // Five points end at (210, 170); a spline of five points ends at its third, (130, 110).
        QVERIFY((list.back() == POINTL{50 + 40 * (drawn - 1), 50 + 30 * (drawn - 1)}));
    }

    void markersComeBeforeTheLine() {
        auto s = linearState();
        s->markers_on = IDM_MARKERS_ON;
        addSet(*s, {10, 20, 30}, {1, 2, 3});
        const Recording r = makemetafile(*s);
        QCOMPARE(indicesOf<gpiop::PolyMarker>(r).size(), size_t(1));
        // Later operations paint over earlier ones, so the line lies on top of its markers.
        QVERIFY(indicesOf<gpiop::PolyMarker>(r)[0] < indicesOf<gpiop::PolyLine>(r)[0]);
        QCOMPARE(opsOf<gpiop::PolyMarker>(r)[0].points, opsOf<gpiop::PolyLine>(r)[0].points);
    }

    void visibility_data() {
        QTest::addColumn<int>("lineVis");
        QTest::addColumn<int>("markersOn");
        QTest::addColumn<int>("leftMarkers");  // marker operations of the Y1 set
        QTest::addColumn<int>("rightMarkers"); // marker operations of the Y2 set
        QTest::addColumn<int>("lines");
        QTest::newRow("lines, no markers") << int(IDM_LINE_RESTORE) << int(IDM_MARKERS_OFF) << 0 << 1 << 2;
        QTest::newRow("lines and markers") << int(IDM_LINE_RESTORE) << int(IDM_MARKERS_ON) << 1 << 1 << 2;
        QTest::newRow("markers only") << int(IDM_LINE_NONE) << int(IDM_MARKERS_ON) << 1 << 1 << 0;
        // Switching off both lines and markers still leaves the marker of the Y2 set; only its
        // line goes.
        QTest::newRow("neither") << int(IDM_LINE_NONE) << int(IDM_MARKERS_OFF) << 0 << 1 << 0;
    }
    void visibility() {
        QFETCH(int, lineVis);
        QFETCH(int, markersOn);
        QFETCH(int, leftMarkers);
        QFETCH(int, rightMarkers);
        QFETCH(int, lines);
        auto s = linearState();
        // Puts a Y2 scale in use, without which the set added with axis 1 would not be drawn.
        s->rt_axis = 1;
        s->ymin1 = 0;
        s->ygrid1 = 1;
        s->line_vis = lineVis;
        s->markers_on = markersOn;
        addSet(*s, {10, 20}, {1, 2});
        addSet(*s, {10, 20}, {3, 4}, 1);
        const CurveOps ops = curveOps(*s);
        QCOMPARE(int(ops.markers.size()), leftMarkers + rightMarkers);
        QCOMPARE(int(ops.lines.size()), lines);
        // Y2 points always carry the sun symbol.
        QCOMPARE(ops.markers.back().attrs.marker, 15);
        // The Y1 set was added first, so its marker is at the front whenever it has one, with the
        // first symbol of the automatic sequence.
        if (leftMarkers) QCOMPARE(ops.markers.front().attrs.marker, 7);
    }

    void leftOutPointsAreSkipped() {
        auto s = linearState();
        plotdata& set = addSet(*s, {10, 20, 30, 40}, {1, 2, 3, 4});
        set.filter_flag[1] = 1;
        addSet(*s, {10, 20}, {1, 2}, 7); // no axis: never drawn
        addSet(*s, {10, 20}, {1, 2}, 1); // Y2 without a Y2 scale in use below
        addSet(*s, {10, 20}, {1, 2}).filter_flag[0] = 1;
        s->dat[3].filter_flag[1] = 1; // every point filtered
        addSet(*s, {50, 60}, {5, 6});
        // The logarithmic axis also needs a minimum above zero, hence the new range.
        s->ylog = IDM_Y_LOG; // Y2 sets are drawn only beside a linear Y1
        s->ymin = 1;
        s->ymax = 10;
        const CurveOps ops = curveOps(*s);
        QCOMPARE(ops.lines.size(), size_t(2));
        // The filtered point is skipped: the line joins its neighbours.
        QCOMPARE(ops.lines[0].points.size(), size_t(3));
        // The second point left is the one with x = 30, at 50 + 30 * 4 = 170; x = 20 would be at
        // 130.
        QCOMPARE(ops.lines[0].points[1].x, 50 + 30 * 4);
        // Sets that draw nothing keep their place in the sequences: the last set is index 4.
        QCOMPARE(ops.lines[1].attrs.color, int(CLR_CYAN));
    }

    void aFullSetFitsThePointList() {
        auto s = linearState();
        s->markers_on = IDM_MARKERS_ON;
        // The small steps only keep the values low; what matters is that every place of the set is
        // taken.
        plotdata& set = addSet(*s, ramp(kPointSlots, 0.05f), ramp(kPointSlots, 0.005f));
        set.npoints = 100000; // a count set by hand beyond the set's places
        const CurveOps ops = curveOps(*s);
        QCOMPARE(ops.lines[0].points.size(), size_t(kPointSlots));
        QCOMPARE(ops.markers[0].points.size(), size_t(kPointSlots));
        // The second run calls the pass directly, because the point count lives in the statics.
        // The scale factors have to be set before drawCurves, as the points are mapped with them.
        auto statics = std::make_unique<RendererStatics>();
        auto hps = GpiCreatePS({500, 375});
        setScaleFactors(*s, *statics);
        drawCurves(*s, *statics, hps.get());
        QCOMPARE(statics->n_pts, kPointSlots);
    }
};

// Supplies a main function without an application object. The moc output is included below it
// because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestCurves)
#include "test_curves.moc"
