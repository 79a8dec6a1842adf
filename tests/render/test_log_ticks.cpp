// The lines of a logarithmic axis in the clear style: decades with their minor lines, 1-2-5 lines
// on short axes, the labels, and limits that give no lines.
#include "plot/render/log_ticks.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// The order of the ticks is kept, so comparing the joined text checks order as well as content.
// Six significant digits hide rounding noise in a minor line's value.
QString describe(const std::vector<LogTick>& ticks, bool major) {
    QStringList parts;
    for (const LogTick& t : ticks)
        if (t.major == major)
            parts << (major ? QString::fromStdString(t.label) : QString::number(t.value, 'g', 6));
    return parts.join(' ');
}

} // namespace

// Qt Test fills the table from a slot ending in _data before it runs the slot of the same name
// without it. Column names and types must therefore agree with the QFETCH lines of that slot.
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
        // 0.001f widened to double is about 0.00100000005, just above the decade, yet the line at
        // 0.001 must still appear. Six decades of eight minor lines make 48.
        QTest::newRow("single-precision limits")
            << double(0.001f) << double(1000.0f) << "0.001 0.01 0.1 1 10 100 1000" << 48;
        // The terms count the minor lines decade by decade: 3 to 9, 20 to 90, 200 to 900, then
        // 2000, 3000 and 4000.
        QTest::newRow("not on decades") << 3.0 << 4000.0 << "10 100 1000" << 7 + 8 + 8 + 3;
        QTest::newRow("past the plain range") << 1e-6 << 1e-4 << "10⁻⁶ 10⁻⁵ 10⁻⁴" << 16;
        // Where one decade needs a power, all are powers.
        QTest::newRow("large values") << 1e4 << 1e6 << "10⁴ 10⁵ 10⁶" << 16;
        QTest::newRow("small values") << 1e-4 << 1e-2 << "10⁻⁴ 10⁻³ 10⁻²" << 16;
        QTest::newRow("plain to the edge") << 1e-3 << 1e4 << "0.001 0.01 0.1 1 10 100 1000 10000" << 56;
        // The span is a factor of 7.5, so 1-2-5 lines carry the labels, and the one at 10⁵ turns
        // the others into powers too. The minors are 3, 4, 6, 7, 8 and 9 times 10⁴.
        QTest::newRow("under a decade with a power") << 2e4 << 1.5e5 << "2×10⁴ 5×10⁴ 10⁵" << 6;
        QTest::newRow("under a decade") << 1.5 << 8.0 << "2 5" << 5;      // 3 4 6 7 8
        QTest::newRow("across a decade") << 0.3 << 2.5 << "0.5 1 2" << 6; // .3 .4 .6 .7 .8 .9
        // No 1-2-5 value lies between the limits, so every whole mantissa is labelled and nothing
        // is left to be minor.
        QTest::newRow("too short for 1-2-5") << 2.5 << 4.5 << "3 4" << 0;
        // Here the minor lines are whole decades: 41 decade lines less the 9 labelled ones leave
        // 32.
        QTest::newRow("many decades")
            << 1e-20 << 1e20 << "10⁻²⁰ 10⁻¹⁵ 10⁻¹⁰ 10⁻⁵ 10⁰ 10⁵ 10¹⁰ 10¹⁵ 10²⁰" << 32;
        // Labels ten decades apart or more: the fainter decade lines a fifth of that apart.
        QTest::newRow("a hundred decades")
            << 1e-50 << 1e50 << "10⁻⁵⁰ 10⁻⁴⁰ 10⁻³⁰ 10⁻²⁰ 10⁻¹⁰ 10⁰ 10¹⁰ 10²⁰ 10³⁰ 10⁴⁰ 10⁵⁰" << 40;
        QTest::newRow("six hundred decades")
            << 1e-300 << 1e300 << "10⁻³⁰⁰ 10⁻²⁰⁰ 10⁻¹⁰⁰ 10⁰ 10¹⁰⁰ 10²⁰⁰ 10³⁰⁰" << 24;
        QTest::newRow("two hundred decades")
            << 1e-100 << 1e100 << "10⁻¹⁰⁰ 10⁻⁸⁰ 10⁻⁶⁰ 10⁻⁴⁰ 10⁻²⁰ 10⁰ 10²⁰ 10⁴⁰ 10⁶⁰ 10⁸⁰ 10¹⁰⁰" << 40;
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
            // The relative slack admits a decade line that rounding puts a hair outside its limit,
            // as 0.001 is outside 0.001f.
            QVERIFY(t.value >= min * (1 - 1e-6) && t.value <= max * (1 + 1e-6));
            QCOMPARE(t.label.empty(), !t.major);
        }
    }

    // A labelled line's steps count from the line at 1 whatever the limits, so that thinning the
    // labels of a panned axis keeps the same ones.
    void stepsCountFromOne_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QList<long>>("steps");
        QTest::newRow("decades") << 3.0 << 4000.0 << QList<long>{1, 2, 3};
        QTest::newRow("decades below 1") << 0.002 << 0.5 << QList<long>{-2, -1};
        QTest::newRow("every fifth decade") << 1e-20 << 1e20 << QList<long>{-4, -3, -2, -1, 0, 1, 2, 3, 4};
        // Counting along the 1-2-5 series from 1 as step 0, 2 is step 1, 5 is 2, 10 is 3 and 20 is
        // 4.
        QTest::newRow("1-2-5 lines") << 3.0 << 25.0 << QList<long>{2, 3, 4};
        QTest::newRow("every mantissa") << 2.5 << 4.5 << QList<long>{2, 3};
    }
    void stepsCountFromOne() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QList<long>, steps);
        QList<long> found;
        // Minor lines carry step 0, which is also the step of the labelled line at 1, so only the
        // major flag tells the two apart.
        for (const LogTick& t : logTicks(min, max))
            if (t.major)
                found << t.steps;
            else
                QCOMPARE(t.steps, 0L);
        QCOMPARE(found, steps);
    }

    void minorLinesOfADecade() {
        QCOMPARE(describe(logTicks(10, 100), false), QString("20 30 40 50 60 70 80 90"));
    }

    // Exponents from -3 to 4 are written plainly and those outside as powers. A mantissa of 1 is
    // dropped before a power, while any other is multiplied in.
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

    // Zero and negative limits have no logarithm, and an equal pair spans nothing. Swapped limits
    // are not put in order but give an empty list like the rest.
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
