// The grid of a zoomed range: a tenth of the 1-2-5 value nearest the range (the autoscaled grid's
// rule, which gives 0.1 for a range of 1.4 and 0.2 for 1.5), lines on its whole multiples between
// the limits, limits included. A table's axis finds the series in double precision and its
// zoomed picture is labelled with the multiples.
#include "plot/view/ZoomedGrid.h"

#include "platform/gpi/Recording.h"
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/render/makemetafile.h"
#include "plot/render/nice_numbers.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"

#include <QTest>

#include <cmath>
#include <string>

namespace {

// The X labels: a box width below the frame, where the Y labels reach a quarter box down.
std::vector<double> xLabelsOf(const Recording& r) {
    std::vector<double> labels;
    for (const GpiOp& op : r.ops)
        if (const auto* text = std::get_if<gpiop::CharStringAt>(&op);
            text && text->at.y < PlotState::ptl.y - 4)
            labels.push_back(std::stod(text->text));
    return labels;
}

} // namespace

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

    // Just below the square root of ten: 2 by the double logarithm, 5 by the single one.
    void aTableFindsTheSeriesInDoublePrecision() {
        const double lo = 1.7e9;
        const double hi = lo + 31.622773408889771;
        QCOMPARE(zoomedGrid(lo, hi, SeriesPrecision::Double).step, 2.0);
        QCOMPARE(zoomedGrid(lo, hi).step, 5.0);
        QCOMPARE(zoomedGrid(lo, hi, SeriesPrecision::Double).step, closest125(hi - lo) / 10);
    }

    // Unix time in seconds, zoomed to 3.5 ms: lines every half millisecond, numbered with whole
    // multiples of a millisecond.
    void aZoomedTableAxisFarFromZeroIsNumberedOnWholeSteps() {
        std::string text = "time,value\n";
        for (int k = 0; k <= 10; ++k)
            text += std::to_string(1700000000 + k) + "," + std::to_string(k % 3) + "\n";
        PlotState state;
        state.table = makeTablePlot(readTable(text, {}).table);
        RecordingSink messages;
        autoscale(state, messages);
        const double lo = 1700000001.2341;
        const double hi = lo + 0.0035;
        const ZoomedGrid grid = zoomedGrid(lo, hi, SeriesPrecision::Double);
        QCOMPARE(grid.step, 0.0005);
        state.zoomedView = true;
        state.xmin = lo;
        state.xmax = hi;
        state.xgrid = grid.step;

        const std::vector<double> labels = xLabelsOf(makemetafile(state));
        // Every other one of 7 lines from 1.2345: those an even number of steps from zero.
        QCOMPARE(labels.size(), size_t(3));
        QCOMPARE(labels.front(), 1700000001.235);
        for (std::size_t k = 0; k < labels.size(); ++k) {
            const double steps = (labels[k] - labels.front()) / grid.step;
            QVERIFY2(std::fabs(steps - 2.0 * k) < 1e-3, qPrintable(QString::number(labels[k], 'f', 6)));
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
