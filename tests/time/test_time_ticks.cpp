// Ticks of a time axis: the calendar step chosen for a range, ticks on whole units of the zone's
// clock, and labels as short as the step allows, in UTC, a fixed offset and Europe/Berlin with its
// daylight saving changes. Times are written as the UTC date-times they stand for; their counts of
// seconds since 1970 were worked out with an independent calendar.
#include "plot/time/TimeTicks.h"

#include "ZoneOfTheMachine.h"

#include <QTest>

#include <cmath>
#include <cstdlib>
#include <ctime>

// Checks the time axis functions against two references: tables of worked-out values and the C
// library's own calendar. A slot ending in _data fills the rows that the slot of the same name
// fetches by column name, and timeTicks is the call most of the tests go through. The tests of a
// local clock hold a ZoneOfTheMachine for the whole test body, created before the first use of
// TimeZone::local(). The zoom test chains two helpers: expectedLabel breaks an instant into
// calendar fields and milliseconds, and onWholeUnits then judges those same fields. Declaring
// TimeStep as a metatype lets it travel through the test tables as a column type.
Q_DECLARE_METATYPE(TimeStep)

namespace {

// Exactly 20803 days of 86400 s. The two times after it add 74460 s (20 h 41 min) and then 5 s
// more, so the tables can write their ranges as offsets from these three.
constexpr double k20261216 = 1797379200; // 2026-12-16 00:00 UTC
constexpr double k20261216_204100 = 1797453660;
constexpr double k20261216_204105 = 1797453665;

// Keeps the order of the ticks, so one list comparison checks both the texts and their sequence.
QStringList labelsOf(const TimeTicks& ticks) {
    QStringList labels;
    for (const TimeTick& tick : ticks.ticks)
        labels << QString::fromStdString(tick.label);
    return labels;
}

// The label a tick should carry, written by the C library's own calendar in the given zone.
QString expectedLabel(double seconds, TimeStep step, bool local, std::tm& fields, int& ms) {
    // Rounding down, not toward zero, keeps the fraction positive before 1970: -1.5 becomes second
    // -2 plus 500 ms, which reads 23:59:58.5.
    const double whole = std::floor(seconds);
    // A double near 1.8e9 holds steps of about 0.0000002 s, so a tick at .010 may be stored
    // slightly below it. Rounding gives 10 ms where truncating could give 9.
    ms = static_cast<int>(std::lround((seconds - whole) * 1000));
    const auto time = static_cast<std::time_t>(whole);
    // Both calls fill the caller's fields, which onWholeUnits and the check of the date read
    // afterwards. They therefore have to be in the same zone as the ticks under test.
    if (local)
        localtime_r(&time, &fields);
    else
        gmtime_r(&time, &fields);
    char text[64];
    // The format for years, which is why the Year case below has nothing to set.
    const char* format = "%Y";
    switch (step.unit) {
    case TimeUnit::Millisecond:
    case TimeUnit::Second:
        format = "%H:%M:%S";
        break;
    case TimeUnit::Minute:
    case TimeUnit::Hour:
        format = "%H:%M";
        break;
    case TimeUnit::Day:
        format = "%m-%d";
        break;
    case TimeUnit::Month:
        format = "%Y-%m";
        break;
    case TimeUnit::Year:
        break;
    }
    std::strftime(text, sizeof text, format, &fields);
    QString label = QString::fromLatin1(text);
    if (step.unit == TimeUnit::Millisecond) {
        // As many decimals as the step needs: a count of 500 or 200 takes one, 10 takes two, 5 or
        // 1 takes three.
        const int decimals = step.count % 100 == 0 ? 1 : step.count % 10 == 0 ? 2 : 3;
        // The extra character kept is the point itself. With a step of 200 ms, 400 ms is written
        // ".400" and cut to ".4"; only zeros are lost, as long as the tick is a multiple of its
        // step.
        label += QString::asprintf(".%03d", ms).left(decimals + 1);
    }
    return label;
}

// Whether a tick's wall time is a whole number of steps.
bool onWholeUnits(const std::tm& t, int ms, TimeStep step) {
    const int n = step.count;
    switch (step.unit) {
    case TimeUnit::Millisecond:
        return ms % n == 0;
    case TimeUnit::Second:
        return ms == 0 && t.tm_sec % n == 0;
    case TimeUnit::Minute:
        return ms == 0 && t.tm_sec == 0 && t.tm_min % n == 0;
    case TimeUnit::Hour:
        // The wall hour is tested, not the elapsed time: with a step of 2 h a tick has to show an
        // even hour on either side of a daylight saving change.
        return ms == 0 && t.tm_sec == 0 && t.tm_min == 0 && t.tm_hour % n == 0;
    case TimeUnit::Day:
        // Only a count of 7 ties days to a fixed place, Monday, which is tm_wday 1 as Sunday is 0.
        // For other counts midnight is all that is asked, since a 2-day step has no natural day to
        // start on.
        return ms == 0 && t.tm_sec == 0 && t.tm_min == 0 && t.tm_hour == 0 && (n != 7 || t.tm_wday == 1);
    case TimeUnit::Month:
        // tm_mon counts from 0, so a step of 3 accepts 0, 3, 6 and 9: January, April, July and
        // October.
        return ms == 0 && t.tm_hour == 0 && t.tm_mday == 1 && t.tm_mon % n == 0;
    case TimeUnit::Year:
        // tm_year counts from 1900, so the full year has to be restored first: 2010 is stored as
        // 110, and a step of 500 years would misjudge the stored number.
        return ms == 0 && t.tm_hour == 0 && t.tm_mday == 1 && t.tm_mon == 0 && (t.tm_year + 1900) % n == 0;
    }
    // Reached only by a unit outside the enumerators above, which then fails the test that asked.
    return false;
}

} // namespace

// The slots share no members, so each can run alone or in any order; what a test needs it builds
// itself or takes from its own table.
class TestTimeTicks : public QObject {
    Q_OBJECT
  private slots:
    void stepForARange_data() {
        QTest::addColumn<double>("range");
        QTest::addColumn<TimeStep>("step");
        // The step nearest (by ratio) a tenth of the range.
        QTest::newRow("10 ms") << 0.01 << TimeStep{TimeUnit::Millisecond, 1};
        // A tenth is 300 ms: 200 is off by a factor of 1.5 and 500 by 1.67, so 200 wins although
        // both are round numbers.
        QTest::newRow("3 s") << 3.0 << TimeStep{TimeUnit::Millisecond, 200};
        QTest::newRow("10 s") << 10.0 << TimeStep{TimeUnit::Second, 1};
        QTest::newRow("a minute") << 60.0 << TimeStep{TimeUnit::Second, 5};
        // A tenth is 18 s, a factor of 1.2 from 15 s and 1.67 from 30 s.
        QTest::newRow("3 minutes") << 180.0 << TimeStep{TimeUnit::Second, 15};
        QTest::newRow("an hour") << 3600.0 << TimeStep{TimeUnit::Minute, 5};
        QTest::newRow("a day") << 86400.0 << TimeStep{TimeUnit::Hour, 2};
        // A tenth is 9.6 h: 12 h is off by 1.25 and 6 h by 1.6. By plain difference 12 h is nearer
        // as well, 2.4 h against 3.6 h.
        QTest::newRow("4 days") << 4 * 86400.0 << TimeStep{TimeUnit::Hour, 12};
        // A tenth is 3 days: 2 days are off by a factor of 1.5, a week by 2.33.
        QTest::newRow("30 days") << 30 * 86400.0 << TimeStep{TimeUnit::Day, 2};
        QTest::newRow("10 weeks") << 70 * 86400.0 << TimeStep{TimeUnit::Day, 7};
        // Months have no fixed length. A tenth is 36.5 days, about 1.2 times an average month of
        // 30.4 days.
        QTest::newRow("a year") << 365 * 86400.0 << TimeStep{TimeUnit::Month, 1};
        QTest::newRow("2.5 years") << 2.5 * 365.25 * 86400 << TimeStep{TimeUnit::Month, 3};
        QTest::newRow("5 years") << 5 * 365.25 * 86400 << TimeStep{TimeUnit::Month, 6};
        QTest::newRow("10 years") << 10 * 365.25 * 86400 << TimeStep{TimeUnit::Year, 1};
        QTest::newRow("25 years") << 25 * 365.25 * 86400 << TimeStep{TimeUnit::Year, 2};
        QTest::newRow("a century") << 100 * 365.25 * 86400 << TimeStep{TimeUnit::Year, 10};
        // A tenth is 400 years: 500 is off by a factor of 1.25 and 200 by 2.
        QTest::newRow("4000 years") << 4000 * 365.25 * 86400 << TimeStep{TimeUnit::Year, 500};
    }
    void stepForARange() {
        QFETCH(double, range);
        QFETCH(TimeStep, step);
        const TimeStep chosen = timeStepFor(range);
        // Compared as a number, so that a failure can print both values.
        QCOMPARE(static_cast<int>(chosen.unit), static_cast<int>(step.unit));
        QCOMPARE(chosen.count, step.count);
    }

    // Each row gives the limits, the zone as text, the number of ticks, the labels the list starts
    // with, the last label and the text that goes with the first tick's date. Both limits count as
    // inside, so a range of n whole steps holds n + 1 ticks.
    void labels_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("firstLabels");
        QTest::addColumn<QString>("lastLabel");
        QTest::addColumn<QString>("date");
        // 60 s at a step of 5 s gives 12 steps and so 13 ticks, the last one on the upper limit
        // itself.
        QTest::newRow("seconds") << k20261216_204100 << k20261216_204100 + 60 << "utc" << 13
                                 << QStringList{"20:41:00", "20:41:05"} << "20:42:00"
                                 << "2026-12-16";
        // The range is half a millisecond longer than ten steps of 10 ms. Fractions like 0.1 are
        // not exact in a double, and a limit at exactly 0.1 might fall just short of the last
        // tick.
        QTest::newRow("hundredths of a second")
            << k20261216_204105 << k20261216_204105 + 0.1005 << "utc" << 11
            << QStringList{"20:41:05.00", "20:41:05.01"} << "20:41:05.10"
            << "2026-12-16";
        // The last "00:00" already belongs to the 17th; the date is still that of the first tick.
        QTest::newRow("hours of a day")
            << k20261216 << k20261216 + 86400 << "utc" << 13 << QStringList{"00:00", "02:00"} << "00:00"
            << "2026-12-16";
        // 2024-02-20 to 2024-03-05, a leap year.
        QTest::newRow("days over a leap day")
            << 1708387200.0 << 1709596800.0 << "utc" << 15
            << QStringList{"02-20", "02-21", "02-22", "02-23", "02-24", "02-25",
                           "02-26", "02-27", "02-28", "02-29", "03-01"}
            << "03-05"
            << "2024";
        // 2026-12-01, a Tuesday, for 70 days: Mondays from 2026-12-07 to 2027-02-08.
        QTest::newRow("weeks start on Monday") << 1796083200.0 << 1796083200.0 + 70 * 86400 << "utc" << 10
                                               << QStringList{"12-07", "12-14"} << "02-08"
                                               << "2026";
        // 2025-11-01 to 2026-05-01.
        QTest::newRow("months across a year") << 1761955200.0 << 1777593600.0 << "utc" << 7
                                              << QStringList{"2025-11", "2025-12", "2026-01"} << "2026-05"
                                              << "";
        // 2026-01-01 to 2028-07-01.
        QTest::newRow("quarters") << 1767225600.0 << 1846022400.0 << "utc" << 11
                                  << QStringList{"2026-01", "2026-04"} << "2028-07"
                                  << "";
        // 2000-01-01 to 2100-01-01.
        QTest::newRow("decades") << 946684800.0 << 4102444800.0 << "utc" << 11 << QStringList{"2000", "2010"}
                                 << "2100"
                                 << "";
        // Negative seconds have to be split downward here too: -1.5 is 23:59:58.5 of the day
        // before, not a time with a negative fraction.
        QTest::newRow("half seconds before 1970")
            << -2.0 << 2.0 << "utc" << 9 << QStringList{"23:59:58.0", "23:59:58.5"} << "00:00:02.0"
            << "1969-12-31";
        // The range starts on a UTC midnight, which this clock shows as 05:30. A step of 30 min
        // fits 6 hours, as a tenth is 36 min.
        QTest::newRow("an offset ahead of UTC")
            << k20261216 << k20261216 + 6 * 3600 << "+05:30" << 13 << QStringList{"05:30", "06:00"} << "11:30"
            << "2026-12-16";
        // The same instants as the row before, but the first tick falls at 21:00 of the previous
        // local day, and the date has to follow the local day.
        QTest::newRow("an offset behind UTC, the day before")
            << k20261216 << k20261216 + 6 * 3600 << "-03:00" << 13 << QStringList{"21:00", "21:30"} << "03:00"
            << "2026-12-15";
    }
    void labels() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(QString, zone);
        QFETCH(int, count);
        QFETCH(QStringList, firstLabels);
        QFETCH(QString, lastLabel);
        QFETCH(QString, date);
        const auto parsed = TimeZone::parse(zone.toStdString());
        // Ends the test when the zone cannot be read, so the dereference below has a value.
        QVERIFY(parsed.has_value());
        const TimeTicks ticks = timeTicks(lo, hi, *parsed);
        const QStringList labels = labelsOf(ticks);
        // Comes before the look at the last label: a failed comparison returns, so last() is not
        // called on an empty list.
        QCOMPARE(labels.size(), count);
        QCOMPARE(labels.mid(0, firstLabels.size()), firstLabels);
        QCOMPARE(labels.last(), lastLabel);
        QCOMPARE(QString::fromStdString(ticks.date), date);
    }

    // The range is 10 real hours with a tick each, 11 in all, while the clock's reading advances
    // by 11 hours. Labels follow the wall clock and distances follow real time.
    void springForwardInBerlinSkipsTheHourTheClockSkips() {
        // Declared first, so it outlives every local time used in the test, and its destructor
        // also puts TZ back when a comparison fails and returns early.
        const ZoneOfTheMachine berlin("Europe/Berlin");
        // 2026-03-28 22:00 UTC (23:00 CET) to 2026-03-29 08:00 UTC (10:00 CEST); 02:00 never shows.
        const TimeTicks ticks = timeTicks(1774735200, 1774771200, TimeZone::local());
        QCOMPARE(labelsOf(ticks), (QStringList{"23:00", "00:00", "01:00", "03:00", "04:00", "05:00", "06:00",
                                               "07:00", "08:00", "09:00", "10:00"}));
        // The first tick is at 23:00 local time, still the day before the change.
        QCOMPARE(QString::fromStdString(ticks.date), QString("2026-03-28"));
        // Every tick is an hour after the one before.
        for (std::size_t i = 1; i < ticks.ticks.size(); ++i)
            QCOMPARE(ticks.ticks[i].seconds - ticks.ticks[i - 1].seconds, 3600.0);
    }

    // Six real hours cover only five hours on the clock, so 12 steps of 30 min give 13 ticks, and
    // 02:00 and 02:30 come twice. Dropping repeated wall times would leave a hole of an hour in
    // the axis.
    void fallBackInBerlinShowsTheRepeatedHalfHoursTwice() {
        const ZoneOfTheMachine berlin("Europe/Berlin");
        // 2026-10-24 22:00 UTC (00:00 CEST) to 2026-10-25 04:00 UTC (05:00 CET).
        const TimeTicks ticks = timeTicks(1792879200, 1792900800, TimeZone::local());
        QCOMPARE(labelsOf(ticks), (QStringList{"00:00", "00:30", "01:00", "01:30", "02:00", "02:30", "02:00",
                                               "02:30", "03:00", "03:30", "04:00", "04:30", "05:00"}));
        for (std::size_t i = 1; i < ticks.ticks.size(); ++i)
            QCOMPARE(ticks.ticks[i].seconds - ticks.ticks[i - 1].seconds, 1800.0);
    }

    // The distance between two month starts is not a whole number of UTC days when the offset
    // changes in between: March 2026 in Berlin is one hour short of 31 days.
    void monthsInBerlinStartAtLocalMidnight() {
        const ZoneOfTheMachine berlin("Europe/Berlin");
        // 2026-03-01 00:00 CET is 2026-02-28 23:00 UTC; 2026-10-01 00:00 CEST is 2026-09-30 22:00 UTC.
        const TimeTicks ticks = timeTicks(1772319600, 1790805600, TimeZone::local());
        QCOMPARE(labelsOf(ticks), (QStringList{"2026-03", "2026-04", "2026-05", "2026-06", "2026-07",
                                               "2026-08", "2026-09", "2026-10"}));
        // The limits are the first and the last month start themselves, so this and the check of
        // the last tick also show that both ends are included.
        QCOMPARE(ticks.ticks.front().seconds, 1772319600.0);
        QCOMPARE(ticks.ticks[1].seconds, 1774994400.0); // 2026-04-01 00:00 CEST, 2026-03-31 22:00 UTC
        QCOMPARE(ticks.ticks.back().seconds, 1790805600.0);
    }

    // Zooming from two centuries down to milliseconds around a leap day and the two daylight saving
    // changes: at every level the ticks lie within the limits in order, on whole units of their
    // step, and carry the labels that the C library's calendar gives.
    void zoomFromYearsToMillisecondsKeepsCorrectLabels_data() {
        QTest::addColumn<double>("centre");
        QTest::addColumn<bool>("local");
        QTest::newRow("leap day, UTC") << 1709208000.0 << false; // 2024-02-29 12:00 UTC
        QTest::newRow("leap day, Berlin") << 1709208000.0 << true;
        QTest::newRow("spring forward, Berlin") << 1774746000.0 << true; // 2026-03-29 01:00 UTC
        QTest::newRow("fall back, Berlin") << 1792890000.0 << true;      // 2026-10-25 01:00 UTC
    }
    void zoomFromYearsToMillisecondsKeepsCorrectLabels() {
        QFETCH(double, centre);
        QFETCH(bool, local);
        // Set for the UTC row too, which thereby shows that UTC ticks do not follow the machine's
        // zone.
        const ZoneOfTheMachine berlin("Europe/Berlin");
        const TimeZone zone = local ? TimeZone::local() : TimeZone::utc();
        int levels = 0;
        // Dividing by 1.25 visits several ranges for each step of the axis. From about 6.3e9 s
        // down to 0.005 s this makes 125 levels.
        for (double range = 200 * 365.25 * 86400; range > 0.005; range /= 1.25, ++levels) {
            // Off-centre a little, so the limits are not whole units themselves.
            const double lo = centre - range * 0.37;
            // 0.37 and 0.63 add up to 1, so the window keeps its full range and the centre stays
            // inside it at every level.
            const double hi = centre + range * 0.63;
            const TimeTicks ticks = timeTicks(lo, hi, zone);
            const QString where = QString("range %1 s").arg(range, 0, 'g', 6);
            // The step is the one nearest a tenth of the range, so about ten ticks are usual; the
            // bounds leave room for the uneven ratios between neighbouring steps.
            QVERIFY2(ticks.ticks.size() >= 3 && ticks.ticks.size() <= 25, qPrintable(where));
            for (std::size_t i = 0; i < ticks.ticks.size(); ++i) {
                const TimeTick& tick = ticks.ticks[i];
                QVERIFY2(tick.seconds >= lo && tick.seconds <= hi, qPrintable(where));
                // Strictly later in real time, which also holds across the repeated autumn hour,
                // where the labels go back.
                if (i > 0) QVERIFY2(tick.seconds > ticks.ticks[i - 1].seconds, qPrintable(where));
                std::tm fields{};
                int ms = 0;
                // Uses the step that the ticks report, so this checks that labels, positions and
                // step agree with each other; whether the step suits the range is the matter of
                // stepForARange.
                const QString expected = expectedLabel(tick.seconds, ticks.step, local, fields, ms);
                QVERIFY2(QString::fromStdString(tick.label) == expected,
                         qPrintable(where + ": " + QString::fromStdString(tick.label) + " not " + expected));
                QVERIFY2(onWholeUnits(fields, ms, ticks.step), qPrintable(where + ": " + expected));
                // Only the first tick is compared, as the date belongs to it, and its fields are
                // still at hand from expectedLabel. The text is empty where the labels carry the
                // year themselves.
                if (i == 0 && !ticks.date.empty()) {
                    // Under month and day the year, under times the date.
                    char date[16];
                    std::strftime(date, sizeof date, ticks.step.unit == TimeUnit::Day ? "%Y" : "%Y-%m-%d",
                                  &fields);
                    QCOMPARE(QString::fromStdString(ticks.date), QString::fromLatin1(date));
                }
            }
        }
        // Guards against a loop that ends early and passes without having tested much.
        QVERIFY(levels > 100);
    }

    // Thinned labels are as short as the step between the numbered ticks allows.
    void numberedStepOfThinnedLabels_data() {
        QTest::addColumn<TimeStep>("step");
        QTest::addColumn<QList<qint64>>("numbered"); // TimeTick::steps of the numbered ticks
        QTest::addColumn<TimeStep>("expected");
        QTest::addColumn<QString>("label"); // of 2026-12-16 20:41:05 (or 2027-01-01) at that step
        // Numbers 2 apart at 500 ms each are 1000 ms apart, which is carried over to a step of 1
        // s, so the decimals go.
        QTest::newRow("half seconds, every other: whole seconds")
            << TimeStep{TimeUnit::Millisecond, 500} << QList<qint64>{0, 2, 4} << TimeStep{TimeUnit::Second, 1}
            << "20:41:05";
        QTest::newRow("fifths, every fifth: whole seconds")
            << TimeStep{TimeUnit::Millisecond, 200} << QList<qint64>{5, 10, 15}
            << TimeStep{TimeUnit::Second, 1} << "20:41:05";
        // 2 times 100 ms is 200 ms, short of a whole second, so the decimal has to stay.
        QTest::newRow("tenths, every other: still tenths")
            << TimeStep{TimeUnit::Millisecond, 100} << QList<qint64>{0, 2, 4}
            << TimeStep{TimeUnit::Millisecond, 200} << "20:41:05.0";
        // 2 times 5 ms is 10 ms, which saves one of three decimals.
        QTest::newRow("5 ms, every other: hundredths")
            << TimeStep{TimeUnit::Millisecond, 5} << QList<qint64>{0, 2}
            << TimeStep{TimeUnit::Millisecond, 10} << "20:41:05.00";
        QTest::newRow("half minutes, every other: minutes")
            << TimeStep{TimeUnit::Second, 30} << QList<qint64>{0, 2, 4} << TimeStep{TimeUnit::Minute, 1}
            << "20:41";
        // The two 4s are one wall time shown twice by a clock set back. Their distance of 0 must
        // not become a step; the distance from 4 to 6 gives 1000 ms.
        QTest::newRow("a repeated wall time counts once")
            << TimeStep{TimeUnit::Millisecond, 500} << QList<qint64>{4, 4, 6} << TimeStep{TimeUnit::Second, 1}
            << "20:41:05";
        // A single number has no distance to another, so there is nothing to widen the step by.
        QTest::newRow("one number keeps the step") << TimeStep{TimeUnit::Millisecond, 500} << QList<qint64>{2}
                                                   << TimeStep{TimeUnit::Millisecond, 500} << "20:41:05.0";
        // 2 times 6 months is 12 months, carried over to a year; the large numbers show that only
        // their distance matters.
        QTest::newRow("half years, every other: years")
            << TimeStep{TimeUnit::Month, 6} << QList<qint64>{4000, 4002} << TimeStep{TimeUnit::Year, 1}
            << "2027";
        QTest::newRow("quarters, every other: half years")
            << TimeStep{TimeUnit::Month, 3} << QList<qint64>{0, 2} << TimeStep{TimeUnit::Month, 6}
            << "2027-01";
    }
    void numberedStepOfThinnedLabels() {
        QFETCH(TimeStep, step);
        QFETCH(QList<qint64>, numbered);
        QFETCH(TimeStep, expected);
        QFETCH(QString, label);
        const TimeStep found =
            numberedStep(step, std::vector<std::int64_t>(numbered.begin(), numbered.end()));
        QCOMPARE(static_cast<int>(found.unit), static_cast<int>(expected.unit));
        QCOMPARE(found.count, expected.count);
        // Month and year labels are read at a New Year, an instant that is a whole unit of both;
        // the others are read at a time with seconds to show.
        const double at = expected.unit == TimeUnit::Year || expected.unit == TimeUnit::Month
                              ? 1798761600.0 // 2027-01-01 00:00 UTC
                              : k20261216_204105;
        // Labels with the step that was found, not the expected one, so the whole path from
        // thinned numbers to text is tested.
        QCOMPARE(QString::fromStdString(timeLabel(at, found, TimeZone::utc())), label);
    }

    // The line under the labels: a date under times, a year under month and day, nothing under
    // labels that show the year.
    void rowUnderTheLabels() {
        const TimeZone utc = TimeZone::utc();
        QCOMPARE(rowText(k20261216_204105, {TimeUnit::Second, 1}, utc), std::string("2026-12-16"));
        QCOMPARE(rowText(k20261216_204105, {TimeUnit::Day, 1}, utc), std::string("2026"));
        QCOMPARE(rowText(k20261216_204105, {TimeUnit::Day, 7}, utc), std::string("2026"));
        // Labels of months already read like "2026-12", so a line below them would only repeat the
        // year.
        QCOMPARE(rowText(k20261216_204105, {TimeUnit::Month, 1}, utc), std::string());
        QCOMPARE(rowText(k20261216_204105, {TimeUnit::Year, 1}, utc), std::string());
        // New Year's Eve at 23:30 UTC is already the new year an hour ahead.
        QCOMPARE(rowText(1798759800.0, {TimeUnit::Day, 1}, *TimeZone::parse("+01:00")), std::string("2027"));
    }

    void durationsOfSteps_data() {
        QTest::addColumn<TimeStep>("step");
        QTest::addColumn<QString>("text");
        QTest::newRow("milliseconds") << TimeStep{TimeUnit::Millisecond, 500} << "500 ms";
        QTest::newRow("seconds") << TimeStep{TimeUnit::Second, 30} << "30 s";
        QTest::newRow("minutes") << TimeStep{TimeUnit::Minute, 30} << "30 min";
        QTest::newRow("hours") << TimeStep{TimeUnit::Hour, 6} << "6 h";
        QTest::newRow("a day") << TimeStep{TimeUnit::Day, 1} << "1 d";
        // A week is a step of 7 days and not a unit of its own, so it is written in days.
        QTest::newRow("a week") << TimeStep{TimeUnit::Day, 7} << "7 d";
        QTest::newRow("quarters") << TimeStep{TimeUnit::Month, 3} << "3 mo";
        QTest::newRow("decades") << TimeStep{TimeUnit::Year, 10} << "10 y";
    }
    void durationsOfSteps() {
        QFETCH(TimeStep, step);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(durationText(step)), text);
    }

    void limitsWithoutTicks_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::newRow("equal") << 5.0 << 5.0;
        QTest::newRow("crossed") << 5.0 << 4.0;
        // Every ordered comparison with NaN is false, so a test for crossed limits alone need not
        // catch it.
        QTest::newRow("not a number") << std::nan("") << 4.0;
        QTest::newRow("infinite") << 0.0 << HUGE_VAL;
        // 1e13 s is more than 300,000 years. The limits are finite and in order, so only a bound
        // on the calendar can turn them away.
        QTest::newRow("past the calendar") << 0.0 << 1.0e13;
    }
    void limitsWithoutTicks() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QVERIFY(timeTicks(lo, hi, TimeZone::utc()).ticks.empty());
    }

    void zones_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Rows with an invalid text hold a 0 here that is not compared.
        QTest::addColumn<int>("offsetSeconds"); // at 2026-12-16, for the fixed ones
        QTest::newRow("utc") << "utc" << true << 0;
        QTest::newRow("UTC") << "UTC" << true << 0;
        // 5 × 3600 + 30 × 60 = 19800 s; behind UTC the whole sum is negative, minutes included.
        QTest::newRow("ahead") << "+05:30" << true << 19800;
        QTest::newRow("behind") << "-03:00" << true << -10800;
        QTest::newRow("the furthest ahead") << "+14:00" << true << 50400;
        QTest::newRow("too far ahead") << "+15:00" << false << 0;
        QTest::newRow("no sign") << "05:30" << false << 0;
        QTest::newRow("one hour digit") << "+5:30" << false << 0;
        QTest::newRow("no colon") << "+0530" << false << 0;
        // The form is right and every character a digit, but minutes end at 59.
        QTest::newRow("60 minutes") << "+05:60" << false << 0;
        QTest::newRow("letters") << "+ab:cd" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
    }
    void zones() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, offsetSeconds);
        const auto zone = TimeZone::parse(text.toStdString());
        // Comes before the offset is read: a valid text that fails to parse ends the test here
        // instead of dereferencing an empty result.
        QCOMPARE(zone.has_value(), valid);
        if (valid)
            QCOMPARE(zone->offsetAt(static_cast<std::int64_t>(k20261216)), std::int64_t{offsetSeconds});
    }

    // Each tick counts the whole steps of the clock before it, one more for each tick after it.
    void ticksCountTheirSteps_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<qint64>("firstSteps");
        // 20:41:00 UTC is 1797453660 s, 359490732 steps of 5 s.
        QTest::newRow("seconds") << k20261216_204100 << k20261216_204100 + 60 << "utc" << qint64(359490732);
        // 05:30 on a clock 5:30 ahead is 2026-12-16 00:00 UTC: 20803 days and 11 half hours.
        QTest::newRow("half hours ahead")
            << k20261216 << k20261216 + 6 * 3600 << "+05:30" << qint64(20803 * 48 + 11);
        // Monday 2026-12-07 is day 20794 of 1970; Monday 1970-01-05 is day 4.
        QTest::newRow("weeks") << 1796083200.0 << 1796083200.0 + 70 * 86400 << "utc"
                               << qint64((20794 - 4) / 7);
        // Months are counted from year 0 and not from 1970, with January as 0, so November 2025 is
        // 2025 × 12 + 10.
        QTest::newRow("months") << 1761955200.0 << 1777593600.0 << "utc" << qint64(2025 * 12 + 10);
        // The month count divided by the step: 24312 months make 8104 quarters.
        QTest::newRow("quarters") << 1767225600.0 << 1846022400.0 << "utc" << qint64(2026 * 12 / 3);
        // Years count from 0 as well: 2000 / 10 = 200.
        QTest::newRow("decades") << 946684800.0 << 4102444800.0 << "utc" << qint64(200);
        // The step is 500 ms, so -2 s is step -4, and the count passes through 0 at 1970 without a
        // jump.
        QTest::newRow("before 1970") << -2.0 << 2.0 << "utc" << qint64(-4);
    }
    void ticksCountTheirSteps() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(QString, zone);
        QFETCH(qint64, firstSteps);
        const TimeTicks ticks = timeTicks(lo, hi, *TimeZone::parse(zone.toStdString()));
        QVERIFY(!ticks.ticks.empty());
        // Numbers that rise by exactly one let numberedStep work out the distance between any two
        // ticks from their counts.
        for (std::size_t k = 0; k < ticks.ticks.size(); ++k)
            QCOMPARE(ticks.ticks[k].steps, std::int64_t(firstSteps + qint64(k)));
    }

    void oneTimeWrittenWhole_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("text");
        QTest::newRow("a whole second") << k20261216_204105 << "utc"
                                        << "2026-12-16 20:41:05 UTC";
        // Zeros at the end of the fraction are dropped: .25 and not .250, and nothing at all for a
        // whole second.
        QTest::newRow("a quarter second") << k20261216_204105 + 0.25 << "utc"
                                          << "2026-12-16 20:41:05.25 UTC";
        QTest::newRow("a millisecond") << k20261216_204105 + 0.001 << "utc"
                                       << "2026-12-16 20:41:05.001 UTC";
        // One second before midnight UTC on the 16th is 23:59:59 of the 15th; 5:30 h later the
        // local day is already the 16th.
        QTest::newRow("ahead, past midnight") << k20261216 - 1 << "+05:30"
                                              << "2026-12-16 05:29:59 +05:30";
        QTest::newRow("behind, the day before") << k20261216 << "-03:00"
                                                << "2026-12-15 21:00:00 -03:00";
        QTest::newRow("the leap day") << 1709208000.0 << "utc"
                                      << "2024-02-29 12:00:00 UTC";
        QTest::newRow("before 1970") << -1.5 << "utc"
                                     << "1969-12-31 23:59:58.5 UTC";
        // A time past the calendar is written as a plain number; dateText then gives an empty
        // text, which the test recognises by the missing space.
        QTest::newRow("not a time") << 1.0e13 << "utc"
                                    << "1e+13";
    }
    void oneTimeWrittenWhole() {
        QFETCH(double, seconds);
        QFETCH(QString, zone);
        QFETCH(QString, text);
        const TimeZone clock = *TimeZone::parse(zone.toStdString());
        QCOMPARE(QString::fromStdString(dateTimeText(seconds, clock)), text);
        // The date alone is the text's first ten characters.
        QCOMPARE(QString::fromStdString(dateText(seconds, clock)),
                 text.contains(' ') ? text.left(10) : QString());
        // As ISO 8601, the offset joined to the time and "Z" for UTC.
        QString iso = text;
        // Each pattern starts with a space, so the hyphens of the date stay as they are, and so
        // does the space between date and time. The number "1e+13" passes unchanged.
        iso.replace(" UTC", "Z").replace(" +", "+").replace(" -", "-");
        QCOMPARE(QString::fromStdString(isoDateTimeText(seconds, clock)), iso);
    }

    // Wall times read on Berlin's clock: one of winter, one the spring change skips, one the autumn
    // change shows twice.
    void wallClockTimesInBerlin_data() {
        // The wall time is written as the seconds since 1970 that a UTC clock with the same
        // reading would have; the difference from the instant is the offset that was applied.
        QTest::addColumn<double>("wall");
        QTest::addColumn<double>("instant");
        QTest::newRow("winter") << 1797457265.5 << k20261216_204105 + 0.5;                // 21:41:05.5
        // 02:30 does not exist on that day. With the winter offset of 3600 s it becomes 01:30 UTC,
        // half an hour after the change, when the clock shows 03:30.
        QTest::newRow("skipped: read before the change") << 1774751400.0 << 1774747800.0; // 03-29 02:30
        // The difference is 7200 s, the summer offset, which picks the first of the two 02:30s;
        // the winter offset would give an instant one hour later.
        QTest::newRow("shown twice: the earlier") << 1792895400.0 << 1792888200.0;        // 10-25 02:30
    }
    void wallClockTimesInBerlin() {
        QFETCH(double, wall);
        QFETCH(double, instant);
        const ZoneOfTheMachine berlin("Europe/Berlin");
        QCOMPARE(instantOfWallClock(wall, TimeZone::local()), instant);
        // A fixed zone takes its offset in minutes: 90 min behind UTC, the instant is 5400 s after
        // the reading, whatever TZ is set to.
        QCOMPARE(instantOfWallClock(wall, TimeZone::fixed(-90)), wall + 5400);
    }

    // The same zone writes a different offset for each instant, so it has to be looked up for the
    // time given and not once for the zone.
    void oneTimeInBerlinCarriesItsOffset() {
        const ZoneOfTheMachine berlin("Europe/Berlin");
        QCOMPARE(dateTimeText(k20261216_204105, TimeZone::local()), "2026-12-16 21:41:05 +01:00");
        // 2026-06-30 12:00 UTC, summer time.
        QCOMPARE(dateTimeText(1782820800, TimeZone::local()), "2026-06-30 14:00:00 +02:00");
    }

    void theMachinesZoneFollowsDaylightSaving() {
        const ZoneOfTheMachine berlin("Europe/Berlin");
        QCOMPARE(TimeZone::local().offsetAt(static_cast<std::int64_t>(k20261216)), std::int64_t{3600});
        // This is 2026-09-30 22:00 UTC, still summer time, so two hours ahead instead of the one
        // in December.
        QCOMPARE(TimeZone::local().offsetAt(1790805600), std::int64_t{7200});
        QVERIFY(TimeZone::parse("local") == TimeZone::local());
    }
};

// Makes a main without an application object, which these tests do not need. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_APPLESS_MAIN(TestTimeTicks)
#include "test_time_ticks.moc"
