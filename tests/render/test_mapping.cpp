// Where data land on the page for every Cartesian axis kind, the scale factors set on entry, the
// text and marker set-up, and the frame; asserted on the recorded picture.
#include "plot/render/makemetafile.h"
#include "plot/render/mapping.h"
#include "render_fixture.h"

#include <QTest>

using namespace render_test;

namespace {

// The page point of the single marked point of a one-point plot.
POINTL placedPoint(PlotState& s, float x, float y, int axis = 0) {
    // Adds its set to the state for good, so a caller that wants a second point must first reset
    // nsets, or two sets would be drawn.
    addSet(s, {x}, {y}, axis);
    s.markers_on = IDM_MARKERS_ON;
    const auto markers = opsOf<gpiop::PolyMarker>(makemetafile(s));
    // Anything but one operation with one point gives a position far off the page. The caller's
    // comparison then fails instead of reading a missing element; small negative values would not
    // do, since real points can be negative.
    if (markers.size() != 1 || markers[0].points.size() != 1) return {-99999, -99999};
    return markers[0].points[0];
}

} // namespace

// The expected positions are written out as page units rather than computed with the mapping's own
// formulas, so a change to the mapping cannot change both sides at once.
class TestMapping : public QObject {
    Q_OBJECT
  private slots:
    void cartesianPoints_data() {
        QTest::addColumn<int>("xlog");
        QTest::addColumn<float>("xmin");
        QTest::addColumn<float>("xmax");
        QTest::addColumn<int>("ylog");
        QTest::addColumn<float>("ymin");
        QTest::addColumn<float>("ymax");
        QTest::addColumn<float>("xOffset");
        QTest::addColumn<float>("yOffset");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<int>("pageX");
        QTest::addColumn<int>("pageY");
        const int lin = IDM_X_LINEAR, ylin = IDM_Y_LINEAR;
        // Worked examples of the mapping rules; xscale 4 and yscale 30 on the default axes.
        QTest::newRow("linear lower corner")
            << lin << 0.f << 100.f << ylin << 0.f << 10.f << 0.f << 0.f << 0.f << 0.f << 50 << 50;
        // 50 + 100 * 4 = 450 and 50 + 10 * 30 = 350, the upper right corner of the frame.
        QTest::newRow("linear upper corner")
            << lin << 0.f << 100.f << ylin << 0.f << 10.f << 0.f << 0.f << 100.f << 10.f << 450 << 350;
        // 25.1 * 4 = 100.4 gives X 150, and 3.33 * 30 = 99.9 gives Y 149, where rounding would
        // give 150.
        QTest::newRow("truncated, not rounded")
            << lin << 0.f << 100.f << ylin << 0.f << 10.f << 0.f << 0.f << 25.1f << 3.33f << 150 << 149;
        // -5 + 5 and -2 + 2 are both zero, so the point lands on the lower left corner.
        QTest::newRow("offsets added first")
            << lin << 0.f << 100.f << ylin << 0.f << 10.f << 5.f << 2.f << -5.f << -2.f << 50 << 50;
        // Both coordinates come to 50 - 50.7 = -0.7, which becomes 0. Rounding down would give -1.
        QTest::newRow("truncated toward zero")
            << lin << 0.f << 100.f << ylin << 0.f << 10.f << 0.f << 0.f << -12.675f << -1.69f << 0 << 0;
        // The mapping does not clip: 50 + 150 * 4 = 650 and 50 - 5 * 30 = -100 are kept as they
        // are.
        QTest::newRow("outside the range, outside the frame")
            << lin << 0.f << 100.f << ylin << 0.f << 10.f << 0.f << 0.f << 150.f << -5.f << 650 << -100;
        // The range 1 to 1000 spans three decades over 400 units, so 10 lies one third along: 50 +
        // 133.3, cut to 183.
        QTest::newRow("logarithmic X") << int(IDM_X_LOG) << 1.f << 1000.f << ylin << 0.f << 10.f << 0.f << 0.f
                                       << 10.f << 0.f << 183 << 50;
        // The axis limits are in decibels but the data are not. The value 50 is 10 * log10(50) =
        // 16.99 dB, and at 400 / 40 = 10 units per decibel that gives 50 + 169.9, cut to 219.
        QTest::newRow("decibel X") << int(IDM_X_DB) << 0.f << 40.f << ylin << 0.f << 10.f << 0.f << 0.f
                                   << 50.f << 0.f << 219 << 50;
        QTest::newRow("logarithmic Y") << lin << 0.f << 100.f << int(IDM_Y_LOG) << 1.f << 100.f << 0.f << 0.f
                                       << 0.f << 10.f << 50 << 200;
        // 100 is 20 dB, half of the 40 dB range, so the point sits halfway up the 300 units: 50 +
        // 150.
        QTest::newRow("decibel Y") << lin << 0.f << 100.f << int(IDM_Y_DB) << 0.f << 40.f << 0.f << 0.f << 0.f
                                   << 100.f << 50 << 200;
        // 1 + 9 = 10 lands where 10 does without an offset. Adding the offset after the logarithm
        // would give another place.
        QTest::newRow("offset before the logarithm") << int(IDM_X_LOG) << 1.f << 1000.f << ylin << 0.f << 10.f
                                                     << 9.f << 0.f << 1.f << 0.f << 183 << 50;
    }
    void cartesianPoints() {
        QFETCH(int, xlog);
        QFETCH(float, xmin);
        QFETCH(float, xmax);
        QFETCH(int, ylog);
        QFETCH(float, ymin);
        QFETCH(float, ymax);
        QFETCH(float, xOffset);
        QFETCH(float, yOffset);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(int, pageX);
        QFETCH(int, pageY);
        auto s = linearState();
        s->xlog = xlog;
        s->xmin = xmin;
        s->xmax = xmax;
        s->ylog = ylog;
        s->ymin = ymin;
        s->ymax = ymax;
        s->x_offset = xOffset;
        s->y_offset = yOffset;
        const POINTL p = placedPoint(*s, x, y);
        QCOMPARE(p.x, pageX);
        QCOMPARE(p.y, pageY);
    }

    void rightAxisDataMeetTheirNumbers() {
        // One Y2 step covers one Y1 step: yscale1 = 30 * 2 / 50 = 1.2, so 100 lands on the third line.
        auto s = linearState();
        s->rt_axis = 1;
        s->ymin1 = 0;
        s->ygrid1 = 50;
        const POINTL p = placedPoint(*s, 0, 100, 1);
        // 50 + 100 * 1.2 = 170, the height of the Y1 value 4, which is two grid steps of 2 above
        // the minimum.
        QCOMPARE(p.y, 170);
        QCOMPARE(s->yscale1, 1.2f);
        s->y_offset1 = -100; // the Y2 offset moves only Y2 data
        // Drops the first set so that placedPoint again finds a single marker.
        s->nsets = 0;
        QCOMPARE(placedPoint(*s, 0, 100, 1).y, 50);
    }

    void scaleFactorsAndCentre() {
        auto s = linearState();
        s->xscale = s->yscale = -1; // recomputed on every call
        makemetafile(*s);
        // 400 units over a range of 100, and 300 units over a range of 10.
        QCOMPARE(s->xscale, 4.0f);
        QCOMPARE(s->yscale, 30.0f);
        auto statics = std::make_unique<RendererStatics>();
        // makemetafile has just stored the right values, so they are spoiled again to show that
        // setScaleFactors computes them itself.
        s->xscale = s->yscale = -1;
        setScaleFactors(*s, *statics);
        QCOMPARE(s->xscale, 4.0f);
        QCOMPARE(s->yscale, 30.0f);
        // The centre of polar plots. Its height is the middle of the frame, but X 225 is not: the
        // frame runs from 50 to 450 and has its middle at 250.
        QVERIFY((statics->centre == POINTL{225, 200}));
        s->xlog = IDM_X_LOG;
        s->xmin = 1;
        s->xmax = 1000;
        setScaleFactors(*s, *statics);
        // Counted in decades: 1 to 1000 is three.
        QCOMPARE(statics->log_xscale, 3.0f);
    }

    void theRecordingOpensWithThePlotFont() {
        auto s = linearState();
        addSet(*s, {10, 20}, {1, 2});
        const Recording r = makemetafile(*s);
        QCOMPARE(r.page.cx, 500);
        QCOMPARE(r.page.cy, 375);
        QCOMPARE(r.fonts.size(), size_t(1));
        QCOMPARE(r.fonts[0].lcid, 1);
        QCOMPARE(std::string(r.fonts[0].attrs.szFacename), std::string("Helvetica"));
        QCOMPARE(r.fonts[0].attrs.usCodePage, std::uint16_t(850));
        QCOMPARE(r.fonts[0].attrs.fsFontUse, std::uint16_t(FATTR_FONTUSE_OUTLINE));
        QCOMPARE(r.fonts[0].attrs.usRecordLength, std::uint16_t(56));
        // Every operation draws with the plot font, left-to-right text and 9 x 9 markers from it.
        for (const GpiOp& op : r.ops) {
            // The attributes are those in force when the operation was recorded, so anything drawn
            // before the font and marker set-up would show up here.
            const GpiAttrs& a = attrsOf(op);
            QCOMPARE(a.charSet, 1);
            QCOMPARE(a.markerSet, 1);
            QCOMPARE(a.charDirection, int(CHDIRN_LEFTRIGHT));
            QVERIFY((a.markerBox == SIZEF{MAKEFIXED(9, 0), MAKEFIXED(9, 0)}));
        }
    }

    void theFrameIsASolidBlackOutline() {
        auto s = linearState();
        addSet(*s, {10, 20}, {1, 2});
        const auto boxes = opsOf<gpiop::Box>(makemetafile(*s));
        QCOMPARE(boxes.size(), size_t(1));
        const gpiop::Box& frame = boxes[0];
        // The box runs between the points where the lower and upper ends of both axes are mapped,
        // so data at the limits lie on the frame.
        QVERIFY((frame.from == POINTL{50, 50}));
        QVERIFY((frame.corner == POINTL{450, 350}));
        QCOMPARE(frame.control, int(DRO_OUTLINE));
        QCOMPARE(frame.hRound, 0);
        QCOMPARE(frame.vRound, 0);
        // The set in this plot uses the automatic colour, line type and thick width, so these
        // values show that the frame has attributes of its own.
        QCOMPARE(frame.attrs.color, int(CLR_BLACK));
        QCOMPARE(frame.attrs.lineType, int(LINETYPE_SOLID));
        QCOMPARE(frame.attrs.lineWidth, LINEWIDTH_NORMAL);
    }
};

QTEST_APPLESS_MAIN(TestMapping)
#include "test_mapping.moc"
