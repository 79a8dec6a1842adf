#include "plot/table/TableSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr PagePoint kBreak{kNaN, kNaN};
constexpr std::size_t kGap = MinMaxPyramid::kGap;

// The page column that page x `x` falls in when [left, right) is cut into `count` columns: -1 before
// the range, `count` after it.
struct PageColumns {
    double left;
    double right;
    int count;

    int columnOf(double x) const {
        const double column = std::floor((x - left) / (right - left) * count);
        return static_cast<int>(std::clamp(column, -1.0, static_cast<double>(count)));
    }
};

// Collects, per column and unbroken run, the first, lowest, highest and last point, from points
// handed over in drawing order with their columns and a value that orders them as their page y
// does: the indices to draw, kGap where the line breaks, and the column each was picked for. A run
// outside the columns only joins the line to the range, so it keeps just its ends, and is dropped
// when nothing joins it to the range.
class RunCollector {
  public:
    RunCollector(int columns, std::vector<std::size_t>& out, std::vector<int>& outColumns)
        : m_columns(columns), m_out(out), m_outColumns(outColumns) {}

    void point(std::size_t index, int column, double height) {
        if (m_open && column == m_run.column) {
            m_run.last = {index, height};
            if (height < m_run.low.height) m_run.low = {index, height};
            if (height > m_run.high.height) m_run.high = {index, height};
            return;
        }
        const bool joined = m_open;
        if (m_open) flush(true);
        const Indexed p{index, height};
        m_run = Run{column, p, p, p, p, joined};
        m_open = true;
    }

    void gap() {
        if (m_open) flush(false);
        m_open = false;
        m_broken = true;
    }

    void finish() { gap(); }

  private:
    struct Indexed {
        std::size_t index;
        double height;
    };
    struct Run {
        int column;
        Indexed first, low, high, last;
        bool joinedBefore; // a line comes in from the run before
    };

    void flush(bool joinedAfter) {
        const bool inside = m_run.column >= 0 && m_run.column < m_columns;
        if (!inside && !m_run.joinedBefore && !joinedAfter) {
            m_broken = true;
            return;
        }
        Indexed points[] = {m_run.first, m_run.low, m_run.high, m_run.last};
        std::span<Indexed> kept(points);
        if (!inside) {
            points[1] = m_run.last;
            kept = kept.first(2);
        }
        std::ranges::sort(kept, {}, &Indexed::index);
        if (m_broken && !m_out.empty()) {
            m_out.push_back(kGap);
            m_outColumns.push_back(0);
        }
        m_broken = false;
        for (const Indexed& p : kept) {
            if (!m_out.empty() && m_out.back() == p.index) continue;
            m_out.push_back(p.index);
            m_outColumns.push_back(m_run.column);
        }
    }

    int m_columns;
    std::vector<std::size_t>& m_out;
    std::vector<int>& m_outColumns;
    Run m_run{};
    bool m_open = false;   // m_run holds points
    bool m_broken = false; // a gap since the last point put out
};

// The columns of the page in data X: the X at each border, worked out once, so that on a sorted X
// a point's column is a comparison or two away from the one before, with no logarithm per point.
class DataColumns {
  public:
    DataColumns(const AxisMapping& axis, const PageColumns& grid) {
        m_borders.resize(static_cast<std::size_t>(grid.count) + 1);
        for (std::size_t k = 0; k < m_borders.size(); ++k)
            m_borders[k] =
                axis.value(grid.left + (grid.right - grid.left) * static_cast<double>(k) / grid.count);
    }

    // -1 before the first border, the number of columns from the last on.
    int columnOf(double x) {
        if (x < m_last)
            m_next = static_cast<std::size_t>(std::ranges::upper_bound(m_borders, x) - m_borders.begin());
        while (m_next < m_borders.size() && m_borders[m_next] <= x)
            ++m_next;
        m_last = x;
        return static_cast<int>(m_next) - 1;
    }

  private:
    std::vector<double> m_borders;
    std::size_t m_next = 0; // borders at or before the last X asked for
    double m_last = -std::numeric_limits<double>::infinity();
};

class TableSeries final : public SeriesSource {
  public:
    TableSeries(std::shared_ptr<const TablePlot> plot, const TableSet& set, AxisMapping x, AxisMapping y)
        : m_plot(std::move(plot)), m_x(m_plot->x()), m_y(m_plot->y(set)), m_summary(set.summary.get()),
          m_xMap(x), m_yMap(y), m_summaryFits(summaryFits()) {}

    std::vector<PagePoint> line(double left, double right, int columns) const override {
        if (columns <= 0 || !(right > left) || !std::isfinite(right - left)) return {};
        return m_summaryFits ? fromSummary(left, right, columns) : scanned(PageColumns{left, right, columns});
    }

    std::vector<PagePoint> markers(double left, double right, std::size_t limit) const override {
        if (!(right >= left)) return {};
        std::size_t from = 0;
        std::size_t to = m_y.size();
        if (ordered() && xSorted()) {
            const bool up = m_xMap.scale > 0;
            from = partition([&](double page) { return up ? !(page >= left) : !(page <= right); });
            to = partition([&](double page) { return up ? !(page > right) : !(page < left); });
        }
        return markersBetween(from, to, left, right, limit, [this](std::size_t i) { return pageAt(i); });
    }

  private:
    double xAt(std::size_t i) const { return m_x.empty() ? static_cast<double>(i) : m_x[i]; }

    // The point's place on the page; x is NaN for a gap.
    PagePoint pageAt(std::size_t i) const {
        const PagePoint p{m_xMap.page(xAt(i)), m_yMap.page(m_y[i])};
        return std::isnan(p.x) || std::isnan(p.y) ? kBreak : p;
    }

    // Page x follows X, up or down, when the scale is usable.
    bool ordered() const { return m_xMap.scale != 0 && std::isfinite(m_xMap.scale); }
    // X never goes back from one row to the next, so page x follows the index where it is ordered.
    bool xSorted() const { return m_summary && m_summary->xNondecreasing(); }

    // The summary works in data X cut into equal steps, and knows only missing values as gaps: it
    // fits a linear X axis and a Y axis that can place every value. A point on the border of two
    // columns belongs to the right one; on a reversed axis that is the column before it in X.
    bool summaryFits() const {
        if (!xSorted() || m_xMap.kind != AxisMapping::Kind::Linear || !ordered() || m_xMap.scale < 0)
            return false;
        if (m_yMap.kind == AxisMapping::Kind::Linear) return true;
        return std::ranges::all_of(m_y, [this](double v) { return std::isnan(v) || v + m_yMap.offset > 0; });
    }

    // The first index from which no point that has an X is `before` (given its page x; NaN for a
    // value the axis cannot place, which on a sorted X comes first). Missing X values are stepped
    // over, as they break the order.
    template <typename Before> std::size_t partition(Before before) const {
        std::size_t lo = 0;
        std::size_t hi = m_y.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            std::size_t j = mid;
            while (j < hi && std::isnan(xAt(j)))
                ++j;
            if (j == hi)
                hi = mid;
            else if (before(m_xMap.page(xAt(j))))
                lo = j + 1;
            else
                hi = mid;
        }
        return lo;
    }

    std::vector<PagePoint> fromSummary(double left, double right, int columns) const {
        const PixelColumns cut{m_xMap.value(left), m_xMap.value(right), columns};
        const std::vector<std::size_t> picked = m_summary->decimate(cut);
        std::vector<int> pickedColumns(picked.size());
        for (std::size_t k = 0; k < picked.size(); ++k)
            if (picked[k] != kGap) pickedColumns[k] = cut.columnOf(xAt(picked[k]));
        return pagePoints(picked, pickedColumns, PageColumns{left, right, columns});
    }

    // Every point looked at once. Where page x grows with X, the columns are found in data X;
    // otherwise each point is placed on the page.
    std::vector<PagePoint> scanned(const PageColumns& columns) const {
        std::vector<std::size_t> picked;
        std::vector<int> pickedColumns;
        RunCollector runs(columns.count, picked, pickedColumns);
        const bool logX = m_xMap.kind != AxisMapping::Kind::Linear;
        const bool logY = m_yMap.kind != AxisMapping::Kind::Linear;
        if (m_xMap.scale > 0 && std::isfinite(m_xMap.scale)) {
            DataColumns inData(m_xMap, columns);
            for (std::size_t i = 0; i < m_y.size(); ++i) {
                const double x = xAt(i);
                const double y = m_y[i];
                if (std::isnan(x) || std::isnan(y) || (logX && !(x + m_xMap.offset > 0)) ||
                    (logY && !(y + m_yMap.offset > 0)))
                    runs.gap();
                else
                    runs.point(i, inData.columnOf(x), y);
            }
        } else {
            for (std::size_t i = 0; i < m_y.size(); ++i) {
                const PagePoint p = pageAt(i);
                if (std::isnan(p.x))
                    runs.gap();
                else
                    runs.point(i, columns.columnOf(p.x), p.y);
            }
        }
        runs.finish();
        return pagePoints(picked, pickedColumns, columns);
    }

    // The picked points on the page, a point in the range at the middle of the column it was
    // picked for: the column decides where a point is drawn, so that a point on the border of two
    // columns, which rounding may put in either, is drawn in the one whose extremes it counted for.
    std::vector<PagePoint> pagePoints(const std::vector<std::size_t>& picked,
                                      const std::vector<int>& pickedColumns, const PageColumns& grid) const {
        const double width = (grid.right - grid.left) / grid.count;
        std::vector<PagePoint> out;
        out.reserve(picked.size());
        for (std::size_t k = 0; k < picked.size(); ++k) {
            if (picked[k] == kGap) {
                out.push_back(kBreak);
                continue;
            }
            PagePoint p = pageAt(picked[k]);
            if (const int column = pickedColumns[k]; column >= 0 && column < grid.count)
                p.x = grid.left + (column + 0.5) * width;
            out.push_back(p);
        }
        return out;
    }

    std::shared_ptr<const TablePlot> m_plot;
    std::span<const double> m_x; // empty when X is the row number
    std::span<const double> m_y;
    const MinMaxPyramid* m_summary;
    AxisMapping m_xMap;
    AxisMapping m_yMap;
    bool m_summaryFits;
};

} // namespace

double AxisMapping::page(double value) const {
    const double v = value + offset;
    switch (kind) {
    case Kind::Linear:
        return pageStart + (v - min) * scale;
    case Kind::Log:
        return v > 0 ? pageStart + (std::log10(v) - min) * scale : kNaN;
    case Kind::Decibel:
        return v > 0 ? pageStart + (10 * std::log10(v) - min) * scale : kNaN;
    }
    return kNaN;
}

double AxisMapping::value(double page) const {
    if (scale == 0) return kNaN;
    const double axis = min + (page - pageStart) / scale;
    switch (kind) {
    case Kind::Linear:
        return axis - offset;
    case Kind::Log:
        return std::pow(10.0, axis) - offset;
    case Kind::Decibel:
        return std::pow(10.0, axis / 10) - offset;
    }
    return kNaN;
}

std::shared_ptr<const SeriesSource> tableSeries(std::shared_ptr<const TablePlot> plot, std::size_t set,
                                                AxisMapping x, AxisMapping y) {
    if (!plot || set >= plot->sets.size()) return nullptr;
    const TableSet& s = plot->sets[set];
    return std::make_shared<TableSeries>(std::move(plot), s, x, y);
}
