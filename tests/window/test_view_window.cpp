// Zoom and pan in the real plot window on the offscreen platform: the wheel, the zoom rectangle
// with its inverted outline, panning with the middle button and button 2, the keys of the View
// menu and the arrows, the mouse's back and forward buttons, and limits typed into Modify Plot
// Values.
#include "ModalAnswer.h"
#include "WindowFakes.h"

#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/view/View.h"
#include "plot/window/ModifyDialog.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/core/ClientWndProc.h"
#include "plot/window/reload/WindowSession.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

namespace {

// A snapshot of the four limits, copied out of the state so that a test can hold one from before a
// gesture against the state after it. The right axis is not part of it, so equal snapshots say
// nothing about Y2.
struct Limits {
    double xmin, xmax, ymin, ymax;
    static Limits of(const PlotState& s) { return {s.xmin, s.xmax, s.ymin, s.ymax}; }
    bool operator==(const Limits&) const = default;
    double xSpan() const { return xmax - xmin; }
    double ySpan() const { return ymax - ymin; }
};

// Members are built in the order they are declared: the window takes references to the state and
// the session, and the client comes out of the window, so moving `window` above either of the
// first two would hand it an object not yet constructed. Destruction runs the other way round, and
// the window goes first.
struct ZoomWindow {
    std::unique_ptr<PlotState> state = smallPlot();
    WindowSession session;
    PlotWindow window{*state, makemetafile(*state), dataSourceNamed("/data/run7.dat"), session};
    PlotClient& client = window.client();
    ZoomWindow() {
        // Both waits after this are needed before a test may send input: at() multiplies by the
        // transform, so with a transform of 0 page points would collapse onto one edge. A wait
        // that times out is not reported here; the test's own checks have to fail instead.
        window.showAtStartPosition();
        (void)QTest::qWaitFor([this] { return !client.frame().isNull(); });
        // The mouse works in the scale of the last paint.
        (void)QTest::qWaitFor([this] { return window.proc().transform_x != 0; });
    }
    // The widget pixel of a page point.
    QPoint at(double pageX, double pageY) {
        // The transforms are fixed-point, with 65536 standing for one pixel per page unit. At
        // 98304, which is 1.5 pixels, page X 150 becomes pixel 225.
        const ClientWndProc& proc = window.proc();
        // Page Y grows upwards and widget Y downwards, so Y is taken from the last row: in a
        // client 600 high at 1.5 pixels per unit, page Y 200 gives 600 - 1 - 300 = 299. The casts
        // cut off fractions, which is why tests that go through page points allow a small error.
        return {static_cast<int>(pageX * proc.transform_x / 65536.0),
                client.height() - 1 - static_cast<int>(pageY * proc.transform_y / 65536.0)};
    }
    // The angle is in eighths of a degree, as Qt counts it: 120 is one notch of a common wheel,
    // 240 two, and a negative value turns it the other way.
    void wheel(QPoint where, int eighths, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(where, client.mapToGlobal(where), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the limits can be read on the next line without
        // running the event loop.
        QApplication::sendEvent(&client, &event);
    }
    void mouse(QEvent::Type type, Qt::MouseButton button, QPoint where) {
        // Qt reports the buttons as they are after the event: a release no longer holds its
        // button, while a press and a move do. A move is caused by no button, so below it carries
        // NoButton but still lists the held one; without that it would look like plain hovering.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, where, client.mapToGlobal(where),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(&client, &event);
    }
    // Two moves, the first to the midpoint, make the gesture pass through an intermediate state,
    // so a test also sees whether several moves still add up to one step.
    void drag(Qt::MouseButton button, QPoint from, QPoint to) {
        mouse(QEvent::MouseButtonPress, button, from);
        mouse(QEvent::MouseMove, button, (from + to) / 2);
        mouse(QEvent::MouseMove, button, to);
        mouse(QEvent::MouseButtonRelease, button, to);
    }
};

// An action that opens a submenu is passed over, so that the result is an item that can be
// triggered. An id without an item gives null, which the callers use unchecked; an id passed here
// must therefore exist in the window.
QAction* findAction(QWidget& window, int id) {
    for (QAction* action : window.findChildren<QAction*>())
        if (!action->menu() && action->data().toInt() == id) return action;
    return nullptr;
}

// The tolerance is relative, a millionth of the larger value: 8 and 8.000004 are near, 8 and
// 8.00001 are not. Two zeros match, but zero and any other number never do, so it suits spans and
// limits away from zero.
bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

// The test functions build a ZoomWindow of their own, so no history or limits carry over between
// them. Input acts on the state at once, but repainting can come later, so checks on a new picture
// poll with the QTRY macros.
class TestViewWindow : public QObject {
    Q_OBJECT
  private slots:
    void wheelNotchesZoomAroundThePointerAndABurstIsOneStep() {
        ZoomWindow w;
        const Limits start = Limits::of(*w.state);
        w.wheel(w.at(250, 200), 120);
        QVERIFY(near(Limits::of(*w.state).xSpan(), start.xSpan() / 1.25));
        QVERIFY(near(Limits::of(*w.state).ySpan(), start.ySpan() / 1.25));
        // Two notches in one event multiply the zoom by 1.25 twice, three times with the notch
        // before: a span of 10 goes to 8 and then to 5.12.
        w.wheel(w.at(250, 200), 240);
        QVERIFY(near(Limits::of(*w.state).xSpan(), start.xSpan() / std::pow(1.25, 3)));
        // One step back: the burst was one step.
        QTest::keyClick(&w.window, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Limits::of(*w.state), start);
    }

    void shiftAndCtrlZoomOneDirection() {
        ZoomWindow w;
        const Limits start = Limits::of(*w.state);
        w.wheel(w.at(250, 200), 120, Qt::ShiftModifier);
        QVERIFY(near(Limits::of(*w.state).xSpan(), start.xSpan() / 1.25));
        QCOMPARE(Limits::of(*w.state).ySpan(), start.ySpan());
        // Shift left Y alone, so the notch back with Ctrl widens Y from its starting span, not
        // from a zoomed one.
        w.wheel(w.at(250, 200), -120, Qt::ControlModifier);
        QVERIFY(near(Limits::of(*w.state).ySpan(), start.ySpan() * 1.25));
    }

    void theWheelOutsideTheFrameDoesNothing() {
        ZoomWindow w;
        const Limits start = Limits::of(*w.state);
        // The frame covers 50..450 by 50..350 in page units, so (20, 20) lies to the left of it
        // and below.
        w.wheel(w.at(20, 20), 120);
        QCOMPARE(Limits::of(*w.state), start);
    }

    void aRectangleIsOutlinedAndBecomesTheView() {
        ZoomWindow w;
        // Taken before the drag, because the release replaces the limits and the expected values
        // have to be worked out in the old view.
        const View before = w.window.proc().view.shownView();
        const QPoint from = w.at(150, 110);
        const QPoint to = w.at(250, 170);
        w.mouse(QEvent::MouseButtonPress, Qt::LeftButton, from);
        w.mouse(QEvent::MouseMove, Qt::LeftButton, to);
        // The outline is inverted over the picture; inside it the picture is unchanged.
        const QImage shown = w.client.grab().toImage();
        const QImage frame = w.client.frame();
        // The middle of the side at the pointer's height, well away from the corners.
        const QPoint edge((from.x() + to.x()) / 2, to.y());
        // The mask drops the alpha byte, which the complement would flip as well: an opaque white
        // pixel has to show as 000000, whatever its alpha.
        QCOMPARE(shown.pixelColor(edge).rgb() & 0xFFFFFF, ~frame.pixelColor(edge).rgb() & 0xFFFFFF);
        const QPoint inside = (from + to) / 2 + QPoint(1, 1);
        QCOMPARE(shown.pixelColor(inside), frame.pixelColor(inside));
        w.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, to);
        // The limits are the values at the rectangle's edges, to a pixel.
        const double pixel = (before.x.hi - before.x.lo) / 400;
        // The tolerance is the value of one page unit, as the frame is 400 wide and 300 high. On a
        // linear axis 0..10, page X 150 is a quarter of the way, 2.5, and may be off by 0.025.
        QVERIFY(std::fabs(w.state->xmin - valueAtPageX(before.x, 150)) <= pixel);
        QVERIFY(std::fabs(w.state->xmax - valueAtPageX(before.x, 250)) <= pixel);
        const double pixelY = (before.y1.hi - before.y1.lo) / 300;
        QVERIFY(std::fabs(w.state->ymin - valueAtPageY(before.y1, 110)) <= pixelY);
        QVERIFY(std::fabs(w.state->ymax - valueAtPageY(before.y1, 170)) <= pixelY);
        // The outline is gone.
        QTRY_COMPARE(w.client.grab().toImage().pixelColor(edge), w.client.frame().pixelColor(edge));
    }

    // Less than 4 pixels either way is a click: no outline while held, no zoom on release.
    void aClickIsNoZoom() {
        ZoomWindow w;
        const Limits start = Limits::of(*w.state);
        const QPoint from = w.at(150, 110);
        // Three pixels each way is the largest move that still counts as a click.
        const QPoint to = from + QPoint(3, -3);
        w.mouse(QEvent::MouseButtonPress, Qt::LeftButton, from);
        w.mouse(QEvent::MouseMove, Qt::LeftButton, to);
        const QImage shown = w.client.grab().toImage();
        // The four corners of the rectangle that would have been outlined; an inverted pixel at
        // any of them fails the test.
        for (const QPoint& p : {from, to, QPoint(from.x(), to.y()), QPoint(to.x(), from.y())})
            QCOMPARE(shown.pixelColor(p), w.client.frame().pixelColor(p));
        w.mouse(QEvent::MouseButtonRelease, Qt::LeftButton, to);
        QCOMPARE(Limits::of(*w.state), start);
    }

    // 4 pixels across and less up: X zooms to the drag, Y keeps its limits.
    void aDragOfFourPixelsZoomsItsLongSide() {
        ZoomWindow w;
        const Limits start = Limits::of(*w.state);
        // Four pixels reach the threshold in X and two stay below it in Y, so the directions are
        // judged separately.
        w.drag(Qt::LeftButton, w.at(150, 110), w.at(150, 110) + QPoint(4, 2));
        const Limits zoomed = Limits::of(*w.state);
        // With one pixel per page unit, 4 of 400 pixels is a hundredth of the span; a fiftieth
        // leaves room for rounding and holds while the frame is wider than 200 pixels.
        QVERIFY(zoomed.xSpan() < start.xSpan() / 50);
        QCOMPARE(zoomed.ymin, start.ymin);
        QCOMPARE(zoomed.ymax, start.ymax);
    }

    // The dialog shows the zoomed limits; limits typed there are a step of the history.
    void modifyPlotValuesShowsTheViewAndItsLimitsAreAStep() {
        ZoomWindow w;
        const Limits start = Limits::of(*w.state);
        QTest::keyClick(&w.window, Qt::Key_Plus);
        const Limits zoomed = Limits::of(*w.state);
        QString shownXMin;
        // The first function opens the modal dialog and the second works on it while it is open.
        // Field 5 is the X minimum.
        QVERIFY(answerModal<ModifyDialog>([&] { findAction(w.window, IDM_MODIFY)->trigger(); },
                                          [&](ModifyDialog& dialog) {
                                              shownXMin = dialog.field(5)->text();
                                              dialog.field(5)->setText("2");
                                              dialog.accept();
                                          }));
        // The field shows six significant digits, so the text is compared with the limit formatted
        // the same way, not with the number itself.
        QCOMPARE(shownXMin, QString::asprintf("%g", zoomed.xmin));
        QCOMPARE(w.state->xmin, 2.0);
        QCOMPARE(w.state->xmax, zoomed.xmax);
        QAction* back = findAction(w.window, IDM_VIEW_BACK);
        // The history now holds the start, the zoom and the typed limits, so the first Back gives
        // the zoom and the second the start.
        back->trigger();
        QCOMPARE(Limits::of(*w.state), zoomed);
        back->trigger();
        QCOMPARE(Limits::of(*w.state), start);
        QAction* forward = findAction(w.window, IDM_VIEW_FORWARD);
        forward->trigger();
        forward->trigger();
        QCOMPARE(w.state->xmin, 2.0);
    }

    // Limits typed into the automatic picture are a step too: Back shows that picture again.
    void limitsTypedBeforeAnyZoomAreAStep() {
        ZoomWindow w;
        const Limits start = Limits::of(*w.state);
        QVERIFY(answerModal<ModifyDialog>([&] { findAction(w.window, IDM_MODIFY)->trigger(); },
                                          [&](ModifyDialog& dialog) {
                                              dialog.field(5)->setText("2");
                                              dialog.accept();
                                          }));
        QCOMPARE(w.state->xmin, 2.0);
        QAction* back = findAction(w.window, IDM_VIEW_BACK);
        QVERIFY(back->isEnabled());
        back->trigger();
        QCOMPARE(Limits::of(*w.state), start);
        QVERIFY(!back->isEnabled());
    }

    void aButtonOneDragOnAnAnnotationBoxIsNoZoom() {
        ZoomWindow w;
        std::strcpy(w.state->anno_msg[0], "Peak");
        w.state->ptlBoxStart[0] = {100, 100};
        w.state->ptlBoxEnd[0] = {200, 150};
        const Limits start = Limits::of(*w.state);
        // The press at (150, 120) falls inside the box, 100..200 by 100..150, and the release well
        // outside it. The drag is far longer than a click, so it is the box that keeps the limits
        // unchanged.
        w.drag(Qt::LeftButton, w.at(150, 120), w.at(300, 250));
        QCOMPARE(Limits::of(*w.state), start);
    }

    // Qt Test calls this before the function of the same name without _data and runs that function
    // once per row; QFETCH finds the value by the column's name and type.
    void middleAndButtonTwoDragsPan_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("middle") << Qt::MiddleButton;
        QTest::newRow("button 2") << Qt::RightButton;
    }
    void middleAndButtonTwoDragsPan() {
        QFETCH(Qt::MouseButton, button);
        ZoomWindow w;
        const Limits start = Limits::of(*w.state);
        // 40 page units right and 30 up: a tenth of the frame each way; the picture follows.
        w.drag(button, w.at(250, 200), w.at(290, 230));
        const Limits panned = Limits::of(*w.state);
        const double pixelX = start.xSpan() / 400;
        const double pixelY = start.ySpan() / 300;
        // The picture moves with the pointer, so lower values come into view and the minimum
        // falls: 0..10 dragged right by 40 of 400 units becomes -1..9. The error allowed is one
        // page unit's worth, for the whole pixels of the drag.
        QVERIFY(std::fabs(panned.xmin - (start.xmin - start.xSpan() / 10)) <= pixelX);
        QVERIFY(std::fabs(panned.ymin - (start.ymin - start.ySpan() / 10)) <= pixelY);
        QVERIFY(near(panned.xSpan(), start.xSpan()));
        // The drag was one step.
        QTest::keyClick(&w.window, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(Limits::of(*w.state), start);
    }

    void keysZoomPanGoBackAndHome() {
        ZoomWindow w;
        const Limits start = Limits::of(*w.state);
        QTest::keyClick(&w.window, Qt::Key_Plus);
        QVERIFY(near(Limits::of(*w.state).xSpan(), start.xSpan() / 1.25));
        const Limits zoomed = Limits::of(*w.state);
        QTest::keyClick(&w.window, Qt::Key_Right);
        QVERIFY(near(Limits::of(*w.state).xmin, zoomed.xmin + zoomed.xSpan() / 10));
        QTest::keyClick(&w.window, Qt::Key_Up);
        QVERIFY(near(Limits::of(*w.state).ymin, zoomed.ymin + zoomed.ySpan() / 10));
        QTest::keyClick(&w.window, Qt::Key_Minus);
        // The span is back at its first size, but around the panned centre, so these limits are
        // not those of the start.
        QVERIFY(near(Limits::of(*w.state).xSpan(), start.xSpan()));
        QTest::keyClick(&w.window, Qt::Key_Left, Qt::AltModifier);
        QTest::keyClick(&w.window, Qt::Key_Left, Qt::AltModifier);
        QTest::keyClick(&w.window, Qt::Key_Left, Qt::AltModifier);
        // Plus, Right, Up and Minus made four steps; three back undo Minus, Up and Right and leave
        // the zoom. One forward then brings the Right step back.
        QCOMPARE(Limits::of(*w.state), zoomed);
        QTest::keyClick(&w.window, Qt::Key_Right, Qt::AltModifier);
        QVERIFY(near(Limits::of(*w.state).xmin, zoomed.xmin + zoomed.xSpan() / 10));
        QTest::keyClick(&w.window, Qt::Key_Home);
        QCOMPARE(Limits::of(*w.state), start);
        // Home does more than show the first picture: it leaves no step to go back to, unlike
        // reaching the same picture with Back.
        QVERIFY(!w.window.proc().view.canGoBack());
    }

    void theMouseBackAndForwardButtons() {
        ZoomWindow w;
        const Limits start = Limits::of(*w.state);
        QTest::keyClick(&w.window, Qt::Key_Plus);
        const Limits zoomed = Limits::of(*w.state);
        w.mouse(QEvent::MouseButtonPress, Qt::BackButton, w.at(250, 200));
        w.mouse(QEvent::MouseButtonRelease, Qt::BackButton, w.at(250, 200));
        QCOMPARE(Limits::of(*w.state), start);
        w.mouse(QEvent::MouseButtonPress, Qt::ForwardButton, w.at(250, 200));
        w.mouse(QEvent::MouseButtonRelease, Qt::ForwardButton, w.at(250, 200));
        QCOMPARE(Limits::of(*w.state), zoomed);
    }

    // Back and Forward are greyed while the history has no step their way.
    void backAndForwardAreGreyedWithoutAStepTheirWay() {
        ZoomWindow w;
        QAction* back = findAction(w.window, IDM_VIEW_BACK);
        QAction* forward = findAction(w.window, IDM_VIEW_FORWARD);
        // Reads both actions anew at each call, Back first and Forward second. The triggers in
        // between depend on these states too, since a disabled QAction ignores trigger().
        const auto greying = [&] { return std::pair{back->isEnabled(), forward->isEnabled()}; };
        QCOMPARE(greying(), std::pair(false, false));
        w.wheel(w.at(250, 200), 120);
        QCOMPARE(greying(), std::pair(true, false));
        back->trigger();
        QCOMPARE(greying(), std::pair(false, true));
        forward->trigger();
        QCOMPARE(greying(), std::pair(true, false));
        QTest::keyClick(&w.window, Qt::Key_Plus);
        back->trigger();
        // With two zooms in the history, one Back stands in the middle, with a step on either
        // side.
        QCOMPARE(greying(), std::pair(true, true));
        findAction(w.window, IDM_VIEW_HOME)->trigger();
        QCOMPARE(greying(), std::pair(false, false));
    }

    void aPolarPlotGreysTheViewItemsAndDoesNotZoom() {
        ZoomWindow w;
        findAction(w.window, IDM_POLAR_CCW)->trigger();
        for (const int id : {IDM_ZOOM_IN, IDM_ZOOM_OUT, IDM_VIEW_BACK, IDM_VIEW_FORWARD, IDM_VIEW_HOME,
                             IDM_FIT_Y, IDM_TIME_AXIS})
            QVERIFY(!findAction(w.window, id)->isEnabled());
        // Read after the change to polar, so that the comparison covers the wheel and the key
        // alone and not what the change of axis kind does to the limits.
        const Limits polar = Limits::of(*w.state);
        w.wheel(w.at(250, 200), 120);
        QTest::keyClick(&w.window, Qt::Key_Plus);
        QCOMPARE(Limits::of(*w.state), polar);
        findAction(w.window, IDM_Y_LINEAR)->trigger();
        QVERIFY(findAction(w.window, IDM_ZOOM_IN)->isEnabled());
        QVERIFY(findAction(w.window, IDM_TIME_AXIS)->isEnabled());
    }

    void aNewAxisKindEndsTheViews() {
        ZoomWindow w;
        QTest::keyClick(&w.window, Qt::Key_Plus);
        // Checked first, so that the same call being false after the change of axis shows that the
        // change ended the history.
        QVERIFY(w.window.proc().view.canGoBack());
        findAction(w.window, IDM_X_LOG)->trigger();
        QVERIFY(!w.window.proc().view.canGoBack());
        QVERIFY(!w.window.proc().view.isZoomed());
    }

    // Time Axis is checked while on; on a linear X it keeps the zoomed view and draws its X anew,
    // and from a logarithmic X it goes back to the linear scale.
    void theTimeAxisItemKeepsTheViewOfALinearX() {
        ZoomWindow w;
        QAction* time = findAction(w.window, IDM_TIME_AXIS);
        QVERIFY(time->isCheckable());
        QVERIFY(!time->isChecked());
        QTest::keyClick(&w.window, Qt::Key_Plus);
        const Limits zoomed = Limits::of(*w.state);
        const QImage before = w.client.frame();
        time->trigger();
        QVERIFY(time->isChecked());
        QVERIFY(w.state->isTimeAxis());
        QCOMPARE(Limits::of(*w.state), zoomed);
        QVERIFY(w.window.proc().view.canGoBack());
        // The limits are the same as before, so a different picture can come only from the axis
        // being drawn in another way.
        QTRY_VERIFY(w.client.frame() != before);
        time->trigger();
        QVERIFY(!time->isChecked());
        QVERIFY(!w.state->isTimeAxis());

        // Starts the second half from a logarithmic X with the time axis off, so that the next
        // trigger has to change the scale as well as check the item.
        findAction(w.window, IDM_X_LOG)->trigger();
        time->trigger();
        QCOMPARE(w.state->xlog, int(IDM_X_LINEAR));
        QVERIFY(time->isChecked());
        QVERIFY(findAction(w.window, IDM_X_LINEAR)->isChecked());
    }

    void aZoomPaintsANewPicture() {
        ZoomWindow w;
        const QImage before = w.client.frame();
        QTest::keyClick(&w.window, Qt::Key_Plus);
        // QImage compares contents, so this waits until a frame with different pixels has been
        // painted, and fails if none comes before the timeout.
        QTRY_VERIFY(w.client.frame() != before);
    }
};

// Creates a QApplication, which real widgets need, and runs the tests within it.
QTEST_MAIN(TestViewWindow)
#include "test_view_window.moc"
