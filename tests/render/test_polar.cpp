// Polar plots: the mapping of both forms, and the circles, labels, radials, caption and title.
#include "plot/render/makemetafile.h"
#include "render_fixture.h"

#include <QTest>

#include <cstring>

using namespace render_test;

namespace {

// Radius axis 0..10 step 2, so the polar scale is 17.5 page units per unit.
std::unique_ptr<PlotState> polarState(int form = IDM_POLAR_CCW) {
    // A polar plot is chosen through ylog, in the place of a linear or logarithmic Y axis. X then
    // holds the angle and the Y1 axis the radius.
    auto s = linearState();
    s->ylog = form;
    return s;
}

// The tests index the result in drawing order: circle numbers first, then the caption, then the
// title.
std::vector<gpiop::CharStringAt> textsOf(const Recording& r) {
    return opsOf<gpiop::CharStringAt>(r);
}

} // namespace

class TestPolar : public QObject {
    Q_OBJECT
  private slots:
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
        // The outer radius is 10 * 17.5 = 175 and 175 * 0.7071 = 123.7, which is added to the
        // centre (225, 200) and cut to (348, 323).
        QTest::newRow("ccw 45 deg") << ccw << 360.f << 45.f << 10.f << 348 << 323;
        QTest::newRow("ccw 90 deg") << ccw << 360.f << 90.f << 5.f << 224 << 287;
        QTest::newRow("ccw 30 deg") << ccw << 360.f << 30.f << 10.f << 376 << 287;
        // The clockwise form starts at the top instead of the right, so angle 0 raises Y by 5 *
        // 17.5 = 87.5 and leaves X at the centre.
        QTest::newRow("cw 0 deg") << cw << 360.f << 0.f << 5.f << 225 << 287;
        QTest::newRow("cw 90 deg") << cw << 360.f << 90.f << 5.f << 312 << 199;
        // Sine and cosine change places against the other form: X gets 175 * 0.5 = 87.5 and Y gets
        // 175 * 0.866 = 151.6.
        QTest::newRow("cw 30 deg") << cw << 360.f << 30.f << 10.f << 312 << 351;
        // At the minimum the radius is zero, so the angle no longer matters and the point is the
        // centre itself.
        QTest::newRow("ccw at the minimum") << ccw << 360.f << 123.f << 0.f << 225 << 200;
        QTest::newRow("cw at the minimum") << cw << 360.f << 77.f << 0.f << 225 << 200;
        // A value below the minimum gives a negative radius, which is neither clipped nor dropped:
        // 225 - 87.5 = 137.5, cut to 137.
        QTest::newRow("below the minimum, opposite side") << ccw << 360.f << 0.f << -5.f << 137 << 200;
        // x_full_polar says how many X units make a full turn, so 100 of 400 must land exactly
        // where 90 of 360 does.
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
        s->markers_on = IDM_MARKERS_ON;
        addSet(*s, {x}, {y});
        const auto markers = opsOf<gpiop::PolyMarker>(makemetafile(*s));
        QCOMPARE(markers.size(), size_t(1));
        QCOMPARE(markers[0].points[0].x, pageX);
        QCOMPARE(markers[0].points[0].y, pageY);
        // Plotting replaces the Cartesian factor of 30 in the state with the polar one.
        QCOMPARE(s->yscale, 17.5f);
    }

    void aCurveIsNotClosed() {
        auto s = polarState();
        addSet(*s, {0, 120, 240}, {5, 5, 5});
        const auto lines = opsOf<gpiop::PolyLine>(makemetafile(*s));
        QCOMPARE(lines.size(), size_t(1));
        // A closed curve would need a fourth point that repeats the first.
        QCOMPARE(lines[0].points.size(), size_t(3));
    }

    void circlesRadialsAndTheirNumbers() {
        auto s = polarState();
        // Set only to show that it is not drawn: the count of four texts further down leaves no
        // room for it.
        std::strcpy(s->label[0], "X caption");
        std::strcpy(s->label[1], "Radius");
        std::strcpy(s->label[2], "Polar");
        addSet(*s, {0, 90}, {5, 5});
        const Recording r = makemetafile(*s);

        const auto circles = opsOf<gpiop::PolyFillet>(r);
        // One circle per grid step from 0 to 10 in steps of 2, both ends included. Circle 0 has
        // radius zero but is recorded all the same.
        QCOMPARE(circles.size(), size_t(6));
        for (int i = 0; i < 6; ++i) {
            // 24 steps of 15 degrees, plus a last point that comes back round to the start.
            QCOMPARE(circles[i].points.size(), size_t(25));
            QVERIFY((circles[i].from == circles[i].points[0]));
            // One grid step is 2 * 17.5 = 35 units.
            QVERIFY((circles[i].points[0] == POINTL{225 + 35 * i, 200}));
            QCOMPARE(circles[i].attrs.color, int(CLR_NEUTRAL));
            QCOMPARE(circles[i].attrs.lineType, int(LINETYPE_ALTERNATE));
            QCOMPARE(circles[i].attrs.lineWidth, LINEWIDTH_NORMAL);
        }
        // Entry k lies at k * 15 degrees, so the entries checked are the quarter turns. The last
        // two are one unit off the exact positions, because the single-precision angle falls
        // slightly to one side and the coordinates are truncated; the end point (399, 199)
        // therefore does not equal the start (400, 200).
        const std::vector<POINTL>& outer = circles[5].points;
        QVERIFY((outer[6] == POINTL{225, 375}));
        QVERIFY((outer[12] == POINTL{50, 200}));
        QVERIFY((outer[18] == POINTL{224, 25}));
        QVERIFY((outer[24] == POINTL{399, 199}));

        const auto radials = opsOf<gpiop::PolyLineDisjoint>(r);
        QCOMPARE(radials.size(), size_t(1));
        // 24 separate lines, each a pair of points from the centre to the outer circle, one every
        // 15 degrees.
        QCOMPARE(radials[0].points.size(), size_t(48));
        for (size_t i = 0; i < 48; i += 2)
            QVERIFY((radials[0].points[i] == POINTL{225, 200}));
        QVERIFY((radials[0].points[1] == POINTL{400, 200}));
        // Rim points have odd indices: entry 2k + 1 is at k * 15 degrees, so 13 is k = 6.
        QVERIFY((radials[0].points[13] == POINTL{225, 375})); // 90 degrees
        QVERIFY((radials[0].points[47] == POINTL{394, 154})); // 345 degrees

        // Circles 0 and 5 numbered below the axis; the caption under the axis, the title at the bottom.
        const auto texts = textsOf(r);
        QCOMPARE(texts.size(), size_t(4));
        QCOMPARE(texts[0].text, std::string("0"));
        QVERIFY((texts[0].at == POINTL{223, 195}));
        QCOMPARE(texts[1].text, std::string("10"));
        QVERIFY((texts[1].at == POINTL{397, 195}));
        // In 16.16 fixed point 436906 is about 6.67, so the width is a fraction that MAKEFIXED(6,
        // 0) could not express.
        QVERIFY((texts[0].attrs.charBox == SIZEF{436906, MAKEFIXED(6, 0)}));
        QCOMPARE(texts[2].text, std::string("Radius"));
        QVERIFY((texts[2].at == POINTL{300, 189})); // ((225 + 394) - 6 * 3) / 2
        QVERIFY((texts[2].attrs.charBox == SIZEF{436906, MAKEFIXED(6, 0)}));
        QCOMPARE(texts[3].text, std::string("Polar"));
        // (450 - 5 * 8) / 2 = 205, centred on X 225 like the circles.
        QVERIFY((texts[3].at == POINTL{205, 4}));
        QVERIFY((texts[3].attrs.charBox == SIZEF{MAKEFIXED(16, 0), MAKEFIXED(17, 0)}));
        for (const auto& t : texts) {
            QCOMPARE(t.attrs.color, int(CLR_NEUTRAL));
            QCOMPARE(t.attrs.charMode, int(CM_MODE3));
            // A horizontal baseline. It is checked for every text so that an angle left over from
            // other drawing would be noticed.
            QVERIFY((t.attrs.charAngle == GRADIENTL{1, 0}));
        }
        // No frame and no Cartesian captions.
        QVERIFY(opsOf<gpiop::Box>(r).empty());
        QVERIFY(circles[0].attrs.charSet == 1);
    }

    // The caption and title are centred by the characters they show, in UTF-8 as in code page 850.
    void captionAndTitleCentreByCharacters() {
        // The same two words, first in UTF-8 and then as code page 850 bytes. In UTF-8 the umlaut
        // takes two bytes, so centring by bytes would move the caption from 302 to 300 and the
        // title from 209 to 205. An octal escape ends after three digits, whereas a hexadecimal
        // one would also swallow the letters b and e of the second word.
        const char* forms[][2] = {{"L\u00E4nge", "\u00DCber"}, {"L\204nge", "\232ber"}};
        for (const auto& form : forms) {
            auto s = polarState();
            std::strcpy(s->label[1], form[0]);
            std::strcpy(s->label[2], form[1]);
            // Without circle numbers the caption and the title are the only texts, at index 0 and
            // 1.
            s->labl_cnvt = IDM_LABEL_NONE;
            addSet(*s, {0, 90}, {5, 5});
            const auto texts = textsOf(makemetafile(*s));
            QCOMPARE(texts.size(), size_t(2));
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
        // The label format affects only the numbers; the circles are drawn either way.
        QCOMPARE(opsOf<gpiop::PolyFillet>(r).size(), size_t(6));
        QVERIFY(textsOf(r).empty());
    }

    void withoutAnyLeftPointTheCirclesKeepTheCartesianScale() {
        auto s = polarState();
        // The Y2 scale is put in use so that the set is left out because the plot is polar, not
        // because its scale is missing.
        s->rt_axis = 1;
        s->ygrid1 = 1;
        addSet(*s, {0, 90}, {5, 5}, 1); // a right-axis set draws nothing in a polar plot
        const Recording r = makemetafile(*s);
        QVERIFY(opsOf<gpiop::PolyMarker>(r).empty());
        const auto circles = opsOf<gpiop::PolyFillet>(r);
        QCOMPARE(circles.size(), size_t(6));
        // The step is 2 * 30 = 60 units instead of 35, since the polar factor replaces the
        // Cartesian one only when a Y1 point is plotted. The outermost circle starts at X 525.
        for (int i = 0; i < 6; ++i)
            QVERIFY((circles[i].points[0] == POINTL{225 + 60 * i, 200}));
    }
};

QTEST_APPLESS_MAIN(TestPolar)
#include "test_polar.moc"
