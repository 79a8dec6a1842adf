// The X grid of a time axis on the recording: lines at the calendar ticks, their labels centred
// under them without overlapping, the dates of the first time and of each new day, and labels that stay right
// from decades down to milliseconds, over a leap day and both daylight saving changes of Europe/Berlin.
// Counts of seconds since 1970 were worked out with an independent calendar; the zoom test reads every label
// back through the C library's own calendar.
#include "plot/render/clear_grid.h"
#include "plot/render/grid.h"

#include "../render/render_fixture.h"
#include "RecordedOps.h"
#include "ZoneOfTheMachine.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

constexpr SIZEF kLabelBox{476625, 6 * 65536}; // the grid's label box, 400 * 65536 / 55 by 6.0
constexpr double kBox = kLabelBox.cx / 65536.0;
constexpr std::int32_t kLabelY = 43; // one box below the frame
constexpr std::int32_t kDateY = 35;  // one line further down

struct Drawn {
    std::vector<std::int32_t> lines; // page x of each vertical line
    std::vector<gpiop::CharStringAt> labels;
    std::vector<gpiop::CharStringAt> dates;
    double xscale = 0;
};

std::unique_ptr<PlotState> timePlot(double lo, double hi, TimeZone zone) {
    auto ps = std::make_unique<PlotState>();
    ps->xmin = lo, ps->xmax = hi, ps->xgrid = (hi - lo) / 5;
    ps->ymin = 0, ps->ymax = 10, ps->ygrid = 2;
    ps->time_axis = true;
    ps->time_zone = zone;
    // The scale factors the renderer sets on entry, in a table's double precision.
    ps->xscale = PlotState::xwidth / (hi - lo);
    ps->yscale = 300.0 / (ps->ymax - ps->ymin);
    return ps;
}

Drawn draw(const PlotState& ps) {
    static RendererStatics statics;
    auto hps = GpiCreatePS({500, 375});
    drawCartesianGrid(ps, statics, hps.get());
    Drawn drawn;
    drawn.xscale = ps.xscale;
    const auto passes = recordedOps<gpiop::PolyLineDisjoint>(*hps);
    if (passes.size() == 2)
        for (std::size_t k = 0; k < passes[1].points.size(); k += 2)
            drawn.lines.push_back(passes[1].points[k].x);
    for (const auto& text : recordedTexts(*hps)) {
        if (text.at.y == kLabelY) drawn.labels.push_back(text);
        if (text.at.y == kDateY) drawn.dates.push_back(text);
    }
    return drawn;
}

QStringList textsOf(const std::vector<gpiop::CharStringAt>& texts) {
    QStringList list;
    for (const auto& text : texts)
        list << QString::fromStdString(text.text);
    return list;
}

// Where the grid centres a label: a quarter box per character left of its line.
std::int32_t lineUnder(const gpiop::CharStringAt& label) {
    return label.at.x + (static_cast<std::int32_t>(label.text.size() * 0.25 * kLabelBox.cx) >> 16);
}

// The C library's wall clock of an instant, in the machine's zone or in UTC.
std::tm wallClock(double seconds, bool local) {
    const auto whole = static_cast<std::time_t>(std::floor(seconds));
    std::tm fields{};
    if (local)
        localtime_r(&whole, &fields);
    else
        gmtime_r(&whole, &fields);
    return fields;
}

long offsetAt(double seconds, bool local) {
    return local ? wallClock(seconds, true).tm_gmtoff : 0;
}

// A label written the way its shape says, by the C library from the instant.
std::string written(double seconds, const std::string& shape, bool local) {
    const std::tm t = wallClock(seconds, local);
    char text[64];
    const std::size_t dot = shape.find('.');
    if (dot != std::string::npos) {
        const int decimals = static_cast<int>(shape.size() - dot - 1);
        long fraction = std::lround((seconds - std::floor(seconds)) * 1000);
        for (int i = decimals; i < 3; ++i)
            fraction /= 10;
        std::snprintf(text, sizeof text, "%02d:%02d:%02d.%0*ld", t.tm_hour, t.tm_min, t.tm_sec, decimals,
                      fraction);
        return text;
    }
    const char* format = shape.size() == 8   ? "%H:%M:%S"
                         : shape.size() == 4 ? "%Y"
                         : shape[2] == ':'   ? "%H:%M"
                         : shape[2] == '-'   ? "%m-%d"
                                             : "%Y-%m";
    std::strftime(text, sizeof text, format, &t);
    return text;
}

// The instant near `near` whose wall clock the label shows, tried on the days, years and offsets
// around it; none when no such instant lies within `reach` seconds.
std::optional<double> instantOf(const std::string& label, double near, double reach, bool local) {
    int a = 0, b = 0, c = 0;
    double seconds = 0;
    for (const long offset : {offsetAt(near - 7200, local), offsetAt(near + 7200, local)}) {
        const std::tm around = wallClock(near + offset, false);
        for (int shift = -1; shift <= 1; ++shift) {
            std::tm wall{};
            wall.tm_year = around.tm_year, wall.tm_mon = around.tm_mon, wall.tm_mday = around.tm_mday;
            double fraction = 0;
            if (label[2] == ':') {
                wall.tm_mday += shift;
                const int fields = std::sscanf(label.c_str(), "%d:%d:%lf", &a, &b, &seconds);
                wall.tm_hour = a, wall.tm_min = b;
                if (fields == 3) wall.tm_sec = static_cast<int>(seconds), fraction = seconds - wall.tm_sec;
            } else if (label.size() == 5 && std::sscanf(label.c_str(), "%d-%d", &a, &b) == 2) {
                wall.tm_year += shift, wall.tm_mon = a - 1, wall.tm_mday = b;
            } else if (label.size() == 7 && std::sscanf(label.c_str(), "%d-%d", &a, &c) == 2) {
                wall.tm_year = a - 1900, wall.tm_mon = c - 1, wall.tm_mday = 1;
            } else if (label.size() == 4 && std::sscanf(label.c_str(), "%d", &a) == 1) {
                wall.tm_year = a - 1900, wall.tm_mon = 0, wall.tm_mday = 1;
            } else {
                return std::nullopt;
            }
            const double instant = static_cast<double>(timegm(&wall)) + fraction - offset;
            if (std::fabs(instant - near) <= reach && written(instant, label, local) == label) return instant;
        }
    }
    return std::nullopt;
}

} // namespace

class TestTimeAxis : public QObject {
    Q_OBJECT
  private slots:
    void ticksAndLabels_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("dates"); // under the first label and each new day's first
        // 2026-12-16 20:41:00 UTC for a minute: 5 s steps, every other one numbered.
        QTest::newRow("seconds") << 1797453660.0 << 1797453720.0 << "utc" << 13
                                 << QStringList{"20:41:00", "20:41:10", "20:41:20", "20:41:30",
                                                "20:41:40", "20:41:50", "20:42:00"}
                                 << QStringList{"2026-12-16"};
        // 2026-12-16 20:00 UTC for six hours on a clock an hour ahead: half hours across midnight,
        // the date of the first and the next day's under its midnight.
        QTest::newRow("half hours across midnight")
            << 1797451200.0 << 1797472800.0 << "+01:00" << 13
            << QStringList{"21:00", "21:30", "22:00", "22:30", "23:00", "23:30", "00:00",
                           "00:30", "01:00", "01:30", "02:00", "02:30", "03:00"}
            << QStringList{"2026-12-16", "", "", "", "", "", "2026-12-17"};
        // 2026-12-16 to 2026-12-21 UTC: twelve hours, every midnight dated.
        QTest::newRow("twelve hours over five days")
            << 1797379200.0 << 1797811200.0 << "utc" << 11
            << QStringList{"00:00", "12:00", "00:00", "12:00", "00:00", "12:00",
                           "00:00", "12:00", "00:00", "12:00", "00:00"}
            << QStringList{"2026-12-16", "", "2026-12-17", "", "2026-12-18", "",
                           "2026-12-19", "", "2026-12-20", "", "2026-12-21"};
        // 2026-12-16 23:00 UTC for ten hours: midnight stands too close to the first date, so the
        // new day is dated at its next hour.
        QTest::newRow("a new day next to the first date")
            << 1797462000.0 << 1797498000.0 << "utc" << 11
            << QStringList{"23:00", "00:00", "01:00", "02:00", "03:00", "04:00",
                           "05:00", "06:00", "07:00", "08:00", "09:00"}
            << QStringList{"2026-12-16", "", "2026-12-17"};
        // 2026-03-28 12:00 CET to 2026-03-30 12:00 CEST in Berlin: six hours on the machine's
        // clock, the day that springs forward an hour short.
        QTest::newRow("six hours over the spring forward, Berlin")
            << 1774695600.0 << 1774864800.0 << "local" << 9
            << QStringList{"12:00", "18:00", "00:00", "06:00", "12:00", "18:00", "00:00", "06:00", "12:00"}
            << QStringList{"2026-03-28", "", "2026-03-29", "", "", "", "2026-03-30"};
        // 2024-02-21 to 2024-03-06 UTC: days, every other one numbered, the leap day among them.
        QTest::newRow("days over the leap day")
            << 1708473600.0 << 1709683200.0 << "utc" << 15
            << QStringList{"02-21", "02-23", "02-25", "02-27", "02-29", "03-02", "03-04", "03-06"}
            << QStringList{"2024"};
        // 2026-12-16 20:41:05 UTC for ten seconds: every second, the even ones numbered.
        QTest::newRow("even seconds numbered")
            << 1797453665.0 << 1797453675.0 << "utc" << 11
            << QStringList{"20:41:06", "20:41:08", "20:41:10", "20:41:12", "20:41:14"}
            << QStringList{"2026-12-16"};
        // 2026-12-16 20:41:05 UTC for six seconds: half seconds, whole seconds numbered.
        QTest::newRow("half seconds, whole ones numbered")
            << 1797453665.0 << 1797453671.0 << "utc" << 13
            << QStringList{"20:41:05", "20:41:06", "20:41:07", "20:41:08", "20:41:09", "20:41:10", "20:41:11"}
            << QStringList{"2026-12-16"};
        // 2026-12-25 to 2027-01-08 UTC: days, the year under the first and under the new year's
        // first number.
        QTest::newRow("days across a new year")
            << 1798156800.0 << 1799366400.0 << "utc" << 15
            << QStringList{"12-25", "12-27", "12-29", "12-31", "01-02", "01-04", "01-06", "01-08"}
            << QStringList{"2026", "", "", "", "2027"};
        // 2000-01-01 to 2030-01-01 UTC: every second year.
        QTest::newRow("years") << 946684800.0 << 1893456000.0 << "utc" << 16
                               << QStringList{"2000", "2002", "2004", "2006", "2008", "2010", "2012", "2014",
                                              "2016", "2018", "2020", "2022", "2024", "2026", "2028", "2030"}
                               << QStringList{};
    }
    void ticksAndLabels() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(QString, zone);
        QFETCH(int, lines);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, dates);
        const ZoneOfTheMachine berlin("Europe/Berlin");
        const auto ps = timePlot(lo, hi, *TimeZone::parse(zone.toStdString()));
        const Drawn drawn = draw(*ps);
        QCOMPARE(int(drawn.lines.size()), lines);
        QCOMPARE(drawn.lines.front(), 50);
        QCOMPARE(drawn.lines.back(), 450);
        QCOMPARE(textsOf(drawn.labels), labels);
        // Each label centred under a line, the first under the first.
        for (const auto& label : drawn.labels)
            QVERIFY2(std::count(drawn.lines.begin(), drawn.lines.end(), lineUnder(label)) == 1,
                     label.text.c_str());
        // Each date centred under the label of its place in `dates`.
        QStringList under;
        for (const auto& label : drawn.labels) {
            QString text;
            for (const auto& date : drawn.dates)
                if (lineUnder(date) == lineUnder(label)) text = QString::fromStdString(date.text);
            under << text;
        }
        while (!under.isEmpty() && under.back().isEmpty())
            under.removeLast();
        QCOMPARE(under, dates);
        QCOMPARE(int(drawn.dates.size()), int(dates.size() - dates.count(QString())));
    }

    // The clear style dates the same days under its own numbers, centred on them in its own size,
    // on one line below them.
    void theClearStyleDatesEachNewDay() {
        const ZoneOfTheMachine berlin("Europe/Berlin");
        const auto ps = timePlot(1774695600.0, 1774864800.0, TimeZone::local()); // as "six hours ... Berlin"
        ps->style = PlotStyle::Clear;
        static RendererStatics statics;
        auto hps = GpiCreatePS({500, 375});
        const TargetGeometry target = pictureFileGeometry(1000, 750);
        drawClearNumbers(*ps, statics, clearAxes(*ps, statics), hps.get(), target);
        const SIZEF box = textBox(target, kTickPoints, GRADIENTL{1, 0});
        std::vector<std::pair<std::string, double>> times, dates; // texts and the page x they centre on
        std::set<std::int32_t> dateLines;
        for (const auto& text : recordedTexts(*hps)) {
            const double centre = text.at.x + textAdvance(text.text, box) / 2;
            if (text.text.size() == 5 && text.text[2] == ':') times.emplace_back(text.text, centre);
            if (text.text.size() == 10 && text.text[4] == '-') {
                dates.emplace_back(text.text, centre);
                dateLines.insert(text.at.y);
            }
        }
        QCOMPARE(int(times.size()), 9);
        QCOMPARE(dateLines.size(), std::size_t(1));
        const std::vector<std::pair<std::string, int>> expected{
            {"2026-03-28", 0}, {"2026-03-29", 2}, {"2026-03-30", 6}};
        QCOMPARE(int(dates.size()), int(expected.size()));
        for (std::size_t k = 0; k < expected.size(); ++k) {
            QCOMPARE(dates[k].first, expected[k].first);
            QVERIFY(std::fabs(dates[k].second - times[expected[k].second].second) <= 1);
            QCOMPARE(times[expected[k].second].first, std::string(k == 0 ? "12:00" : "00:00"));
        }
    }

    // The clear style's long time numbers stay clear of each other, also where the first moves
    // along out of the corner under the Y numbers: from six days down to a second.
    void theClearStylesNumbersNeverMeet() {
        const TargetGeometry target = pictureFileGeometry(500, 375);
        for (const double width : {6 * 86400.0, 86400.0, 10800.0, 90.0, 1.0}) {
            const auto ps = timePlot(1797453665.0, 1797453665.0 + width, TimeZone::utc());
            ps->style = PlotStyle::Clear;
            static RendererStatics statics;
            auto hps = GpiCreatePS({500, 375});
            drawClearNumbers(*ps, statics, clearAxes(*ps, statics), hps.get(), target);
            std::vector<gpiop::CharStringAt> below; // the texts under the frame, left to right
            for (const auto& text : recordedTexts(*hps))
                if (text.at.y < PlotState::ptl.y) below.push_back(text);
            std::sort(below.begin(), below.end(),
                      [](const auto& a, const auto& b) { return a.at.x < b.at.x; });
            const QByteArray level = QByteArray::number(width) + " s";
            QVERIFY2(below.size() >= 3, level);
            for (std::size_t k = 0; k < below.size(); ++k)
                for (std::size_t j = k + 1; j < below.size(); ++j)
                    QVERIFY2(!render_test::areaOf(below[k]).meets(render_test::areaOf(below[j])),
                             level + ": " + QByteArray::fromStdString(below[k].text + " " + below[j].text));
        }
    }

    // The clear style thins its numbers to round steps and writes them as short as the step
    // between them allows; under month and day it writes the year of the first and of a new one.
    void theClearStylesThinnedNumbersAreShort_data() {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("under");
        // The first number would reach under the Y numbers, and moved along it meets the next.
        QTest::newRow("six seconds") << 1797453665.0 << 1797453671.0
                                     << QStringList{"20:41:06", "20:41:07", "20:41:08",
                                                    "20:41:09", "20:41:10", "20:41:11"}
                                     << QStringList{"2026-12-16"};
        QTest::newRow("three seconds")
            << 1797453665.0 << 1797453668.0 << QStringList{"20:41:05", "20:41:06", "20:41:07", "20:41:08"}
            << QStringList{"2026-12-16"};
        QTest::newRow("two weeks across a new year")
            << 1798156800.0 << 1799366400.0
            << QStringList{"12-25", "12-27", "12-29", "12-31", "01-02", "01-04", "01-06", "01-08"}
            << QStringList{"2026", "2027"};
    }
    void theClearStylesThinnedNumbersAreShort() {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, under);
        const auto ps = timePlot(lo, hi, TimeZone::utc());
        ps->style = PlotStyle::Clear;
        static RendererStatics statics;
        auto hps = GpiCreatePS({500, 375});
        drawClearNumbers(*ps, statics, clearAxes(*ps, statics), hps.get(), pictureFileGeometry(500, 375));
        std::map<std::int32_t, QStringList> rows; // times, dates and years by baseline, top first
        for (const auto& text : recordedTexts(*hps))
            if (text.text.size() >= 4 && text.at.y < PlotState::ptl.y)
                rows[-text.at.y] << QString::fromStdString(text.text);
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows.begin()->second, numbers);
        QCOMPARE(std::next(rows.begin())->second, under);
    }

    void secondsAreEvenlySpaced() {
        const Drawn drawn = draw(*timePlot(1797453660.0, 1797453720.0, TimeZone::utc()));
        QCOMPARE(drawn.lines,
                 (std::vector<std::int32_t>{50, 83, 116, 150, 183, 216, 250, 283, 316, 350, 383, 416, 450}));
        QCOMPARE(drawn.labels.front().at, (POINTL{36, kLabelY})); // 8 characters: 14 units left
    }

    void noNumberingDrawsTheLinesAlone() {
        auto ps = timePlot(1797453660.0, 1797453720.0, TimeZone::utc());
        ps->labl_cnvt = IDM_LABEL_NONE;
        const Drawn drawn = draw(*ps);
        QCOMPARE(int(drawn.lines.size()), 13);
        QVERIFY(drawn.labels.empty());
        QVERIFY(drawn.dates.empty());
    }

    void onlyALinearXIsATimeAxis() {
        auto ps = timePlot(1.0, 1000.0, TimeZone::utc());
        ps->xlog = IDM_X_LOG;
        ps->xgrid = 100;
        for (const auto& label : draw(*ps).labels)
            QVERIFY2(label.text.find(':') == std::string::npos, label.text.c_str());
    }

    // From 40 years down to 2 ms around a leap day in UTC and around both clock changes of Berlin:
    // at every width the labels are numbered, clear of each other, and each is the wall clock of the
    // instant at its line as the C library's calendar writes it; so is each date under them.
    void zoomFromYearsToMilliseconds_data() {
        QTest::addColumn<double>("centre");
        QTest::addColumn<bool>("local");
        QTest::newRow("leap day, UTC") << 1709208000.0 << false;         // 2024-02-29 12:00 UTC
        QTest::newRow("spring forward, Berlin") << 1774746000.0 << true; // 2026-03-29 02:00 CET
        QTest::newRow("fall back, Berlin") << 1792890000.0 << true;      // 2026-10-25 03:00 CEST
    }
    void zoomFromYearsToMilliseconds() {
        QFETCH(double, centre);
        QFETCH(bool, local);
        const ZoneOfTheMachine berlin("Europe/Berlin");
        const TimeZone zone = local ? TimeZone::local() : TimeZone::utc();
        int levels = 0;
        for (double width = 40 * 365.25 * 86400; width > 0.002; width /= 2.5, ++levels) {
            // Off-centre, so that the limits fall on no whole unit.
            const double lo = centre - width * 0.37;
            const Drawn drawn = draw(*timePlot(lo, lo + width, zone));
            const QByteArray level = QByteArray::number(width, 'g', 4) + " s";
            QVERIFY2(drawn.labels.size() >= 3, level);
            const bool times = drawn.labels.front().text[2] == ':';
            const bool monthDay = drawn.labels.front().text[2] == '-';
            // Under times a date, under month and day a year.
            const char* const format = times ? "%Y-%m-%d" : "%Y";
            const std::size_t dateLength = times ? 10 : 4;
            std::vector<std::string> days; // the dates (years) of the labels, in order
            for (std::size_t k = 0; k < drawn.labels.size(); ++k) {
                const gpiop::CharStringAt& label = drawn.labels[k];
                const QByteArray where = level + ": " + QByteArray::fromStdString(label.text);
                if (k > 0) {
                    const gpiop::CharStringAt& before = drawn.labels[k - 1];
                    QVERIFY2(label.at.x - before.at.x >= before.text.size() * 0.5 * kBox + kBox, where);
                }
                const double near = lo + (lineUnder(label) - 50) / drawn.xscale;
                const auto instant = instantOf(label.text, near, 2 / drawn.xscale, local);
                QVERIFY2(instant, where);
                // A date under this label is the wall clock's date (or year) of its instant; the
                // first label has one, and so has the first of each day (year) that starts further
                // on, unless it would touch the one before.
                char date[16];
                const std::tm t = wallClock(*instant, local);
                std::strftime(date, sizeof date, format, &t);
                for (const auto& written : drawn.dates)
                    if (lineUnder(written) == lineUnder(label)) QCOMPARE(written.text, std::string(date));
                if (times || monthDay) days.push_back(date);
            }
            QCOMPARE(drawn.dates.empty(), !times && !monthDay);
            if (!times && !monthDay) continue;
            QCOMPARE(lineUnder(drawn.dates.front()), lineUnder(drawn.labels.front()));
            for (std::size_t k = 1; k < drawn.dates.size(); ++k)
                QVERIFY2(drawn.dates[k].at.x - drawn.dates[k - 1].at.x >= dateLength * 0.5 * kBox + kBox,
                         level);
            // No day is dated twice, and two days numbered far apart are dated each.
            days.erase(std::unique(days.begin(), days.end()), days.end());
            QVERIFY2(drawn.dates.size() <= days.size(), level);
            if (drawn.labels.back().at.x - drawn.labels.front().at.x > 200 && days.size() == 2)
                QVERIFY2(drawn.dates.size() == 2, level);
        }
        QVERIFY(levels > 25);
    }
};

QTEST_APPLESS_MAIN(TestTimeAxis)
#include "test_time_axis.moc"
