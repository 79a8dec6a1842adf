// A summary of one series from which a curve is drawn in time that follows the screen, not the
// number of points: for a range of X cut into pixel columns it gives, for each column, the first,
// lowest, highest and last point of every unbroken run of points in it (M4). Drawn as a polyline,
// those points cover exactly the pixels the whole series covers, so a single-sample spike always
// shows, and a missing value (NaN in X or Y) still breaks the line.
//
// The summary is a pyramid of blocks: 64 points per block at the bottom, two blocks per block above,
// each holding its smallest and largest X and Y and whether it has a gap. Building it reads every
// point once; a column then costs a few walks down the pyramid, whatever the series' size, and the
// extremes of the whole series are its top block. A series that grew at its end is summarised anew
// from its old summary: only the blocks from the first changed point on are built again.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <vector>

// How X maps onto `count` pixel columns: [xFrom, xTo) is cut into equal columns; X before the range
// is column -1, X after it column `count`. The mapping never decreases with X, so a sorted series
// fills the columns in order.
struct PixelColumns {
    double xFrom = 0; // data X at the left edge of column 0
    double xTo = 1;   // data X at the right edge of the last column
    int count = 0;    // pixel columns

    int columnOf(double x) const;
};

class MinMaxPyramid {
  public:
    // Marks the end of a run in the indices of `decimate`: no line joins the points either side.
    static constexpr std::size_t kGap = std::numeric_limits<std::size_t>::max();

    // `x` and `y` must outlive the pyramid and hold the same number of points. An empty `x` means X
    // is the point's index. Only a series whose X never decreases over the points that have both
    // values can be decimated (see xNondecreasing).
    MinMaxPyramid(std::span<const double> x, std::span<const double> y);

    // The summary of `x` and `y`, whose points before `unchanged` are those `before` summarised.
    MinMaxPyramid(const MinMaxPyramid& before, std::size_t unchanged, std::span<const double> x,
                  std::span<const double> y);

    // The smallest and largest X and Y of the points that have both values; none when no point has.
    struct Extremes {
        double xMin, xMax, yMin, yMax;
    };
    std::optional<Extremes> extremes() const;

    // Whether X never decreases over the points that have both values; a series whose X goes back
    // must be drawn point by point instead.
    bool xNondecreasing() const;

    // The points to draw for `columns`, as indices into the series in increasing order, with kGap
    // where the line breaks. The last point before the range and the first after it are included
    // when a line joins them to the range. Empty for no columns or an empty or unbounded range.
    std::vector<std::size_t> decimate(const PixelColumns& columns) const;

  private:
    struct Block {
        double xMin; // smallest X of the block's points with both values; +inf when none
        double xMax; // largest X of those points; -inf when none
        double yMin; // smallest Y of those points; +inf when none
        double yMax; // largest Y of those points; -inf when none
        bool gap;    // some point of the block lacks a value
        bool sorted; // X never decreases over the block's points with both values
    };

    void build(std::size_t firstLeaf);
    double xAt(std::size_t i) const { return m_x.empty() ? static_cast<double>(i) : m_x[i]; }
    bool isPoint(std::size_t i) const;
    template <typename BlockTest, typename PointTest>
    std::size_t findFirst(std::size_t from, std::size_t to, BlockTest blockTest, PointTest pointTest) const;
    template <typename BlockTest, typename PointTest>
    std::size_t search(std::size_t level, std::size_t block, std::size_t from, std::size_t to,
                       BlockTest& blockTest, PointTest& pointTest) const;
    std::size_t extreme(std::size_t from, std::size_t to, bool lowest) const;
    void emitRun(std::size_t from, std::size_t to, std::vector<std::size_t>& out) const;

    std::span<const double> m_x;
    std::span<const double> m_y;
    std::vector<std::vector<Block>> m_levels; // m_levels[0]: blocks of 64 points; the last: one block
};
