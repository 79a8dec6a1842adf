// The pyramid's M4 points drawn as a polyline cover the same pixels as every point drawn: checked
// on integer pixel columns with a plain rasteriser, on a million-point random walk with
// single-sample spikes and gaps.
#include "plot/table/MinMaxPyramid.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// Draws the same series twice into a bitmap, once from all its points and once from the indices
// MinMaxPyramid::decimate returns, and requires equal cells. Both drawings go through the same
// Picture code and break the line by the same rule, so a difference can come only from the choice
// of points. Smaller checks then look at the returned indices directly, for a lone spike, for
// ranges that give nothing and for gaps.
constexpr int kRows = 300; // pixel rows of the test picture
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// x and y have equal length and NaN marks a missing value in either. The range starts at 0, so it
// includes 0 along with the present Y values.
struct Series {
    std::vector<double> x;
    std::vector<double> y;
    double yMin = 0;
    double yMax = 0;
};

// A random walk with a spike of one sample every few thousand points, some missing Y and some
// missing X values.
Series randomWalk(std::size_t points) {
    Series s;
    std::mt19937_64 random(20261218);
    std::normal_distribution<double> step(0, 1);
    double level = 0;
    for (std::size_t i = 0; i < points; ++i) {
        level += step(random);
        double y = level;
        // The spike is added to y and not to level, so the walk goes on from where it was.
        if (random() % 4000 == 0) y += (random() % 2 ? 1 : -1) * 500.0;
        if (random() % 3000 == 0) y = kNaN;
        // Steps of 0.001 spread a million points over 1000 units from 1.7e9. Doubles there are
        // about 2.4e-7 apart, so neighbours stay distinct.
        s.x.push_back(random() % 50000 == 0 ? kNaN : static_cast<double>(i) * 0.001 + 1.7e9);
        s.y.push_back(y);
        if (!std::isnan(y)) s.yMin = std::min(s.yMin, y), s.yMax = std::max(s.yMax, y);
    }
    return s;
}

// A bitmap of width x kRows cells, marked by polylines drawn on integer pixel columns.
class Picture {
  public:
    // yMin falls on row 0 and yMax on row 299. The two must differ, as point divides by their
    // difference.
    Picture(const PixelColumns& columns, double yMin, double yMax)
        : m_columns(columns), m_yMin(yMin), m_yMax(yMax), m_cells(columns.count * kRows, false) {}

    void moveTo(double x, double y) { m_pen = point(x, y), m_down = true; }
    // The first call after lift only places the pen and marks nothing. A second call at the same
    // spot draws a segment of no length, which is a dot.
    void lineTo(double x, double y) {
        const Pen next = point(x, y);
        if (m_down) segment(m_pen, next);
        m_pen = next;
        m_down = true;
    }
    void lift() { m_down = false; }
    // Only cells are compared, so both pictures need the same columns and Y range for the answer
    // to mean anything.
    bool operator==(const Picture& other) const { return m_cells == other.m_cells; }
    int marked() const { return static_cast<int>(std::count(m_cells.begin(), m_cells.end(), true)); }

  private:
    struct Pen {
        int column;
        double row;
    };
    // The row stays fractional, so that segment interpolates first and mark rounds last.
    Pen point(double x, double y) const {
        return {m_columns.columnOf(x), (y - m_yMin) / (m_yMax - m_yMin) * (kRows - 1)};
    }
    // Columns outside the picture are dropped, but rows are not checked: they must lie in 0 to
    // 299, which holds when the Y range covers the drawn points. Cells lie column by column, so
    // column 2, row 10 is cell 610.
    void mark(int column, double from, double to) {
        if (column < 0 || column >= m_columns.count) return;
        for (long row = std::lround(std::min(from, to)); row <= std::lround(std::max(from, to)); ++row)
            m_cells[column * kRows + row] = true;
    }
    // Needs a.column <= b.column, as the loop only goes right; X grows with the index here. From
    // column 3, row 10 to column 5, row 30, column 3 gets rows 10 to 15, column 4 gets 15 to 25
    // and column 5 gets 25 to 30.
    void segment(Pen a, Pen b) {
        if (a.column == b.column) return mark(a.column, a.row, b.row);
        const double span = b.column - a.column;
        for (int c = a.column; c <= b.column; ++c) {
            // Each column owns the stretch half a column to either side of its centre, cut off at
            // the ends of the segment.
            const double from = std::max(c - 0.5, double(a.column)) - a.column;
            const double to = std::min(c + 0.5, double(b.column)) - a.column;
            mark(c, a.row + (b.row - a.row) * from / span, a.row + (b.row - a.row) * to / span);
        }
    }

    PixelColumns m_columns;
    double m_yMin;
    double m_yMax;
    std::vector<bool> m_cells;
    Pen m_pen{0, 0};
    bool m_down = false;
};

// Every point, the line broken at each missing value; a lone point is a dot.
Picture everyPoint(const Series& s, const PixelColumns& columns) {
    Picture picture(columns, s.yMin, s.yMax);
    for (std::size_t i = 0; i < s.y.size(); ++i) {
        if (std::isnan(s.x[i]) || std::isnan(s.y[i])) {
            picture.lift();
            continue;
        }
        picture.lineTo(s.x[i], s.y[i]);
        // The last point before a gap or the end is drawn again, which makes a lone point visible
        // and marks nothing new after a longer line. The size test comes first so that i + 1 is
        // not read past the end.
        if (i + 1 == s.y.size() || std::isnan(s.x[i + 1]) || std::isnan(s.y[i + 1]))
            picture.lineTo(s.x[i], s.y[i]);
    }
    return picture;
}

Picture decimated(const Series& s, const std::vector<std::size_t>& indices, const PixelColumns& columns) {
    Picture picture(columns, s.yMin, s.yMax);
    for (std::size_t k = 0; k < indices.size(); ++k) {
        // kGap is a marker and no index, so it must be caught before s.x and s.y are read.
        if (indices[k] == MinMaxPyramid::kGap) {
            picture.lift();
            continue;
        }
        picture.lineTo(s.x[indices[k]], s.y[indices[k]]);
        if (k + 1 == indices.size() || indices[k + 1] == MinMaxPyramid::kGap)
            picture.lineTo(s.x[indices[k]], s.y[indices[k]]);
    }
    return picture;
}

} // namespace

class TestMinMaxPyramid : public QObject {
    Q_OBJECT
  private slots:
    void coversThePixelsOfEveryPoint_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        // Must equal the first X of randomWalk, or the ranges would miss the data.
        const double start = 1.7e9;
        QTest::newRow("640 columns, all") << 640 << start << start + 1000.0;
        QTest::newRow("1001 columns, all") << 1001 << start << start + 1000.0;
        QTest::newRow("1920 columns, all") << 1920 << start << start + 1000.0;
        // About 111111 points, or some 158 per column, with limits that fall between samples.
        QTest::newRow("700 columns, zoomed in") << 700 << start + 123.4567 << start + 234.5678;
        // 500 points on 300 columns: fewer than two each, so the lines between columns matter
        // most.
        QTest::newRow("300 columns, few points each") << 300 << start + 500.0 << start + 500.5;
    }
    void coversThePixelsOfEveryPoint() {
        QFETCH(int, width);
        QFETCH(double, from);
        QFETCH(double, to);
        // Both are static, so the million points and the pyramid are built once and shared by the
        // rows.
        static const Series series = randomWalk(1000000);
        static const MinMaxPyramid pyramid(series.x, series.y);
        const PixelColumns columns{from, to, width};
        const std::vector<std::size_t> indices = pyramid.decimate(columns);
        const Picture expected = everyPoint(series, columns);
        // Guards against a blank picture, since two empty bitmaps would also be equal.
        QVERIFY(expected.marked() > width);
        QVERIFY(decimated(series, indices, columns) == expected);
        QVERIFY(indices.size() < series.y.size() / 10);
    }

    // A spike of one sample among a million flat points still reaches its pixel row.
    void keepsASingleSpike() {
        std::vector<double> y(1000000, 0.0);
        y[654321] = 7;
        // Without X values the index serves as X, so the range 0 to 1e6 gives 10000 points to each
        // of 100 columns.
        const MinMaxPyramid pyramid({}, y);
        const std::vector<std::size_t> indices = pyramid.decimate(PixelColumns{0, 1e6, 100});
        QVERIFY(std::find(indices.begin(), indices.end(), std::size_t(654321)) != indices.end());
        // At most the first, last, lowest and highest point of each column.
        QVERIFY(indices.size() <= 4 * 100);
    }

    void handlesEdges() {
        const std::vector<double> none;
        QVERIFY(MinMaxPyramid(none, none).decimate(PixelColumns{0, 1, 10}).empty());
        const std::vector<double> y{1, 2, 3};
        const MinMaxPyramid pyramid({}, y);
        // An empty range, zero columns and an infinite limit each give no indices at all.
        QVERIFY(pyramid.decimate(PixelColumns{0, 0, 10}).empty());
        QVERIFY(pyramid.decimate(PixelColumns{0, 3, 0}).empty());
        QVERIFY(pyramid.decimate(PixelColumns{-std::numeric_limits<double>::infinity(), 3, 10}).empty());
        // Gaps at the start and end leave no marker, and the two missing values in the middle give
        // just one. The lone point 1 is listed once, although it is first, last, lowest and
        // highest of its column.
        const std::vector<double> gaps{kNaN, 1, kNaN, kNaN, 2, 3, kNaN};
        const std::vector<std::size_t> expected{1, MinMaxPyramid::kGap, 4, 5};
        QCOMPARE(MinMaxPyramid({}, gaps).decimate(PixelColumns{0, 7, 7}), expected);
    }

    // A series that grew is summarised on from its old summary as a summary built anew would be,
    // whether the old points end inside a block or on its border, and whether the last old point
    // changed (a line finished after it was read).
    void growsAsIfBuiltAnew_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("unchanged");
        QTest::addColumn<int>("after");
        QTest::newRow("a few points") << 100000 << 100000 << 100010;
        QTest::newRow("from a block border") << 64 * 1024 << 64 * 1024 << 200000;
        QTest::newRow("last point read again") << 100001 << 100000 << 300000;
        QTest::newRow("from one point") << 1 << 1 << 5000;
        QTest::newRow("from none") << 0 << 0 << 70;
    }
    void growsAsIfBuiltAnew() {
        QFETCH(int, before);
        QFETCH(int, unchanged);
        QFETCH(int, after);
        static const Series series = randomWalk(300000);
        const std::span<const double> x(series.x), y(series.y);
        std::vector<double> oldY(series.y.begin(), series.y.begin() + before);
        if (before > unchanged) oldY.back() = 1e6; // what the last line held before it was finished
        const MinMaxPyramid old(x.first(before), oldY);
        const MinMaxPyramid grown(old, unchanged, x.first(after), y.first(after));
        const MinMaxPyramid anew(x.first(after), y.first(after));
        const auto grownExtremes = grown.extremes();
        const auto anewExtremes = anew.extremes();
        QVERIFY(grownExtremes && anewExtremes);
        QCOMPARE(grownExtremes->xMin, anewExtremes->xMin);
        QCOMPARE(grownExtremes->xMax, anewExtremes->xMax);
        QCOMPARE(grownExtremes->yMin, anewExtremes->yMin);
        QCOMPARE(grownExtremes->yMax, anewExtremes->yMax);
        for (const PixelColumns columns :
             {PixelColumns{1.7e9, 1.7e9 + 300.0, 997}, PixelColumns{1.7e9, 1.7e9 + 0.07, 5}})
            QCOMPARE(grown.decimate(columns), anew.decimate(columns));
    }

    // Whether X never goes back, over the points with both values, also once the series has grown:
    // a step back in the new rows, or between the old rows and the new, is found.
    void knowsWhetherXGoesBack_data() {
        QTest::addColumn<int>("backAt"); // the point whose X steps back; -1: none
        QTest::addColumn<bool>("backWithoutY");
        QTest::newRow("sorted") << -1 << false;
        QTest::newRow("in the old rows") << 70 << false;
        QTest::newRow("where the new rows start") << 1000 << false;
        QTest::newRow("deep in the new rows") << 4321 << false;
        QTest::newRow("at a point without Y") << 4321 << true;
    }
    void knowsWhetherXGoesBack() {
        QFETCH(int, backAt);
        QFETCH(bool, backWithoutY);
        std::vector<double> x(5000);
        std::vector<double> y(x.size(), 1.0);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<double>(i / 3); // repeated X is no step back
        if (backAt >= 0) x[backAt] = -1;
        if (backWithoutY) y[backAt] = kNaN;
        const bool sorted = backAt < 0 || backWithoutY;
        const std::span<const double> xs(x), ys(y);
        QCOMPARE(MinMaxPyramid(xs, ys).xNondecreasing(), sorted);
        const MinMaxPyramid old(xs.first(1000), ys.first(1000));
        QCOMPARE(MinMaxPyramid(old, 1000, xs, ys).xNondecreasing(), sorted);
    }

    // The extremes count only points with both values.
    void findsTheExtremesOfThePoints() {
        const std::vector<double> x{kNaN, 2, 3, 4, 5};
        const std::vector<double> y{-9, 1, kNaN, -2, 7};
        const auto extremes = MinMaxPyramid(x, y).extremes();
        QVERIFY(extremes);
        QCOMPARE(extremes->xMin, 2.0);
        QCOMPARE(extremes->xMax, 5.0);
        QCOMPARE(extremes->yMin, -2.0);
        QCOMPARE(extremes->yMax, 7.0);
        const std::vector<double> missing{kNaN, kNaN};
        QVERIFY(!MinMaxPyramid({}, missing).extremes());
        QVERIFY(!MinMaxPyramid({}, std::vector<double>{}).extremes());
    }
};

QTEST_APPLESS_MAIN(TestMinMaxPyramid)
#include "test_min_max_pyramid.moc"
