// Rounding onto the 1-2-5 series, including the inputs whose single-precision logarithm lands just
// off a series value.
#include "plot/render/nice_numbers.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A float written exactly (hexadecimal), so that comparing two texts compares the floats bit for
// bit; QCOMPARE on floats would let a result one float step off pass.
QString exactly(float value) {
    return QString::asprintf("%a", static_cast<double>(value));
}

} // namespace

class TestNiceNumbers : public QObject {
    Q_OBJECT
  private slots:
    void seriesValues_data() {
        QTest::addColumn<float>("input");
        QTest::addColumn<float>("up");
        QTest::addColumn<float>("down");
        QTest::addColumn<float>("closest");
        // The sample table of the rounding functions; 0.99999994 is the largest float below 1.
        const struct {
            float input, up, down, closest;
        } rows[] = {
            {1, 1, 1, 1},
            {10, 10, 10, 10},
            {0.1f, 0.1f, 0.1f, 0.1f},
            {2, 5, 2, 2},
            {20, 50, 20, 20},
            {200, 200, 100, 200},
            {0.2f, 0.2f, 0.1f, 0.2f},
            {5, 10, 5, 5},
            {50, 50, 20, 50},
            {500, 1000, 500, 500},
            {0.5f, 0.5f, 0.2f, 0.5f},
            {3, 5, 2, 2},
            {7, 10, 5, 5},
            {1.41f, 2, 1, 1},
            {1.42f, 2, 1, 2},
            {3.16f, 5, 2, 2},
            {3.17f, 5, 2, 5},
            {7.07f, 10, 5, 5},
            {7.08f, 10, 5, 10},
            {12, 20, 10, 10},
            {0.03f, 0.05f, 0.02f, 0.02f},
            {0.99999994f, 1, 0.5f, 1},
        };
        for (const auto& r : rows)
            QTest::newRow(qPrintable(QString::number(r.input, 'g', 9)))
                << r.input << r.up << r.down << r.closest;
    }
    void seriesValues() {
        QFETCH(float, input);
        QFETCH(float, up);
        QFETCH(float, down);
        QFETCH(float, closest);
        // Exact float equality: the results are the floats nearest the series values.
        QCOMPARE(exactly(round_up125(input)), exactly(up));
        QCOMPARE(exactly(round_down125(input)), exactly(down));
        QCOMPARE(exactly(closest125(input)), exactly(closest));
    }

    void theMantissaHalfwayBetweenTwoAndFiveGoesToFive() {
        // 3.1622777 and 31.622776 have a single-precision logarithm mantissa of exactly 0.5.
        QCOMPARE(exactly(closest125(3.1622777f)), exactly(5.0f));
        QCOMPARE(exactly(closest125(31.622776f)), exactly(50.0f));
    }

    void inputsWithoutASeriesValue_data() {
        QTest::addColumn<float>("input");
        QTest::addColumn<float>("expected");
        QTest::newRow("zero") << 0.0f << 1.0f;
        QTest::newRow("negative") << -3.0f << 1.0f;
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 1.0f;
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << 2.0e38f;
        QTest::newRow("largest float") << std::numeric_limits<float>::max() << 2.0e38f;
    }
    void inputsWithoutASeriesValue() {
        QFETCH(float, input);
        QFETCH(float, expected);
        const float up = round_up125(input);
        QCOMPARE(exactly(up), exactly(expected));
        QVERIFY(std::isfinite(round_down125(input)) && round_down125(input) > 0);
        QVERIFY(std::isfinite(closest125(input)) && closest125(input) > 0);
    }

    void theSmallestInputsStayPositive() {
        const float tiny = std::numeric_limits<float>::denorm_min();
        QVERIFY(closest125(tiny) > 0);
        QVERIFY(round_down125(tiny) > 0);
        QVERIFY(round_up125(tiny) > 0);
    }
};

QTEST_APPLESS_MAIN(TestNiceNumbers)
#include "test_nice_numbers.moc"
