// A table's set as a curve source: its axis mappings, its line at a column resolution covering the
// same cells as every point drawn (from the summary on a linear X axis, by a scan on a log one, by a
// scan too when Y holds values a log axis cannot place), its gaps, and its markers.
#include "plot/table/TableSeries.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using Kind = AxisMapping::Kind;

std::shared_ptr<const TablePlot> plotOf(std::vector<double> x, std::vector<double> y) {
    Table table;
    table.rows = y.size();
    if (!x.empty()) {
        table.columns.emplace_back().values = std::move(x);
        table.xColumn = 0;
    }
    table.columns.emplace_back().values = std::move(y);
    table.leftSets = {table.columns.size() - 1};
    return makeTablePlot(std::move(table));
}

// A random walk above zero with single-sample spikes, some missing Y and X values, and a few
// values a log Y axis cannot place.
std::shared_ptr<const TablePlot> randomWalk(std::size_t points) {
    std::vector<double> x;
    std::vector<double> y;
    std::mt19937_64 random(20261218);
    std::normal_distribution<double> step(0, 1);
    double level = 1000;
    for (std::size_t i = 0; i < points; ++i) {
        level = std::clamp(level + step(random), 10.0, 2000.0);
        double v = level;
        if (random() % 3000 == 0) v += (random() % 2 ? 1 : -1) * 500.0;
        if (random() % 2000 == 0) v = kNaN;
        if (random() % 20000 == 0) v = -1;
        x.push_back(random() % 50000 == 0 ? kNaN : 1 + static_cast<double>(i) * 0.001);
        y.push_back(v);
    }
    return plotOf(std::move(x), std::move(y));
}

// Cells of `columns` page columns by kRows rows, marked by polylines of page points; a segment
// across columns is cut at the columns' middles, as a rasteriser steps along X.
class Cells {
  public:
    static constexpr int kRows = 200;

    Cells(double left, double right, int columns, double bottom, double top)
        : m_left(left), m_right(right), m_columns(columns), m_bottom(bottom), m_top(top),
          m_cells(static_cast<std::size_t>(columns) * kRows, false) {}

    void draw(const std::vector<PagePoint>& line) {
        for (std::size_t k = 0; k < line.size(); ++k) {
            if (std::isnan(line[k].x)) continue;
            const Pen a = pen(line[k]);
            const bool joined = k + 1 < line.size() && !std::isnan(line[k + 1].x);
            segment(a, joined ? pen(line[k + 1]) : a);
        }
    }
    bool operator==(const Cells& other) const { return m_cells == other.m_cells; }
    long marked() const { return std::count(m_cells.begin(), m_cells.end(), true); }

  private:
    struct Pen {
        int column;
        double row;
    };
    Pen pen(PagePoint p) const {
        const double column = std::floor((p.x - m_left) / (m_right - m_left) * m_columns);
        return {static_cast<int>(std::clamp(column, -1.0, double(m_columns))),
                (p.y - m_bottom) / (m_top - m_bottom) * (kRows - 1)};
    }
    void mark(int column, double from, double to) {
        if (column < 0 || column >= m_columns) return;
        const long low = std::max(0L, std::lround(std::min(from, to)));
        const long high = std::min(long(kRows - 1), std::lround(std::max(from, to)));
        for (long row = low; row <= high; ++row)
            m_cells[static_cast<std::size_t>(column) * kRows + row] = true;
    }
    void segment(Pen a, Pen b) {
        if (a.column > b.column) std::swap(a, b);
        if (a.column == b.column) return mark(a.column, a.row, b.row);
        const double span = b.column - a.column;
        for (int c = a.column; c <= b.column; ++c) {
            const double from = std::max(c - 0.5, double(a.column)) - a.column;
            const double to = std::min(c + 0.5, double(b.column)) - a.column;
            mark(c, a.row + (b.row - a.row) * from / span, a.row + (b.row - a.row) * to / span);
        }
    }

    double m_left, m_right;
    int m_columns;
    double m_bottom, m_top;
    std::vector<bool> m_cells;
};

// Every point of set 0 on the page, a gap where a value is missing or cannot be placed.
std::vector<PagePoint> everyPoint(const TablePlot& plot, const AxisMapping& x, const AxisMapping& y) {
    const auto xs = plot.x();
    const auto ys = plot.y(plot.sets[0]);
    std::vector<PagePoint> out;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const PagePoint p{x.page(xs.empty() ? double(i) : xs[i]), y.page(ys[i])};
        out.push_back(std::isnan(p.x) || std::isnan(p.y) ? PagePoint{kNaN, kNaN} : p);
    }
    return out;
}

} // namespace

class TestTableSeries : public QObject {
    Q_OBJECT
  private slots:
    void mapsValues_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("page");
        // An axis from axis value 2 at page 100, 50 page units per axis unit.
        QTest::newRow("linear") << int(Kind::Linear) << 0.0 << 3.0 << 150.0;
        QTest::newRow("linear, offset") << int(Kind::Linear) << -1.0 << 3.0 << 100.0;
        QTest::newRow("linear, below the start") << int(Kind::Linear) << 0.0 << 0.0 << 0.0;
        QTest::newRow("log, a decade up") << int(Kind::Log) << 0.0 << 1000.0 << 150.0;
        QTest::newRow("log, offset") << int(Kind::Log) << 90.0 << 10.0 << 100.0;
        QTest::newRow("log, zero") << int(Kind::Log) << 0.0 << 0.0 << kNaN;
        QTest::newRow("log, zero after the offset") << int(Kind::Log) << -5.0 << 5.0 << kNaN;
        QTest::newRow("log, negative") << int(Kind::Log) << 0.0 << -3.0 << kNaN;
        QTest::newRow("decibel, 10 dB up") << int(Kind::Decibel) << 0.0 << 1000.0 << 150.0;
        QTest::newRow("decibel, at the start") << int(Kind::Decibel) << 0.0 << 100.0 << 100.0;
        QTest::newRow("decibel, negative") << int(Kind::Decibel) << 0.0 << -1.0 << kNaN;
        QTest::newRow("missing value") << int(Kind::Linear) << 0.0 << kNaN << kNaN;
    }
    void mapsValues() {
        QFETCH(int, kind);
        QFETCH(double, offset);
        QFETCH(double, value);
        QFETCH(double, page);
        const AxisMapping axis{static_cast<Kind>(kind), offset, kind == int(Kind::Decibel) ? 20.0 : 2.0,
                               kind == int(Kind::Decibel) ? 5.0 : 50.0, 100.0};
        const double placed = axis.page(value);
        if (std::isnan(page)) {
            QVERIFY(std::isnan(placed));
            return;
        }
        QVERIFY2(std::abs(placed - page) < 1e-9, qPrintable(QString::number(placed)));
        QVERIFY(std::abs(axis.value(placed) - value) < 1e-9 * std::max(1.0, std::abs(value)));
    }

    // The line covers the cells that every point covers, with far fewer points, on every path.
    void coversTheCellsOfEveryPoint_data() {
        QTest::addColumn<int>("xKind");
        QTest::addColumn<double>("xScale");
        QTest::addColumn<int>("yKind");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<int>("columns");
        // X runs from 1 to 1001 (3 decades on a log axis); Y from 10 to 2500.
        QTest::newRow("linear, all") << int(Kind::Linear) << 0.5 << int(Kind::Linear) << 0.0 << 500.0 << 641;
        QTest::newRow("linear, zoomed in")
            << int(Kind::Linear) << 0.5 << int(Kind::Linear) << 123.4 << 140.2 << 1000;
        QTest::newRow("linear, reversed")
            << int(Kind::Linear) << -0.5 << int(Kind::Linear) << -500.0 << 0.0 << 700;
        QTest::newRow("log X") << int(Kind::Log) << 150.0 << int(Kind::Linear) << 0.0 << 450.0 << 900;
        QTest::newRow("log X, zoomed in")
            << int(Kind::Log) << 150.0 << int(Kind::Linear) << 300.0 << 310.0 << 500;
        QTest::newRow("log Y with values it cannot place")
            << int(Kind::Linear) << 0.5 << int(Kind::Log) << 0.0 << 500.0 << 800;
    }
    void coversTheCellsOfEveryPoint() {
        QFETCH(int, xKind);
        QFETCH(double, xScale);
        QFETCH(int, yKind);
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(int, columns);
        static const auto plot = randomWalk(1000000);
        const AxisMapping x{static_cast<Kind>(xKind), 0, 0, xScale, 0};
        const AxisMapping y = yKind == int(Kind::Log) ? AxisMapping{Kind::Log, 0, 1, 100, 0}
                                                      : AxisMapping{Kind::Linear, 0, 0, 0.1, 0};
        const auto series = tableSeries(plot, 0, x, y);
        const std::vector<PagePoint> line = series->line(left, right, columns);
        Cells expected(left, right, columns, 0, 400);
        expected.draw(everyPoint(*plot, x, y));
        Cells drawn(left, right, columns, 0, 400);
        drawn.draw(line);
        QVERIFY(expected.marked() > columns);
        QVERIFY(drawn == expected);
        // A few points per column and per gap (one every 2000 points or so), not a million.
        QVERIFY(line.size() < 10000);
    }

    void breaksAtGaps() {
        const auto plot = plotOf({1, 2, 3, 4, kNaN, 6, 7, 8}, {1, 2, kNaN, 4, 5, 6, -1, 8});
        const AxisMapping linear{};
        const AxisMapping log{Kind::Log, 0, 0, 10, 0};
        // One column per point: every point that can be placed, broken at each gap.
        const std::vector<PagePoint> all = tableSeries(plot, 0, linear, linear)->line(0.5, 8.5, 8);
        const std::vector<double> xs{1, 2, kNaN, 4, kNaN, 6, 7, 8};
        QCOMPARE(all.size(), xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i)
            QVERIFY(std::isnan(xs[i]) ? std::isnan(all[i].x) : all[i].x == xs[i]);
        // On a log Y axis -1 is a gap too.
        const std::vector<PagePoint> logged = tableSeries(plot, 0, linear, log)->line(0.5, 8.5, 8);
        QCOMPARE(logged.size(), std::size_t(8));
        QVERIFY(std::isnan(logged[6].x) && logged[7].x == 8);
        // A lone point between gaps stays a point of its own.
        const std::vector<PagePoint> lone =
            tableSeries(plotOf({}, {kNaN, 3, kNaN}), 0, linear, linear)->line(0, 3, 3);
        QCOMPARE(lone.size(), std::size_t(1));
        QCOMPARE(lone[0].y, 3.0);
    }

    // X that goes back or repeats, as a sweep up and down or a logger whose clock was set back: the
    // line visits every point in row order, and the markers are every point in view.
    void followsXThatGoesBack_data() {
        QTest::addColumn<int>("xKind");
        QTest::addColumn<double>("xScale");
        QTest::newRow("linear X") << int(Kind::Linear) << 50.0;
        QTest::newRow("log X") << int(Kind::Log) << 400.0;
    }
    void followsXThatGoesBack() {
        QFETCH(int, xKind);
        QFETCH(double, xScale);
        std::vector<double> x;
        std::vector<double> y;
        for (double v :
             {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 5.0, 4.0, 3.0, 2.0, 1.5, 3.0, 3.0, 3.0, 8.0}) {
            x.push_back(v);
            y.push_back(static_cast<double>(y.size()));
        }
        const auto plot = plotOf(x, y);
        const AxisMapping xAxis{static_cast<Kind>(xKind), 0, 0, xScale, 0};
        const AxisMapping yAxis{Kind::Linear, 0, 0, 20, 0};
        const auto series = tableSeries(plot, 0, xAxis, yAxis);
        const double right = xAxis.page(10);
        Cells expected(0, right, 400, 0, 400);
        expected.draw(everyPoint(*plot, xAxis, yAxis));
        Cells drawn(0, right, 400, 0, 400);
        drawn.draw(series->line(0, right, 400));
        QVERIFY(drawn == expected);
        QCOMPARE(series->markers(0, right, 100).size(), y.size());
    }

    void handlesEdges() {
        const auto plot = plotOf({}, {1, 2, 3});
        QVERIFY(!tableSeries(plot, 1, {}, {}));
        QVERIFY(!tableSeries(nullptr, 0, {}, {}));
        const auto series = tableSeries(plot, 0, {}, {});
        QVERIFY(series->line(0, 2, 0).empty());
        QVERIFY(series->line(2, 2, 10).empty());
        QVERIFY(series->line(0, std::numeric_limits<double>::infinity(), 10).empty());
        // A zero scale puts every point on one spot: a line from the first to the highest.
        const auto flat = tableSeries(plot, 0, AxisMapping{Kind::Linear, 0, 0, 0, 5}, {});
        QCOMPARE(flat->line(0, 10, 10).size(), std::size_t(2));
        QCOMPARE(flat->markers(0, 10, 5).size(), std::size_t(3));
    }

    void markersOnlyWhileFewAreInView_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<int>("expected"); // -1: more than the limit
        // X is 0, 1, 2, ... 9999 with every 7th value missing, so a 10-unit window holds 8 or 9.
        QTest::newRow("a few") << 1.0 << 100.0 << 109.0 << 8;
        QTest::newRow("edges included") << 1.0 << 100.0 << 110.0 << 9;
        QTest::newRow("just below the limit") << 1.0 << 0.0 << 2331.0 << 1999;
        QTest::newRow("exactly the limit") << 1.0 << 0.0 << 2332.0 << 2000;
        QTest::newRow("one more than the limit") << 1.0 << 0.0 << 2333.0 << -1;
        QTest::newRow("none") << 1.0 << 20000.0 << 30000.0 << 0;
        QTest::newRow("reversed axis") << -1.0 << -109.0 << -100.0 << 8;
        QTest::newRow("reversed, too many") << -1.0 << -5000.0 << 0.0 << -1;
    }
    void markersOnlyWhileFewAreInView() {
        QFETCH(double, scale);
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(int, expected);
        std::vector<double> x(10000);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = i % 7 == 3 ? kNaN : double(i);
        const auto series = tableSeries(plotOf(x, std::vector<double>(x.size(), 1.0)), 0,
                                        AxisMapping{Kind::Linear, 0, 0, scale, 0}, {});
        const std::vector<PagePoint> markers = series->markers(left, right, 2000);
        QCOMPARE(int(markers.size()), std::max(expected, 0));
        for (std::size_t i = 0; i < markers.size(); ++i) {
            QVERIFY(markers[i].x >= left && markers[i].x <= right);
            if (i > 0) QVERIFY(scale > 0 ? markers[i].x > markers[i - 1].x : markers[i].x < markers[i - 1].x);
        }
    }
};

QTEST_APPLESS_MAIN(TestTableSeries)
#include "test_table_series.moc"
