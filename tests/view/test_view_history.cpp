// Back, Forward and Home through the views the user went through, with a gesture of many moves
// (a burst of wheel notches, a pan drag) kept as one step.
#include "plot/view/ViewHistory.h"

#include <QTest>

namespace {

// A view told apart by its X limits.
View viewAt(double x) {
    return {{x, x + 1, AxisScale::Linear}, {0, 1, AxisScale::Linear}, {0, 1, AxisScale::Linear}};
}

// The X of the view shown, or -1 for the autoscaled picture.
double shown(const ViewHistory& history) {
    return history.current() ? history.current()->x.lo : -1;
}

} // namespace

class TestViewHistory : public QObject {
    Q_OBJECT
  private slots:
    void startsAtTheAutoscaledPicture() {
        const ViewHistory history;
        QCOMPARE(shown(history), -1.0);
        QVERIFY(!history.canGoBack());
        QVERIFY(!history.canGoForward());
    }

    void backAndForwardThroughSteps() {
        ViewHistory history;
        history.push(viewAt(1));
        history.push(viewAt(2));
        history.push(viewAt(3));
        QCOMPARE(shown(history), 3.0);
        QVERIFY(history.back());
        QCOMPARE(shown(history), 2.0);
        QVERIFY(history.back());
        QVERIFY(history.back());
        QCOMPARE(shown(history), -1.0);
        QVERIFY(!history.back());
        QCOMPARE(shown(history), -1.0);
        QVERIFY(history.forward());
        QVERIFY(history.forward());
        QVERIFY(history.forward());
        QCOMPARE(shown(history), 3.0);
        QVERIFY(!history.forward());
        QCOMPARE(shown(history), 3.0);
    }

    void aNewStepAfterGoingBackDropsTheStepsAhead() {
        ViewHistory history;
        history.push(viewAt(1));
        history.push(viewAt(2));
        history.back();
        history.push(viewAt(7));
        QVERIFY(!history.canGoForward());
        QCOMPARE(shown(history), 7.0);
        history.back();
        QCOMPARE(shown(history), 1.0);
    }

    void aGestureIsOneStep() {
        ViewHistory history;
        history.push(viewAt(1));
        history.begin();
        for (const double x : {2.0, 3.0, 4.0, 5.0})
            history.update(viewAt(x));
        QVERIFY(history.isOpen());
        QCOMPARE(shown(history), 5.0);
        history.commit();
        QVERIFY(!history.isOpen());
        QVERIFY(history.back());
        QCOMPARE(shown(history), 1.0);
        QVERIFY(history.forward());
        QCOMPARE(shown(history), 5.0);
    }

    void aGestureThatNeverMovedAddsNothing() {
        ViewHistory history;
        history.push(viewAt(1));
        history.begin();
        history.commit();
        QCOMPARE(shown(history), 1.0);
        history.back();
        QCOMPARE(shown(history), -1.0);
    }

    void twoGesturesAreTwoSteps() {
        ViewHistory history;
        history.begin();
        history.update(viewAt(1));
        history.commit();
        history.begin();
        history.update(viewAt(2));
        history.update(viewAt(3));
        // A new gesture begun without a commit closes the one before.
        history.begin();
        history.update(viewAt(4));
        history.commit();
        QVERIFY(history.back());
        QCOMPARE(shown(history), 3.0);
        QVERIFY(history.back());
        QCOMPARE(shown(history), 1.0);
    }

    void goingBackDuringAGestureClosesIt() {
        ViewHistory history;
        history.push(viewAt(1));
        history.begin();
        history.update(viewAt(2));
        QVERIFY(history.back());
        QVERIFY(!history.isOpen());
        QCOMPARE(shown(history), 1.0);
        // A move after that is a step of its own and leaves step 1 where it was.
        history.update(viewAt(9));
        QVERIFY(history.back());
        QCOMPARE(shown(history), 1.0);
    }

    void homeDropsTheHistory() {
        ViewHistory history;
        history.push(viewAt(1));
        history.push(viewAt(2));
        history.back();
        history.begin();
        history.home();
        QCOMPARE(shown(history), -1.0);
        QVERIFY(!history.canGoBack());
        QVERIFY(!history.canGoForward());
        QVERIFY(!history.isOpen());
        QVERIFY(!history.forward());
    }
};

QTEST_APPLESS_MAIN(TestViewHistory)
#include "test_view_history.moc"
