// The grid of a zoomed range: a tenth of the 1-2-5 value nearest the range (the autoscaled grid's
// rule, which gives 0.1 for a range of 1.4 and 0.2 for 1.5), lines on its whole multiples between
// the limits, limits included.
#include "plot/view/ZoomedGrid.h"

#include <QTest>

#include <cmath>

// Table-driven checks of zoomedGrid, which turns two limits into a step, a count of lines and a
// value for each line index. QTest runs lines() and noLines() once for each row of the slot with
// the same name plus _data, and a row gives the limits and what must come back. lines() compares
// the step, the count and both end lines, then walks the lines between them. noLines() holds
// limits that must give a count of zero.
class TestZoomedGrid : public QObject {
    Q_OBJECT
  private slots:
    void lines_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("last");
        QTest::addColumn<int>("count");
        QTest::newRow("0 to 10") << 0.0 << 10.0 << 1.0 << 0.0 << 10.0 << 11;
        QTest::newRow("limits on tenths") << 0.3 << 1.7 << 0.1 << 0.3 << 1.7 << 15;
        QTest::newRow("range 1.5 steps by 0.2") << 0.05 << 1.55 << 0.2 << 0.2 << 1.4 << 7;
        QTest::newRow("across zero") << -0.55 << 0.55 << 0.1 << -0.5 << 0.5 << 11;
        QTest::newRow("range 7 steps by 0.5") << 0.0 << 7.0 << 0.5 << 0.0 << 7.0 << 15;
        // The range is 3600, whose nearest 1-2-5 value is 5000, so the step is 500. 1.766e9 is
        // itself a multiple of 500, which puts the lines at +500 to +3500.
        QTest::newRow("far from zero")
            << 1.766e9 + 10 << 1.766e9 + 3610 << 500.0 << 1.766e9 + 500 << 1.766e9 + 3500 << 7;
        QTest::newRow("tiny numbers") << 1.0e-30 << 3.0e-30 << 2.0e-31 << 1.0e-30 << 3.0e-30 << 11;
        QTest::newRow("large numbers") << -4.0e20 << 1.0e20 << 5.0e19 << -4.0e20 << 1.0e20 << 11;
        QTest::newRow("data units of a log axis") << 2.0 << 1000.0 << 100.0 << 100.0 << 1000.0 << 10;
    }
    void lines() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(double, step);
        QFETCH(double, first);
        QFETCH(double, last);
        QFETCH(int, count);
        const ZoomedGrid grid = zoomedGrid(lo, hi);
        QCOMPARE(grid.step, step);
        // A failed QCOMPARE returns from the slot, so from here on count equals grid.count and
        // count - 1 is the last line.
        QCOMPARE(grid.count, count);
        // Exactly the doubles nearest the decimals, so labels read 0.3, not 0.30000000000000004.
        QCOMPARE(grid.value(0), first);
        QCOMPARE(grid.value(count - 1), last);
        for (int k = 0; k < count; ++k) {
            const double value = grid.value(k);
            QVERIFY(value >= lo - 1e-9 * step && value <= hi + 1e-9 * step);
            // QCOMPARE allows doubles a small relative error, which covers the division. Zero gets
            // no such margin, so the line at zero must be exactly 0.
            QCOMPARE(value / step, std::round(value / step));
        }
    }

    void labelsAreShortDecimals() {
        const ZoomedGrid grid = zoomedGrid(0.3, 1.7);
        for (int k = 0; k < grid.count; ++k) {
            const QString text = QString::number(grid.value(k), 'g', QLocale::FloatingPointShortest);
            QVERIFY2(text.size() <= 3, qPrintable(text));
        }
    }

    void noLines_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::newRow("equal limits") << 5.0 << 5.0;
        QTest::newRow("crossed limits") << 5.0 << 4.0;
        // NaN compares false with everything, so a check such as hi <= lo would not catch it.
        QTest::newRow("not a number") << std::nan("") << 4.0;
        QTest::newRow("infinite") << 0.0 << HUGE_VAL;
        QTest::newRow("a range beyond single precision") << -1.0e300 << 1.0e300;
    }
    void noLines() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QCOMPARE(zoomedGrid(lo, hi).count, 0);
    }
};

QTEST_APPLESS_MAIN(TestZoomedGrid)
#include "test_zoomed_grid.moc"
