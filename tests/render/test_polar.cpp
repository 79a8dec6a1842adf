// Polar plots: the mapping of both forms, and the circles, labels, radials, caption and title; a
// table's sets placed as a classic set's points, in double precision.
#include "plot/render/curves.h"
#include "plot/render/makemetafile.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "render_fixture.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using namespace render_test;

namespace {

// Radius axis 0..10 step 2, so the polar scale is 17.5 page units per unit.
std::unique_ptr<PlotState> polarState(int form = IDM_POLAR_CCW) {
    // The polar form travels in ylog, the field that both forms are chosen by. Callers may still
    // change the state afterwards, since nothing is mapped until makemetafile runs.
    auto s = linearState();
    s->ylog = form;
    return s;
}

// The strings come back in drawing order, which the tests rely on when they index numbers, caption
// and title.
std::vector<gpiop::CharStringAt> textsOf(const Recording& r) {
    return opsOf<gpiop::CharStringAt>(r);
}

// The polar state above drawing a table read from `text` instead of classic sets.
std::unique_ptr<PlotState> polarTable(const std::string& text, int form = IDM_POLAR_CCW,
                                      TableOptions options = {}) {
    auto s = polarState(form);
    s->table = makeTablePlot(readTable(text, options).table);
    return s;
}

// The line of the only table set, asked for at a sixteenth of a page unit over the page.
std::vector<PagePoint> tableLine(PlotState& s) {
    // Any number of series other than one, or a series without a source, gives an empty line, so
    // the caller's size check fails before a point is read.
    const auto series = opsOf<gpiop::Series>(makemetafile(s));
    if (series.size() != 1 || !series[0].source) return {};
    return series[0].source->line(0, 500, 500 * 16);
}

// A break in a line has NaN for its X, and comparisons with NaN are false, so a break is never
// near anything.
bool near(const PagePoint& p, double x, double y) {
    return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9;
}

} // namespace

// The expected places all follow from one geometry: the centre is at 225, 200 and the outer circle
// has a radius of 175 page units, which is 10 units of data times 17.5.
class TestPolar : public QObject {
    Q_OBJECT
  private slots:
    // Classic points are cut to whole page units, not rounded. Radius 5 is 87.5 page units, so 225
    // + 87.5 = 312.5 becomes 312; at 45 degrees radius 10 gives 348.74 and 323.74, hence 348 and
    // 323.
    void points_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<float>("fullTurn");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("pageX");
        QTest::addColumn<int>("pageY");
        const int ccw = IDM_POLAR_CCW, cw = IDM_POLAR_CW;
        // The single-precision angle of 90 degrees lies just past a quarter turn: X 224 (CCW), Y 199 (CW).
        QTest::newRow("ccw 0 deg") << ccw << 360.f << 0.f << 5.f << 312 << 200;
        QTest::newRow("ccw 45 deg") << ccw << 360.f << 45.f << 10.f << 348 << 323;
        QTest::newRow("ccw 90 deg") << ccw << 360.f << 90.f << 5.f << 224 << 287;
        QTest::newRow("ccw 30 deg") << ccw << 360.f << 30.f << 10.f << 376 << 287;
        // Clockwise angles start at the top, so the sine gives X and the cosine gives Y, the
        // reverse of the counterclockwise form.
        QTest::newRow("cw 0 deg") << cw << 360.f << 0.f << 5.f << 225 << 287;
        QTest::newRow("cw 90 deg") << cw << 360.f << 90.f << 5.f << 312 << 199;
        QTest::newRow("cw 30 deg") << cw << 360.f << 30.f << 10.f << 312 << 351;
        QTest::newRow("ccw at the minimum") << ccw << 360.f << 123.f << 0.f << 225 << 200;
        QTest::newRow("cw at the minimum") << cw << 360.f << 77.f << 0.f << 225 << 200;
        // A radius 5 below the minimum counts as -5 and is laid off through the centre: 225 - 87.5
        // = 137.5, cut to 137.
        QTest::newRow("below the minimum, opposite side") << ccw << 360.f << 0.f << -5.f << 137 << 200;
        // With 400 units to the full turn, 100 is a quarter turn, so the point matches the one at
        // 90 degrees above.
        QTest::newRow("grads") << ccw << 400.f << 100.f << 5.f << 224 << 287;
    }
    void points() {
        QFETCH(int, form);
        QFETCH(float, fullTurn);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(int, pageX);
        QFETCH(int, pageY);
        auto s = polarState(form);
        s->x_full_polar = fullTurn;
        // A marker records the page place of a single point, which is what the table rows are
        // compared with.
        s->markers_on = IDM_MARKERS_ON;
        addSet(*s, {x}, {y});
        const auto markers = opsOf<gpiop::PolyMarker>(makemetafile(*s));
        QCOMPARE(markers.size(), size_t(1));
        QCOMPARE(markers[0].points[0].x, pageX);
        QCOMPARE(markers[0].points[0].y, pageY);
        // The scale is read after drawing because makemetafile sets it: 175 page units over a
        // radius range of 10.
        QCOMPARE(s->yscale, 17.5f);
    }

    // Closing the curve would add a fourth point equal to the first. Circles are recorded as
    // PolyFillet and radials as PolyLineDisjoint, so the only PolyLine is the curve itself.
    void aCurveIsNotClosed() {
        auto s = polarState();
        addSet(*s, {0, 120, 240}, {5, 5, 5});
        const auto lines = opsOf<gpiop::PolyLine>(makemetafile(*s));
        QCOMPARE(lines.size(), size_t(1));
        QCOMPARE(lines[0].points.size(), size_t(3));
    }

    void circlesRadialsAndTheirNumbers() {
        auto s = polarState();
        std::strcpy(s->label[0], "X caption");
        std::strcpy(s->label[1], "Radius");
        std::strcpy(s->label[2], "Polar");
        addSet(*s, {0, 90}, {5, 5});
        const Recording r = makemetafile(*s);

        // The axis 0 to 10 in steps of 2 gives six circles, the one at the minimum having radius
        // 0. They are 2 * 17.5 = 35 page units apart, and each starts on the right of the centre.
        const auto circles = opsOf<gpiop::PolyFillet>(r);
        QCOMPARE(circles.size(), size_t(6));
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(circles[i].points.size(), size_t(25));
            QVERIFY((circles[i].from == circles[i].points[0]));
            QVERIFY((circles[i].points[0] == POINTL{225 + 35 * i, 200}));
            QCOMPARE(circles[i].attrs.color, int(CLR_NEUTRAL));
            QCOMPARE(circles[i].attrs.lineType, int(LINETYPE_ALTERNATE));
            QCOMPARE(circles[i].attrs.lineWidth, LINEWIDTH_NORMAL);
        }
        // The 25 points are 15 degrees apart, so indexes 6, 12, 18 and 24 fall on the quarter
        // turns. The last is one unit off the start at 400, 200 because a value a hair too small
        // loses its fraction.
        const std::vector<POINTL>& outer = circles[5].points;
        QVERIFY((outer[6] == POINTL{225, 375}));
        QVERIFY((outer[12] == POINTL{50, 200}));
        QVERIFY((outer[18] == POINTL{224, 25}));
        QVERIFY((outer[24] == POINTL{399, 199}));

        // All 24 radials are one operation whose points go in pairs, centre first and outer end
        // second. The radial at n times 15 degrees ends at index 2n + 1: 13 for 90 degrees, 47 for
        // 345.
        const auto radials = opsOf<gpiop::PolyLineDisjoint>(r);
        QCOMPARE(radials.size(), size_t(1));
        QCOMPARE(radials[0].points.size(), size_t(48));
        for (size_t i = 0; i < 48; i += 2)
            QVERIFY((radials[0].points[i] == POINTL{225, 200}));
        QVERIFY((radials[0].points[1] == POINTL{400, 200}));
        QVERIFY((radials[0].points[13] == POINTL{225, 375})); // 90 degrees
        QVERIFY((radials[0].points[47] == POINTL{394, 154})); // 345 degrees

        // Circles 0 and 5 numbered below the axis; the caption under the axis, the title at the bottom.
        const auto texts = textsOf(r);
        // Two circle numbers, the radius caption and the title make four; label[0], the X caption,
        // is not drawn in a polar plot.
        QCOMPARE(texts.size(), size_t(4));
        QCOMPARE(texts[0].text, std::string("0"));
        // Numbers are centred on their circle at 3 units a character: (2 * 225 - 3) / 2 gives 223,
        // and for "10" (2 * 400 - 6) / 2 gives 397.
        QVERIFY((texts[0].at == POINTL{223, 195}));
        QCOMPARE(texts[1].text, std::string("10"));
        QVERIFY((texts[1].at == POINTL{397, 195}));
        QVERIFY((texts[0].attrs.charBox == SIZEF{436906, MAKEFIXED(6, 0)}));
        QCOMPARE(texts[2].text, std::string("Radius"));
        QVERIFY((texts[2].at == POINTL{300, 189})); // ((225 + 394) - 6 * 3) / 2
        QVERIFY((texts[2].attrs.charBox == SIZEF{436906, MAKEFIXED(6, 0)}));
        QCOMPARE(texts[3].text, std::string("Polar"));
        // The title is centred on the plot's 450 units at 8 a character: (450 - 5 * 8) / 2 = 205.
        QVERIFY((texts[3].at == POINTL{205, 4}));
        QVERIFY((texts[3].attrs.charBox == SIZEF{MAKEFIXED(16, 0), MAKEFIXED(17, 0)}));
        for (const auto& t : texts) {
            QCOMPARE(t.attrs.color, int(CLR_NEUTRAL));
            QCOMPARE(t.attrs.charMode, int(CM_MODE3));
            QVERIFY((t.attrs.charAngle == GRADIENTL{1, 0}));
        }
        // No frame and no Cartesian captions.
        QVERIFY(opsOf<gpiop::Box>(r).empty());
        QVERIFY(circles[0].attrs.charSet == 1);
    }

    // The caption and title are centred by the characters they show, in UTF-8 as in code page 850.
    void captionAndTitleCentreByCharacters() {
        // The first pair is UTF-8, where each umlaut takes two bytes, the second code page 850
        // with one byte. Octal escapes end after three digits, whereas a hexadecimal one would
        // swallow the "be" of "ber". Centring by bytes would put the UTF-8 caption at 300 and its
        // title at 205.
        const char* forms[][2] = {{"L\u00E4nge", "\u00DCber"}, {"L\204nge", "\232ber"}};
        for (const auto& form : forms) {
            auto s = polarState();
            std::strcpy(s->label[1], form[0]);
            std::strcpy(s->label[2], form[1]);
            // Without a label format the circles have no numbers, so the caption and title are the
            // only texts recorded.
            s->labl_cnvt = IDM_LABEL_NONE;
            addSet(*s, {0, 90}, {5, 5});
            const auto texts = textsOf(makemetafile(*s));
            QCOMPARE(texts.size(), size_t(2));
            // The recorded text keeps the bytes it was given; only the centring depends on the
            // encoding.
            QCOMPARE(texts[0].text, std::string(form[0]));
            QVERIFY((texts[0].at == POINTL{302, 189})); // ((225 + 394) - 5 * 3) / 2
            QCOMPARE(texts[1].text, std::string(form[1]));
            QVERIFY((texts[1].at == POINTL{209, 4})); // (450 - 4 * 8) / 2
        }
    }

    void noLabelsWithoutALabelFormat() {
        auto s = polarState();
        s->labl_cnvt = IDM_LABEL_NONE;
        addSet(*s, {0}, {5});
        const Recording r = makemetafile(*s);
        QCOMPARE(opsOf<gpiop::PolyFillet>(r).size(), size_t(6));
        QVERIFY(textsOf(r).empty());
    }

    // The polar scale is set only when some left-axis set has a point to place. Otherwise the
    // circles are 60 units apart for a step of 2, so 30 page units per unit of data instead of
    // 17.5.
    void withoutAnyLeftPointTheCirclesKeepTheCartesianScale() {
        auto s = polarState();
        s->rt_axis = 1;
        s->ygrid1 = 1;
        addSet(*s, {0, 90}, {5, 5}, 1); // a right-axis set draws nothing in a polar plot
        const Recording r = makemetafile(*s);
        QVERIFY(opsOf<gpiop::PolyMarker>(r).empty());
        const auto circles = opsOf<gpiop::PolyFillet>(r);
        QCOMPARE(circles.size(), size_t(6));
        for (int i = 0; i < 6; ++i)
            QVERIFY((circles[i].points[0] == POINTL{225 + 60 * i, 200}));
    }

    // The points of the classic table above, where a table keeps its angle and page place in
    // double precision: 90 degrees lands on the axis, not a unit beside it.
    void tablePoints_data() {
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("fullTurn");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("pageX");
        QTest::addColumn<double>("pageY");
        const int ccw = IDM_POLAR_CCW, cw = IDM_POLAR_CW;
        // Radius 10 is 175 page units, and at 45 degrees its X and Y parts are both 175 *
        // sqrt(0.5), about 123.74. The classic rows show the same place cut to whole units.
        const double diagonal = 175 * std::sqrt(0.5);
        QTest::newRow("ccw 0 deg") << ccw << 360.0 << 0.0 << 5.0 << 312.5 << 200.0;
        QTest::newRow("ccw 45 deg") << ccw << 360.0 << 45.0 << 10.0 << 225 + diagonal << 200 + diagonal;
        QTest::newRow("ccw 90 deg") << ccw << 360.0 << 90.0 << 5.0 << 225.0 << 287.5;
        QTest::newRow("cw 0 deg") << cw << 360.0 << 0.0 << 5.0 << 225.0 << 287.5;
        QTest::newRow("cw 90 deg") << cw << 360.0 << 90.0 << 5.0 << 312.5 << 200.0;
        QTest::newRow("cw 30 deg") << cw << 360.0 << 30.0 << 10.0 << 312.5 << 200 + 175 * std::sqrt(0.75);
        QTest::newRow("at the minimum") << ccw << 360.0 << 123.0 << 0.0 << 225.0 << 200.0;
        QTest::newRow("below the minimum, opposite side") << ccw << 360.0 << 0.0 << -5.0 << 137.5 << 200.0;
        QTest::newRow("grads") << ccw << 400.0 << 100.0 << 5.0 << 225.0 << 287.5;
    }
    void tablePoints() {
        QFETCH(int, form);
        QFETCH(double, fullTurn);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, pageX);
        QFETCH(double, pageY);
        // std::to_string writes six decimals, enough to carry the angles and radii of these rows
        // without loss.
        auto s = polarTable("a,r\n" + std::to_string(x) + "," + std::to_string(y) + "\n", form);
        // The full turn is changed after the table is built but before tableLine draws it, because
        // the angles are mapped while drawing.
        s->x_full_polar = static_cast<float>(fullTurn);
        const std::vector<PagePoint> line = tableLine(*s);
        QCOMPARE(line.size(), size_t(1));
        QVERIFY2(std::fabs(line[0].x - pageX) < 1e-9 && std::fabs(line[0].y - pageY) < 1e-9,
                 qPrintable(QString("%1, %2").arg(line[0].x).arg(line[0].y)));
        QCOMPARE(s->yscale, 17.5);
    }

    // Left-axis sets take the attributes of their places and are cut by the page only; the
    // right-axis set draws nothing and keeps its place.
    void tableSetsAreCurvesOverThePage() {
        // Column c goes to the right axis. The sets are a, c and b at places 0, 1 and 2, so the
        // two drawn series must look like places 0 and 2, not 0 and 1.
        TableOptions options;
        options.rightAxis = {"c"};
        auto s = polarTable("x,a,c,b\n0,1,2,3\n90,2,3,4\n", IDM_POLAR_CW, options);
        s->markers_on = IDM_MARKERS_ON;
        const auto series = opsOf<gpiop::Series>(makemetafile(*s));
        QCOMPARE(series.size(), size_t(2));
        const int places[] = {0, 2};
        for (int k = 0; k < 2; ++k) {
            QCOMPARE(series[k].attrs.color, curveColor(s->line_color, places[k]));
            QCOMPARE(series[k].attrs.lineType, curveLineType(s->line_type, places[k]));
            QCOMPARE(series[k].attrs.marker, curveMarker(places[k]));
            // The clip is the whole page, not the outer circle, so a point beyond the largest
            // radius can still be drawn.
            QCOMPARE(series[k].clip, (RECTL{0, 0, 500, 375}));
            QVERIFY(series[k].line);
            QVERIFY(series[k].markers);
            QCOMPARE(series[k].source->markers(0, 500, gpiop::Series::kMarkerLimit).size(), size_t(2));
        }
    }

    // A break stays in the list as a point whose X is NaN. The row with NA and the row with an
    // empty angle each leave one, so six rows give six entries, and the points around them are not
    // joined.
    void aMissingValueBreaksATableCurve() {
        auto s = polarTable("a,r\n0,5\n90,5\n180,NA\n270,5\n,5\n0,10\n");
        const std::vector<PagePoint> line = tableLine(*s);
        // A missing Y, then a missing X: two breaks.
        QCOMPARE(line.size(), size_t(6));
        QVERIFY(near(line[0], 312.5, 200));
        QVERIFY(near(line[1], 225, 287.5));
        QVERIFY(std::isnan(line[2].x));
        QVERIFY(near(line[3], 225, 112.5));
        QVERIFY(std::isnan(line[4].x));
        QVERIFY(near(line[5], 400, 200));
    }

    // Of a run of points in one sector only the first, nearest, farthest and last are drawn.
    void aRunInOneSectorIsDrawnAsItsExtremes() {
        // Radii grow from 5 by a millionth per row, the smallest step std::to_string keeps, except
        // row 500, which is 4. Its place is 4 * 17.5 = 70 from the centre, that is 17.5 nearer
        // than the first.
        std::string text = "a,r\n";
        for (int k = 0; k < 1000; ++k)
            text += "0," + std::to_string(5 + (k == 500 ? -1 : k * 1e-6)) + "\n";
        text += "90,5\n90,5.000001\n";
        auto s = polarTable(text);
        const std::vector<PagePoint> line = tableLine(*s);
        // In the first sector the farthest point is also the last and is listed once, leaving
        // three points. The two rows at 90 degrees are the first and last of their own sector,
        // which makes five.
        QCOMPARE(line.size(), size_t(5));
        QVERIFY(near(line[0], 312.5, 200));
        QVERIFY(near(line[1], 312.5 - 17.5, 200));          // the nearest, row 500
        QVERIFY(near(line[2], 312.5 + 999e-6 * 17.5, 200)); // the farthest and last
        QVERIFY(near(line[3], 225, 287.5));
        QVERIFY(near(line[4], 225, 287.5 + 1e-6 * 17.5));
    }

    // Noise along the radius of one turn: the line keeps four points per sector at most, sectors
    // one column wide at the farthest point, every one of them a point of the data, in order, and
    // the nearest and farthest points among them.
    void noiseAlongTheRadiusCostsNoPoints() {
        std::string text = "a,r\n";
        // A fixed seed and wrapping unsigned arithmetic give the same noise on each run. The radii
        // lie from 5 to 9.995 in steps of 0.005, so they survive being written with six decimals.
        unsigned noise = 1;
        std::vector<double> radii;
        for (int k = 0; k < 20000; ++k) {
            noise = noise * 1103515245u + 12345u;
            radii.push_back(5 + (noise >> 16) % 1000 / 200.0);
            // 20000 steps of 0.018 degrees make one full turn, the last point standing at 359.982,
            // so no angle repeats.
            text += std::to_string(k * 0.018) + "," + std::to_string(radii.back()) + "\n";
        }
        auto s = polarTable(text);
        const auto series = opsOf<gpiop::Series>(makemetafile(*s));
        QCOMPARE(series.size(), size_t(1));
        // With the limit raised to the number of rows, markers returns every point where it was
        // placed, the reference for the thinned line.
        const std::vector<PagePoint> all = series[0].source->markers(0, 500, 20000);
        QCOMPARE(all.size(), size_t(20000));
        const std::vector<PagePoint> line = series[0].source->line(0, 500, 500);
        const double farthest = 17.5 * *std::max_element(radii.begin(), radii.end());
        // The circumference at the farthest point, in page units, is the number of one-unit
        // sectors, at most about 1099. The extra sector below allows for a partial one, so 20000
        // points must shrink to about 4400 or fewer.
        const double sectors = 2 * 3.141592653589793 * farthest; // a column is a page unit
        QVERIFY2(line.size() <= 4 * (sectors + 1), qPrintable(QString::number(line.size())));
        // The index k only moves forward, so a kept point out of order runs it to the end and
        // fails. The comparison is exact because the line must hold placed points, not averaged or
        // interpolated ones.
        std::size_t k = 0;
        for (const PagePoint& p : line) {
            while (k < all.size() && !(all[k].x == p.x && all[k].y == p.y))
                ++k;
            QVERIFY(k < all.size());
        }
        QVERIFY(near(line.front(), all.front().x, all.front().y));
        QVERIFY(near(line.back(), all.back().x, all.back().y));
        const auto distance = [](const PagePoint& p) { return std::hypot(p.x - 225, p.y - 200); };
        // The two results are iterators into the line, and their distances must equal the extremes
        // of the raw radii times 17.5.
        const auto [nearest, farthestKept] =
            std::minmax_element(line.begin(), line.end(), [&](const PagePoint& a, const PagePoint& b) {
                return distance(a) < distance(b);
            });
        QVERIFY(std::fabs(distance(*farthestKept) - farthest) < 1e-9);
        QVERIFY(std::fabs(distance(*nearest) - 17.5 * *std::min_element(radii.begin(), radii.end())) < 1e-9);
    }

    // Markers are not thinned out: at the limit all 2000 are returned, and one point more returns
    // none.
    void tableMarkersOnlyWhileFewEnough_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("shown");
        QTest::newRow("at the limit") << 2000 << 2000;
        QTest::newRow("one more") << 2001 << 0;
    }
    void tableMarkersOnlyWhileFewEnough() {
        QFETCH(int, points);
        QFETCH(int, shown);
        std::string text = "a,r\n";
        for (int k = 0; k < points; ++k)
            text += std::to_string(k) + ",5\n";
        auto s = polarTable(text);
        s->markers_on = IDM_MARKERS_ON;
        const auto series = opsOf<gpiop::Series>(makemetafile(*s));
        QCOMPARE(series.size(), size_t(1));
        QCOMPARE(series[0].source->markers(0, 500, gpiop::Series::kMarkerLimit).size(), size_t(shown));
    }

    // The only set is on the right axis, so no series is recorded and the circles stay 60 units
    // apart, as with classic sets.
    void aTableWithoutALeftPointKeepsTheCartesianScale() {
        TableOptions options;
        options.rightAxis = {"r"};
        auto s = polarTable("a,r\n0,5\n90,5\n", IDM_POLAR_CCW, options);
        const Recording r = makemetafile(*s);
        QVERIFY(opsOf<gpiop::Series>(r).empty());
        const auto circles = opsOf<gpiop::PolyFillet>(r);
        QCOMPARE(circles.size(), size_t(6));
        for (int i = 0; i < 6; ++i)
            QVERIFY((circles[i].points[0] == POINTL{225 + 60 * i, 200}));
    }
};

// The generated main creates no application object, so these tests must not come to depend on one.
// The moc include is needed because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestPolar)
#include "test_polar.moc"
