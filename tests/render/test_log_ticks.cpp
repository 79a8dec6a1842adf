// The lines of a logarithmic axis in the clear style: decades with their minor lines, 1-2-5 lines
// on short axes, the labels, and limits that give no lines.
#include "plot/render/log_ticks.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

QString describe(const std::vector<LogTick>& ticks, bool major) {
    QStringList parts;
    for (const LogTick& t : ticks)
        if (t.major == major)
            parts << (major ? QString::fromStdString(t.label) : QString::number(t.value, 'g', 6));
    return parts.join(' ');
}

} // namespace

class TestLogTicks : public QObject {
    Q_OBJECT
  private slots:
    void lines_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<int>("minors");
        QTest::newRow("one decade") << 1.0 << 10.0 << "1 10" << 8;
        QTest::newRow("three decades") << 1.0 << 1000.0 << "1 10 100 1000" << 24;
        QTest::newRow("single-precision limits")
            << double(0.001f) << double(1000.0f) << "0.001 0.01 0.1 1 10 100 1000" << 48;
        QTest::newRow("not on decades") << 3.0 << 4000.0 << "10 100 1000" << 7 + 8 + 8 + 3;
        QTest::newRow("past the plain range") << 1e-6 << 1e-4 << "10⁻⁶ 10⁻⁵ 10⁻⁴" << 16;
        QTest::newRow("large values") << 1e4 << 1e6 << "10000 10⁵ 10⁶" << 16;
        QTest::newRow("under a decade") << 1.5 << 8.0 << "2 5" << 5;      // 3 4 6 7 8
        QTest::newRow("across a decade") << 0.3 << 2.5 << "0.5 1 2" << 6; // .3 .4 .6 .7 .8 .9
        QTest::newRow("too short for 1-2-5") << 2.5 << 4.5 << "3 4" << 0;
        QTest::newRow("many decades") << 1e-20 << 1e20 << "10⁻²⁰ 10⁻¹⁵ 10⁻¹⁰ 10⁻⁵ 1 10⁵ 10¹⁰ 10¹⁵ 10²⁰" << 32;
    }
    void lines() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, labels);
        QFETCH(int, minors);
        const std::vector<LogTick> ticks = logTicks(min, max);
        QCOMPARE(describe(ticks, true), labels);
        QCOMPARE(static_cast<int>(
                     std::count_if(ticks.begin(), ticks.end(), [](const LogTick& t) { return !t.major; })),
                 minors);
        QVERIFY(std::is_sorted(ticks.begin(), ticks.end(),
                               [](const LogTick& a, const LogTick& b) { return a.value < b.value; }));
        for (const LogTick& t : ticks) {
            QVERIFY(t.value >= min * (1 - 1e-6) && t.value <= max * (1 + 1e-6));
            QCOMPARE(t.label.empty(), !t.major);
        }
    }

    void minorLinesOfADecade() {
        QCOMPARE(describe(logTicks(10, 100), false), QString("20 30 40 50 60 70 80 90"));
    }

    void labels_data() {
        QTest::addColumn<int>("mantissa");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<QString>("label");
        QTest::newRow("one") << 1 << 0 << "1";
        QTest::newRow("thousandth") << 1 << -3 << "0.001";
        QTest::newRow("ten thousand") << 1 << 4 << "10000";
        QTest::newRow("below the plain range") << 1 << -4 << "10⁻⁴";
        QTest::newRow("above it") << 1 << 5 << "10⁵";
        QTest::newRow("two hundredths") << 2 << -2 << "0.02";
        QTest::newRow("mantissa with power") << 2 << 5 << "2×10⁵";
        QTest::newRow("two-digit exponent") << 1 << -12 << "10⁻¹²";
    }
    void labels() {
        QFETCH(int, mantissa);
        QFETCH(int, exponent);
        QFETCH(QString, label);
        QCOMPARE(QString::fromStdString(logTickLabel(mantissa, exponent)), label);
    }

    void limitsWithoutLines_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::newRow("zero minimum") << 0.0 << 10.0;
        QTest::newRow("negative") << -1.0 << 10.0;
        QTest::newRow("equal") << 5.0 << 5.0;
        QTest::newRow("swapped") << 10.0 << 1.0;
        QTest::newRow("infinite") << 1.0 << double(INFINITY);
        QTest::newRow("nan") << double(NAN) << 10.0;
    }
    void limitsWithoutLines() {
        QFETCH(double, min);
        QFETCH(double, max);
        QVERIFY(logTicks(min, max).empty());
    }
};

QTEST_APPLESS_MAIN(TestLogTicks)
#include "test_log_ticks.moc"
