// Zooming around a point, panning, zooming to a dragged rectangle and fitting Y to the visible X,
// on linear, logarithmic and decibel axes. The frame runs from page x 50 to 450 and y 50 to 350;
// expected limits are worked out by hand from those edges.
#include "plot/view/FitY.h"
#include "plot/view/RectangleZoom.h"
#include "plot/view/View.h"

#include <QTest>

#include <cmath>
#include <vector>

// Checks the functions that convert between page and axis values, zoom, pan and fit a View, mostly
// as Qt Test tables where a _data slot supplies rows to the slot of the same base name. The tests
// share no state: a typical one builds a View with viewOf, calls the function and compares limits
// through compareAxis, using QCOMPARE where an axis must come back exactly as it went in. Fitting
// takes three steps in order: dataRangeOf turns the X axis into a data range, widenWithVisible
// gathers Y values inside it, and fitYToVisibleX turns these into limits. The metatype
// declarations let these types serve as table columns, so they stand at global scope ahead of the
// tests.
Q_DECLARE_METATYPE(AxisScale)
Q_DECLARE_METATYPE(PagePoint)
Q_DECLARE_METATYPE(ViewAxis)

namespace {

constexpr AxisScale kLin = AxisScale::Linear;
constexpr AxisScale kLog = AxisScale::Log;
constexpr AxisScale kDb = AxisScale::Decibel;

// The default Y2 is ten times the default Y1 over the same page height, so a vertical change shows
// up in both with a factor of ten between them.
View viewOf(ViewAxis x, ViewAxis y1 = {0, 10, kLin}, ViewAxis y2 = {0, 100, kLin}) {
    return {x, y1, y2};
}

// Equal to 12 significant digits: the limits go through logarithms and powers.
bool near(double a, double b) {
    // The 1.0 in the maximum makes the tolerance absolute for small numbers: a limit expected at 0
    // may be off by 1e-12, while one near 1e9 may be off by 1e-3. A NaN on either side makes the
    // comparison false, so it counts as a mismatch.
    return std::fabs(a - b) <= 1e-12 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// A failed QVERIFY2 records the failure and returns from this helper only, so the calling test
// runs on to its next statement. If the low limit is wrong, the high one is not checked. The scale
// is not compared here; tests that care about it compare it themselves.
void compareAxis(const ViewAxis& actual, double lo, double hi) {
    QVERIFY2(near(actual.lo, lo),
             qPrintable(QString("lo %1, expected %2").arg(actual.lo, 0, 'g', 17).arg(lo)));
    QVERIFY2(near(actual.hi, hi),
             qPrintable(QString("hi %1, expected %2").arg(actual.hi, 0, 'g', 17).arg(hi)));
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which it calls first to
// fill the table for the matching slot. That slot then runs once per row, so a new case needs only
// a new row.
class TestView : public QObject {
    Q_OBJECT
  private slots:
    void pageAndValue_data() {
        QTest::addColumn<AxisScale>("scale");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("pageX");
        QTest::addColumn<double>("value");
        QTest::newRow("linear left edge") << kLin << 0.0 << 100.0 << 50.0 << 0.0;
        QTest::newRow("linear quarter") << kLin << 0.0 << 100.0 << 150.0 << 25.0;
        QTest::newRow("linear beyond the right edge") << kLin << 0.0 << 100.0 << 490.0 << 110.0;
        // The axis spans three decades over 400 page units, so a third of the width is one decade:
        // 1 becomes 10.
        QTest::newRow("log one decade in") << kLog << 1.0 << 1000.0 << 50.0 + 400.0 / 3 << 10.0;
        QTest::newRow("decibel middle") << kDb << -20.0 << 20.0 << 250.0 << 0.0;
    }
    void pageAndValue() {
        // QFETCH finds a column by the variable's name and checks its type, so both must match the
        // addColumn call in the _data slot.
        QFETCH(AxisScale, scale);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(double, pageX);
        QFETCH(double, value);
        const ViewAxis axis{lo, hi, scale};
        QVERIFY(near(valueAtPageX(axis, pageX), value));
        QVERIFY(near(pageXOf(axis, value), pageX));
        // The vertical axis runs over 300 page units from 50.
        const double pageY = 50 + (pageX - 50) * 300 / 400;
        // The same fraction of the frame must give the same value on either axis. Page x 150 is a
        // quarter of the width and maps to page y 125, a quarter of the height, so both read 25 on
        // 0 to 100.
        QVERIFY(near(valueAtPageY(axis, pageY), value));
        QVERIFY(near(pageYOf(axis, value), pageY));
    }

    void zoomAroundAPoint_data() {
        QTest::addColumn<AxisScale>("scale");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("pageX");
        QTest::addColumn<double>("magnification");
        QTest::addColumn<double>("newLo");
        QTest::addColumn<double>("newHi");
        // The value under the pointer stays put and the distances from it to both limits are
        // divided by the magnification. Here 50 is fixed and 50 either side becomes 25, giving 25
        // to 75.
        QTest::newRow("in at the centre") << kLin << 0.0 << 100.0 << 250.0 << 2.0 << 25.0 << 75.0;
        QTest::newRow("in at the left edge") << kLin << 0.0 << 100.0 << 50.0 << 2.0 << 0.0 << 50.0;
        // 25 stays under the pointer; 25 and 75 units either side shrink by 1.25.
        QTest::newRow("one wheel notch in") << kLin << 0.0 << 100.0 << 150.0 << 1.25 << 5.0 << 85.0;
        QTest::newRow("one wheel notch out") << kLin << 0.0 << 100.0 << 250.0 << 0.8 << -12.5 << 112.5;
        // The fixed point may lie outside the frame. Page x 850 is value 200; its distances of 200
        // and 100 to the limits halve, which leaves 100 to 150.
        QTest::newRow("in outside the frame")
            << kLin << 0.0 << 100.0 << 450.0 + 400.0 << 2.0 << 100.0 << 150.0;
        QTest::newRow("log by factors") << kLog << 1.0 << 10000.0 << 250.0 << 2.0 << 10.0 << 1000.0;
        QTest::newRow("log at the bottom decade") << kLog << 1.0 << 100.0 << 50.0 << 2.0 << 1.0 << 10.0;
        // On a log axis the distances are taken in exponents. The centre is 10^2 with one decade
        // either side; dividing by 0.5 makes that two, so the limits become 10^0 and 10^4.
        QTest::newRow("log out") << kLog << 10.0 << 1000.0 << 250.0 << 0.5 << 1.0 << 10000.0;
        // Decibel limits are already logarithmic, so they are scaled like plain numbers and may be
        // negative.
        QTest::newRow("decibels linearly") << kDb << -20.0 << 20.0 << 250.0 << 2.0 << -10.0 << 10.0;
    }
    void zoomAroundAPoint() {
        QFETCH(AxisScale, scale);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(double, pageX);
        QFETCH(double, magnification);
        QFETCH(double, newLo);
        QFETCH(double, newHi);
        const View before = viewOf({lo, hi, scale});
        const View after = zoomAround(before, {pageX, 200}, magnification, ZoomAxes::XOnly);
        compareAxis(after.x, newLo, newHi);
        QCOMPARE(after.x.scale, scale);
        // Exact comparison on purpose: with XOnly the vertical axes must be passed through, not
        // recomputed to nearly the same numbers.
        QCOMPARE(after.y1, before.y1);
        QCOMPARE(after.y2, before.y2);
        // The inverse magnification comes back.
        compareAxis(zoomAround(after, {pageX, 200}, 1 / magnification, ZoomAxes::XOnly).x, lo, hi);
    }

    void zoomChoosesItsAxes() {
        const View before = viewOf({0, 100, kLin}, {0, 10, kLin}, {0, 100, kLin});
        // A third of the way up the frame: y1 3.333, y2 33.33 stay.
        const PagePoint point{250, 150};
        const View both = zoomAround(before, point, 2);
        // Page x 250 is the middle of the width, so X keeps 50 and halves the 50 either side.
        compareAxis(both.x, 25, 75);
        compareAxis(both.y1, 10.0 / 3 - 10.0 / 6, 10.0 / 3 + 20.0 / 6);
        compareAxis(both.y2, 100.0 / 3 - 100.0 / 6, 100.0 / 3 + 200.0 / 6);
        const View yOnly = zoomAround(before, point, 2, ZoomAxes::YOnly);
        QCOMPARE(yOnly.x, before.x);
        QCOMPARE(yOnly.y1, both.y1);
        QCOMPARE(yOnly.y2, both.y2);
        const View xOnly = zoomAround(before, point, 2, ZoomAxes::XOnly);
        QCOMPARE(xOnly.x, both.x);
        QCOMPARE(xOnly.y1, before.y1);
        QCOMPARE(xOnly.y2, before.y2);
    }

    void zoomThatCannotBeShownKeepsTheAxis_data() {
        QTest::addColumn<AxisScale>("scale");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("magnification");
        // The new range would be 1e-4 wide around 1e9, where neighbouring doubles are about 1e-7
        // apart. The zoom is refused while some doubles are still left between the limits.
        QTest::newRow("in past the digits of the numbers") << kLin << 1.0e9 << 1.0e9 + 1.0e-2 << 100.0;
        QTest::newRow("out past the largest limit") << kLin << -1.0e36 << 1.0e36 << 1.0e-2;
        // The exponents run from -30 to 0, centred on -15. Dividing the half width of 15 by 0.01
        // gives 1500, so the limits would be 10^-1515 and 10^1485, neither of which a double can
        // hold.
        QTest::newRow("log out below the smallest limit") << kLog << 1.0e-30 << 1.0 << 1.0e-2;
        // Magnifications that are zero, negative, infinite or NaN leave the view as it was instead
        // of producing limits from them.
        QTest::newRow("no magnification") << kLin << 0.0 << 1.0 << 0.0;
        QTest::newRow("negative magnification") << kLin << 0.0 << 1.0 << -2.0;
        QTest::newRow("magnification not a number") << kLin << 0.0 << 1.0 << std::nan("");
        QTest::newRow("infinite magnification") << kLin << 0.0 << 1.0 << HUGE_VAL;
    }
    void zoomThatCannotBeShownKeepsTheAxis() {
        QFETCH(AxisScale, scale);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(double, magnification);
        const View before = viewOf({lo, hi, scale});
        // The whole View is compared exactly, so a refused zoom must return the old limits
        // untouched.
        QCOMPARE(zoomAround(before, {250, 200}, magnification, ZoomAxes::XOnly), before);
    }

    void zoomingInAgainAndAgainStopsAtAShowableRange() {
        View view = viewOf({1.766e9, 1.766e9 + 86400, kLin});
        // 1.25^400 is about 10^38, far more than the digits of a double can resolve around
        // 1.766e9. Unless zooming stops on its own, the limits collapse onto one number. The
        // default Y1, zoomed around its middle, has to stop as well.
        for (int i = 0; i < 400; ++i)
            view = zoomAround(view, {250, 200}, 1.25);
        QVERIFY(view.x.hi > view.x.lo);
        QVERIFY(isShowable(view.x.lo, view.x.hi, kLin));
        QVERIFY(isShowable(view.y1.lo, view.y1.hi, kLin));
    }

    void panFollowsThePointer_data() {
        QTest::addColumn<AxisScale>("scale");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("newLo");
        QTest::addColumn<double>("newHi");
        // The limits move against the drag so that the content moves with it: 40 of 400 page units
        // is a tenth of the range, and 0 to 100 becomes -10 to 90.
        QTest::newRow("right by a tenth") << kLin << 0.0 << 100.0 << 40.0 << -10.0 << 90.0;
        QTest::newRow("left by half") << kLin << 0.0 << 100.0 << -200.0 << 50.0 << 150.0;
        // A third of the width is one of the three decades, so both limits are divided by 10.
        QTest::newRow("log by a decade") << kLog << 1.0 << 1000.0 << 400.0 / 3 << 0.1 << 100.0;
        QTest::newRow("decibels") << kDb << -20.0 << 20.0 << 40.0 << -24.0 << 16.0;
    }
    void panFollowsThePointer() {
        QFETCH(AxisScale, scale);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(double, dx);
        QFETCH(double, newLo);
        QFETCH(double, newHi);
        const View before = viewOf({lo, hi, scale});
        const View after = pan(before, dx, 0);
        compareAxis(after.x, newLo, newHi);
        QCOMPARE(after.y1, before.y1);
        // The value that was under page x 250 is now under 250 + dx.
        QVERIFY(near(valueAtPageX(after.x, 250 + dx), valueAtPageX(before.x, 250)));
    }

    void panMovesBothVerticalAxes() {
        // 30 of 300 page units is a tenth of each vertical range, so Y1 drops by 1 and Y2 by 10.
        // Page y grows upwards, like the values.
        const View after = pan(viewOf({0, 100, kLin}, {0, 10, kLin}, {0, 100, kLin}), 0, 30);
        compareAxis(after.x, 0, 100);
        compareAxis(after.y1, -1, 9);
        compareAxis(after.y2, -10, 90);
    }

    void rectangleZoom_data() {
        QTest::addColumn<PagePoint>("from");
        QTest::addColumn<PagePoint>("to");
        QTest::addColumn<double>("widthPixels");
        QTest::addColumn<double>("heightPixels");
        QTest::addColumn<bool>("zooms");
        QTest::addColumn<double>("xLo");
        QTest::addColumn<double>("xHi");
        QTest::addColumn<double>("y1Lo");
        QTest::addColumn<double>("y1Hi");
        // X 0..100 over page 50..450, Y1 0..10 over page 50..350.
        const PagePoint a{150, 110};
        const PagePoint b{250, 170};
        // Page x 150 and 250 are 25 and 50 on X; page y 110 and 170 lie 60 and 120 units above the
        // bottom edge, which is 2 and 4 on Y1.
        QTest::newRow("a rectangle") << a << b << 200.0 << 120.0 << true << 25.0 << 50.0 << 2.0 << 4.0;
        QTest::newRow("dragged the other way")
            << b << a << -200.0 << -120.0 << true << 25.0 << 50.0 << 2.0 << 4.0;
        QTest::newRow("a click") << a << a << 0.0 << 0.0 << false << 0.0 << 100.0 << 0.0 << 10.0;
        // Page points give the limits, while the pixel sizes decide whether the gesture counts as
        // a drag. Only their magnitude matters, so either sign may be passed. 3 pixels in both
        // directions is still a click and yields no view.
        QTest::newRow("a jitter of 3 pixels")
            << a << PagePoint{151.5, 111.5} << 3.0 << -3.0 << false << 0.0 << 100.0 << 0.0 << 10.0;
        // The sides are judged separately: 4 pixels across is enough to zoom X, while a height of
        // 0 leaves Y alone. X ends at (152 - 50) / 400 of 100, which is 25.5.
        QTest::newRow("4 pixels is a drag")
            << a << PagePoint{152, 110} << 4.0 << 0.0 << true << 25.0 << 25.5 << 0.0 << 10.0;
        QTest::newRow("flat: X only")
            << a << PagePoint{250, 111} << 200.0 << 2.0 << true << 25.0 << 50.0 << 0.0 << 10.0;
        QTest::newRow("thin: Y only")
            << a << PagePoint{151, 170} << 2.0 << 120.0 << true << 0.0 << 100.0 << 2.0 << 4.0;
        // Corners outside the frame are not clamped, so this drag zooms out: page x 0 reads -12.5
        // and page y 650 reads 20.
        QTest::newRow("out past the frame") << PagePoint{0, 50} << PagePoint{450, 50 + 600} << 900.0 << 1200.0
                                            << true << -12.5 << 100.0 << 0.0 << 20.0;
    }
    void rectangleZoom() {
        QFETCH(PagePoint, from);
        QFETCH(PagePoint, to);
        QFETCH(double, widthPixels);
        QFETCH(double, heightPixels);
        QFETCH(bool, zooms);
        QFETCH(double, xLo);
        QFETCH(double, xHi);
        QFETCH(double, y1Lo);
        QFETCH(double, y1Hi);
        const View before = viewOf({0, 100, kLin}, {0, 10, kLin}, {0, 100, kLin});
        const auto after = zoomToRectangle(before, {from, to, widthPixels, heightPixels});
        QCOMPARE(after.has_value(), zooms);
        // There is no view to look into for a click, so the limits in those rows are not compared.
        if (!zooms) return;
        compareAxis(after->x, xLo, xHi);
        compareAxis(after->y1, y1Lo, y1Hi);
        compareAxis(after->y2, y1Lo * 10, y1Hi * 10);
    }

    void rectangleOnLogAxesZoomsInTheirScale() {
        const View before = viewOf({1, 1000, kLog}, {1, 1000000, kLog});
        // X has three decades over 400 units, so a third of the width is 10. Y1 has six over 300,
        // or 50 units a decade, so page y 100 and 200 are 10 and 1000.
        const auto after = zoomToRectangle(before, {{50 + 400.0 / 3, 100}, {450, 200}, 100, 100});
        QVERIFY(after.has_value());
        compareAxis(after->x, 10, 1000);
        compareAxis(after->y1, 10, 1000);
    }

    void fitsYToTheVisiblePoints() {
        // Y1: a peak of 50 at x 5 and values from -2 to 8 between x 1 and 3; Y2: 100 to 300.
        const std::vector<float> x{0, 1, 2, 3, 5};
        const std::vector<float> y{-40, -2, 8, 3, 50};
        const std::vector<std::int32_t> filterFlags{0, 0, 0, 1, 0};
        const View before = viewOf({1, 3, kLin}, {-50, 60, kLin}, {0, 1000, kLin});
        // A default ValueRange holds no values yet; widenWithVisible only extends it, so a fresh
        // one is used for each vertical axis.
        ValueRange y1;
        // The visible range includes its ends: the -2 that sets the bottom sits exactly at x 1.
        // The -40 at x 0 and the 50 at x 5 fall outside. The empty braces mean that no point is
        // filtered.
        widenWithVisible(y1, {x, y, {}, 0, 0}, dataRangeOf(before.x));
        ValueRange y2;
        widenWithVisible(y2, {x, std::vector<float>{0, 100, 300, 900, 0}, filterFlags, 0, 0},
                         dataRangeOf(before.x));
        const View fit = fitYToVisibleX(before, y1, y2);
        QCOMPARE(fit.x, before.x);
        // A twentieth of the range is left free either side.
        compareAxis(fit.y1, -2.5, 8.5);
        // The filtered point at x 3 (900) is left out.
        compareAxis(fit.y2, 90, 310);
    }

    void fitYOffsetsAndAxisKinds_data() {
        QTest::addColumn<AxisScale>("scale");
        QTest::addColumn<double>("yOffset");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        // Visible Y values -1, 10, 100 (x 1..3 of the points below), plus the offset, and a
        // twentieth of their range either side: of its logarithm on a log axis, of decibels on a
        // decibel one.
        QTest::newRow("linear") << kLin << 0.0 << -6.05 << 105.05;
        QTest::newRow("linear with an offset") << kLin << 5.0 << -1.05 << 110.05;
        // The -1 has no logarithm and is skipped, leaving 10 to 100. The exponents 1 to 2 get 0.05
        // either side.
        QTest::newRow("log from the smallest positive value")
            << kLog << 0.0 << std::pow(10.0, 0.95) << std::pow(10.0, 2.05);
        // Values are converted with 10 log10, so 10 and 100 are 10 and 20 dB, with a margin of 0.5
        // dB.
        QTest::newRow("decibels") << kDb << 0.0 << 9.5 << 20.5;
    }
    void fitYOffsetsAndAxisKinds() {
        QFETCH(AxisScale, scale);
        QFETCH(double, yOffset);
        QFETCH(double, lo);
        QFETCH(double, hi);
        const std::vector<float> x{0, 1, 2, 3, 4};
        const std::vector<float> y{-1000, -1, 10, 100, 1000};
        const View before = viewOf({1, 3, kLin}, {1, 2, scale});
        ValueRange values;
        widenWithVisible(values, {x, y, {}, 0, yOffset}, dataRangeOf(before.x));
        // The empty range passed for Y2 means it has nothing to fit.
        compareAxis(fitYToVisibleX(before, values, {}).y1, lo, hi);
    }

    void fitYEdges_data() {
        QTest::addColumn<AxisScale>("scale");
        QTest::addColumn<std::vector<float>>("visibleY");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        // The axis starts at 1 .. 2.
        QTest::newRow("no visible point keeps the limits") << kLin << std::vector<float>{} << 1.0 << 2.0;
        QTest::newRow("nothing positive on a log axis") << kLog << std::vector<float>{-3, 0} << 1.0 << 2.0;
        // Equal values have no range to take a twentieth of, so a tenth of the value is used
        // instead: 40 gives 4 either side. At zero that would be nothing too, hence 1 either side.
        // On a log axis it is a tenth of a decade.
        QTest::newRow("a flat curve in the middle") << kLin << std::vector<float>{40, 40} << 36.0 << 44.0;
        QTest::newRow("a flat curve at zero") << kLin << std::vector<float>{0} << -1.0 << 1.0;
        QTest::newRow("a flat curve on a log axis")
            << kLog << std::vector<float>{100} << std::pow(10.0, 1.9) << std::pow(10.0, 2.1);
    }
    void fitYEdges() {
        QFETCH(AxisScale, scale);
        QFETCH(std::vector<float>, visibleY);
        QFETCH(double, lo);
        QFETCH(double, hi);
        // The points share x 5, in the middle of the visible range, so visibility plays no part
        // and only the Y values decide the result.
        const std::vector<float> x(visibleY.size(), 5.0f);
        const View before = viewOf({0, 10, kLin}, {1, 2, scale});
        ValueRange values;
        widenWithVisible(values, {x, visibleY, {}, 0, 0}, dataRangeOf(before.x));
        compareAxis(fitYToVisibleX(before, values, {}).y1, lo, hi);
    }

    void aFittedRightAxisIsNumberedRoundAtTheLeftLines_data() {
        QTest::addColumn<ViewAxis>("left");
        QTest::addColumn<ViewAxis>("fitted");
        QTest::addColumn<ViewAxis>("rounded");
        // Left lines every 0.1 from 1.6: the right numbers 0.20, 0.25 ... at them.
        QTest::newRow("widened to a round step")
            << ViewAxis{1.56, 2.44, kLin} << ViewAxis{0.185, 0.515, kLin} << ViewAxis{0.18, 0.62, kLin};
        QTest::newRow("round already")
            << ViewAxis{0, 10, kLin} << ViewAxis{0, 50, kLin} << ViewAxis{0, 50, kLin};
        // Ten steps of 1 would cover the span of 9.9, but the low end rounds down to 0 and the top
        // would then be 10, short of 10.4. Steps of 2 give 0 to 20.
        QTest::newRow("a number rounded down needs the next step")
            << ViewAxis{0, 10, kLin} << ViewAxis{0.5, 10.4, kLin} << ViewAxis{0, 20, kLin};
        // Left lines at 1 .. 10, half a step above the edge: 9.5 .. 19.5 misses 20, so steps of 2.
        QTest::newRow("the first line above the edge")
            << ViewAxis{0.5, 10.5, kLin} << ViewAxis{10, 20, kLin} << ViewAxis{9, 29, kLin};
    }
    void aFittedRightAxisIsNumberedRoundAtTheLeftLines() {
        QFETCH(ViewAxis, left);
        QFETCH(ViewAxis, fitted);
        QFETCH(ViewAxis, rounded);
        const ViewAxis shown = roundedAtLeftLines(fitted, left, SeriesPrecision::Double);
        compareAxis(shown, rounded.lo, rounded.hi);
    }

    void decibelXRangeIsReadBackInDataUnits() {
        // Decibel limits are converted back with 10^(dB / 10), so 20 dB is 100, not 10. Visible
        // points are selected by their raw x values, so the range must be in the same units.
        const ValueRange range = dataRangeOf({0, 20, kDb});
        QVERIFY(near(range.lo, 1));
        QVERIFY(near(range.hi, 100));
    }
};

// Runs the tests without creating an application object, as none of them needs an event loop. The
// moc include that follows is required because a Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestView)
#include "test_view.moc"
