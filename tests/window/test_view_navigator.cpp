// Zoom and pan in the plot window without a window: gestures become steps of the history, the view
// shown is written into the plot state as limits and zoomed grid steps, and going back to the start
// puts the picture's own scale back exactly.
#include "WindowFakes.h"

#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "plot/view/ZoomedGrid.h"
#include "plot/window/core/ViewNavigator.h"

#include <QTest>

#include <cmath>

namespace {

// A plot of X 0..10 and Y1 0..10 with grid steps of 1, and a Y2 axis 0..250 (50 per Y1 step of 2).
std::unique_ptr<PlotState> tenByTen(bool rightAxis = false) {
    auto state = smallPlot();
    state->xmin = 0;
    state->xmax = 10;
    state->xgrid = 1;
    state->ymin = 0;
    state->ymax = 10;
    state->ygrid = 2;
    state->rt_axis = rightAxis ? 1 : 0;
    state->ymin1 = 0;
    state->ygrid1 = 50;
    return state;
}

struct Limits {
    double xmin, xmax, ymin, ymax;
    static Limits of(const PlotState& s) { return {s.xmin, s.xmax, s.ymin, s.ymax}; }
    bool operator==(const Limits&) const = default;
};

constexpr PagePoint kCentre{250, 200};

} // namespace

class TestViewNavigator : public QObject {
    Q_OBJECT
  private slots:
    void zoomWritesTheLimitsAndTheZoomedGrid() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        QVERIFY(view.zoomStep(true));
        // 10 units around 5, shrunk by 1.25.
        QCOMPARE(Limits::of(*state), (Limits{1, 9, 1, 9}));
        QCOMPARE(double(state->xgrid), zoomedGrid(1, 9).step);
        QCOMPARE(double(state->ygrid), zoomedGrid(1, 9).step);
        QVERIFY(view.isZoomed());
        QVERIFY(view.zoomStep(false));
        QCOMPARE(Limits::of(*state), (Limits{0, 10, 0, 10}));
    }

    void theRightAxisFollowsTheLeft() {
        auto state = tenByTen(true);
        ViewNavigator view(*state);
        QCOMPARE(view.shownView().y2, (ViewAxis{0, 250, AxisScale::Linear}));
        view.zoomStep(true);
        // Y2 25..225 over the Y1 range 1..9: one Y2 step per Y1 step keeps its numbers at the lines.
        QCOMPARE(double(state->ymin1), 25.0);
        QCOMPARE(double(state->ygrid1), double(state->ygrid) * 200 / 8);
        QCOMPARE(view.shownView().y2, (ViewAxis{25, 225, AxisScale::Linear}));
    }

    void aWheelBurstIsOneStepAndBackRestoresTheScaleExactly() {
        auto state = smallPlot(); // autoscaled
        const Limits autoscaled = Limits::of(*state);
        const double xgrid = state->xgrid;
        const double ygrid = state->ygrid;
        ViewNavigator view(*state);
        QVERIFY(!view.canGoBack());
        for (int notch = 0; notch < 3; ++notch)
            QVERIFY(view.wheel({150, 120}, 1, ZoomAxes::XAndY));
        view.endGesture();
        const Limits zoomed = Limits::of(*state);
        QVERIFY(zoomed.xmax - zoomed.xmin < autoscaled.xmax - autoscaled.xmin);
        QVERIFY(view.back());
        QCOMPARE(Limits::of(*state), autoscaled);
        QCOMPARE(double(state->xgrid), xgrid);
        QCOMPARE(double(state->ygrid), ygrid);
        QVERIFY(!view.isZoomed());
        QVERIFY(!view.canGoBack());
        QVERIFY(view.forward());
        QCOMPARE(Limits::of(*state), zoomed);
        // Twice back and forth: the first entry's scale is still there.
        QVERIFY(view.back());
        QCOMPARE(Limits::of(*state), autoscaled);
    }

    void wheelWithAModifierZoomsOneDirection() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        view.wheel(kCentre, 1, ZoomAxes::XOnly);
        QCOMPARE(Limits::of(*state), (Limits{1, 9, 0, 10}));
        view.wheel(kCentre, -1, ZoomAxes::YOnly);
        QCOMPARE(Limits::of(*state), (Limits{1, 9, -1.25, 11.25}));
    }

    void arrowsPanByATenth() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        QVERIFY(view.panStep(1, 0));
        QCOMPARE(Limits::of(*state), (Limits{1, 11, 0, 10}));
        QVERIFY(view.panStep(0, -1));
        QCOMPARE(Limits::of(*state), (Limits{1, 11, -1, 9}));
        // Each arrow is a step.
        view.back();
        QCOMPARE(Limits::of(*state), (Limits{1, 11, 0, 10}));
    }

    void aPanDragFollowsThePointerAndIsOneStep() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        view.beginPan(kCentre);
        QVERIFY(view.isPanning());
        // 40 page units right is a tenth of the frame: the picture follows, showing lower values.
        QVERIFY(view.panTo({290, 200}));
        QCOMPARE(Limits::of(*state), (Limits{-1, 9, 0, 10}));
        QVERIFY(view.panTo({330, 230}));
        QCOMPARE(Limits::of(*state), (Limits{-2, 8, -1, 9}));
        view.endGesture();
        QVERIFY(!view.isPanning());
        QVERIFY(!view.panTo({400, 200}));
        QVERIFY(view.back());
        QCOMPARE(Limits::of(*state), (Limits{0, 10, 0, 10}));
        QVERIFY(!view.canGoBack());
    }

    void aRectangleBecomesTheView() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        QVERIFY(!view.zoomTo({{90, 80}, {92, 81}, 2, 1})); // a click
        QVERIFY(!view.isZoomed());
        QVERIFY(view.zoomTo({{90, 80}, {250, 200}, 160, 120}));
        QCOMPARE(Limits::of(*state), (Limits{1, 5, 1, 5}));
    }

    void fitYToTheVisiblePoints() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        // X 1..2 holds the points (1, 2), (2, 4) of set 1 and (1, 3), (2, 6) of set 2.
        view.zoomTo({{90, 80}, {130, 300}, 40, 220});
        QVERIFY(view.fitYToVisibleX());
        // 2 .. 6 and a twentieth of that either side, in single precision.
        QCOMPARE(Limits::of(*state), (Limits{1, 2, float(1.8), float(6.2)}));
    }

    // Fitted, a right axis numbered at the left axis's lines keeps round numbers there.
    void fitYKeepsTheRightAxisNumbersRound() {
        auto state = tenByTen(true);
        state->dat[1].y_axis_no = 1; // 3, 6, 9, 12
        ViewNavigator view(*state);
        view.zoomTo({{90, 80}, {130, 300}, 40, 220});
        QVERIFY(view.fitYToVisibleX());
        // Left 1.9 .. 4.1, lines every 0.2 from 2; right values 3 and 6 need a step of 0.5.
        QCOMPARE(float(state->ygrid), 0.2f);
        QCOMPARE(float(state->ygrid1), 0.5f);
        const double firstNumber = state->ymin1 + (2.0 - state->ymin) / state->ygrid * state->ygrid1;
        QVERIFY(std::fabs(firstNumber - 3.0) < 1e-6);
        QVERIFY(state->ymin1 <= 3.0 && state->ymin1 + 11 * state->ygrid1 >= 6.0);
    }

    // A set hidden with a click on the legend is not drawn, so the fit does not make room for it.
    void fitYLeavesOutHiddenSets() {
        auto state = tenByTen();
        state->hiddenSets = {false, true};
        ViewNavigator view(*state);
        view.zoomTo({{90, 80}, {130, 300}, 40, 220});
        QVERIFY(view.fitYToVisibleX());
        QCOMPARE(Limits::of(*state), (Limits{1, 2, float(1.9), float(4.1)}));
    }

    void fitYLeavesOutHiddenTableSets() {
        TableReadResult read = readTable("x,low,high\n1,2,30\n2,4,60\n", {});
        auto state = tenByTen();
        state->table = makeTablePlot(std::move(read.table));
        state->nsets = 0;
        state->hiddenSets = {false, true};
        ViewNavigator view(*state);
        view.zoomTo({{90, 80}, {130, 300}, 40, 220});
        QVERIFY(view.fitYToVisibleX());
        QCOMPARE(Limits::of(*state), (Limits{1, 2, 1.9, 4.1}));
    }

    // Beside a logarithmic left axis the clear style's right axis has limits of its own: it zooms
    // in the logarithm of its values, and a fit leaves out the sets it does not draw.
    void aRightAxisOfItsOwnZoomsInItsKind() {
        auto state = tenByTen(true);
        state->style = PlotStyle::Clear;
        state->ylog = IDM_Y_LOG;
        state->ymin = 1;
        state->ymax = 100;
        state->ymin1 = 1;
        state->ymax1 = 1000;
        state->dat[1].y_axis_no = 1; // 3, 6, 9, 12: drawn
        state->dat[2] = state->dat[1];
        state->dat[2].y[0] = -1; // left out, and 1000 would widen the fit
        state->dat[2].y[1] = 1000;
        state->nsets = 3;
        ViewNavigator view(*state);
        QCOMPARE(view.shownView().y2, (ViewAxis{1, 1000, AxisScale::Log}));
        view.zoomStep(true);
        // Three decades around their middle, 10^1.5, shrunk by 1.25 to 2.4; in single precision.
        QCOMPARE(float(state->ymin1), float(std::pow(10.0, 0.3)));
        QCOMPARE(float(state->ymax1), float(std::pow(10.0, 2.7)));
        QVERIFY(view.fitYToVisibleX());
        // 3 .. 12, widened at each end by a twentieth of its span in the logarithm.
        QCOMPARE(float(state->ymin1), float(3 / std::pow(4.0, 0.05)));
        QCOMPARE(float(state->ymax1), float(12 * std::pow(4.0, 0.05)));
    }

    // A table keeps its scale in double precision, its own right axis's zoomed grid included:
    // values far below a float's range still have their lines.
    void aTablesRightAxisOfItsOwnZoomsInDoublePrecision() {
        TableReadResult read = readTable("x,left,right\n1,2,1e-300\n2,4,1e-298\n", {});
        auto state = tenByTen(true);
        state->table = makeTablePlot(std::move(read.table));
        state->nsets = 0;
        state->style = PlotStyle::Clear;
        state->ylog = IDM_Y_LOG;
        state->ymin = 1;
        state->ymax = 100;
        state->ymin1 = 1e-300;
        state->ymax1 = 1e-298;
        ViewNavigator view(*state);
        view.zoomStep(true);
        QVERIFY(state->ygrid1 > 0);
        QCOMPARE(state->ygrid1, zoomedGrid(state->ymin1, state->ymax1, SeriesPrecision::Double).step);
    }

    void limitsTypedInWhileZoomedAreAStep() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        view.zoomStep(true);
        view.setLimitsByHand([&] {
            state->xmin = 3;
            state->xmax = 4;
        });
        view.back();
        QCOMPARE(Limits::of(*state), (Limits{1, 9, 1, 9}));
        view.forward();
        QCOMPARE(Limits::of(*state), (Limits{3, 4, 1, 9}));
    }

    // Typed into the automatic picture, limits are the first step; Back puts that picture back
    // with its own grid.
    void limitsTypedInBeforeZoomingAreAStepFromTheFirstPicture() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        view.setLimitsByHand([&] {
            state->ymin = 4;
            state->ygrid = 1;
        });
        QVERIFY(view.canGoBack());
        QVERIFY(view.back());
        QCOMPARE(Limits::of(*state), (Limits{0, 10, 0, 10}));
        QCOMPARE(double(state->ygrid), 2.0);
        QVERIFY(view.forward());
        QCOMPARE(Limits::of(*state), (Limits{0, 10, 4, 10}));
    }

    void unchangedLimitsAreNoStep() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        view.setLimitsByHand([] {});
        QVERIFY(!view.canGoBack());
        QVERIFY(!view.isZoomed());
    }

    void aReloadKeepsTheViewAndTakesTheNewScaleAsTheFirstPicture() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        view.zoomStep(true);
        // The reload scaled the new data to 0..20.
        state->xmin = 0;
        state->xmax = 20;
        state->ymin = 0;
        state->ymax = 20;
        view.reloaded();
        QCOMPARE(Limits::of(*state), (Limits{1, 9, 1, 9}));
        view.back();
        QCOMPARE(Limits::of(*state), (Limits{0, 20, 0, 20}));
        // Unzoomed, a reload leaves the new scale alone.
        view.reloaded();
        QCOMPARE(Limits::of(*state), (Limits{0, 20, 0, 20}));
    }

    void dropHistoryForgetsEveryView() {
        auto state = tenByTen();
        ViewNavigator view(*state);
        view.zoomStep(true);
        view.zoomStep(true);
        view.back();
        view.dropHistory();
        QVERIFY(!view.isZoomed());
        QVERIFY(!view.canGoBack());
        QVERIFY(!view.canGoForward());
        QVERIFY(!view.back());
    }

    void polarPlotsDoNotZoom() {
        auto state = tenByTen();
        state->ylog = IDM_POLAR_CCW;
        ViewNavigator view(*state);
        QVERIFY(!view.canZoom());
        QVERIFY(!view.wheel(kCentre, 1, ZoomAxes::XAndY));
        QVERIFY(!view.zoomStep(true));
        QVERIFY(!view.panStep(1, 0));
        QVERIFY(!view.zoomTo({{90, 80}, {250, 200}, 160, 120}));
        QVERIFY(!view.fitYToVisibleX());
        view.beginPan(kCentre);
        QVERIFY(!view.panTo({300, 200}));
        QCOMPARE(Limits::of(*state), (Limits{0, 10, 0, 10}));
    }
};

QTEST_APPLESS_MAIN(TestViewNavigator)
#include "test_view_navigator.moc"
