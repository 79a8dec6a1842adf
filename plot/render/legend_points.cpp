#include "plot/render/legend_points.h"

#include "plot/render/placement.h"
#include "plot/render/polar.h"
#include "plot/render/polar_series.h"
#include "plot/render/table_curves.h"
#include "plot/table/TablePlot.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Calls use(placer) with the placer of a classic file's picture: polar or Cartesian.
template <typename Use> void withClassicPlacer(const PlotState& state, RendererStatics& statics, Use use) {
    if (isPolar(state.ylog)) {
        PolarPlacer placer(state, statics, nullptr);
        use(placer);
        return;
    }
    CartesianPlacer placer(state, statics, scaleFactors(state));
    use(placer);
}

// Whether the set has a point the filter lets through: a set without one draws nothing.
bool hasUnfilteredPoint(const plotdata& set) {
    const int points = std::clamp(set.npoints, 0, kPointSlots);
    return std::any_of(set.filter_flag, set.filter_flag + points,
                       [](std::int32_t flag) { return flag == 0; });
}

// The mapping statics a drawing pass would set, apart from the renderer's own.
std::unique_ptr<RendererStatics> mappingStatics(const PlotState& state) {
    auto statics = std::make_unique<RendererStatics>();
    setMappingStatics(state, *statics);
    return statics;
}

// Counts what a curve covers in each box: its points, and its lines at a point every kStep page
// units, so that a line crossing a box counts there though none of its points lies inside. A line
// is walked only where it passes over the boxes' bounds: one between points far off the page, as a
// zoomed view joins them, is walked as finely as any other.
class Coverage {
  public:
    Coverage(std::span<const RECTL> boxes, bool lines)
        : m_boxes(boxes), m_counts(boxes.size(), 0), m_lines(lines), m_bounds(boundsOf(boxes)) {}

    void point(double x, double y) {
        if (m_lines && m_joined) walk(m_last, PagePoint{x, y});
        count(x, y);
        m_last = PagePoint{x, y};
        m_joined = true;
    }
    void gap() { m_joined = false; }
    std::vector<long> counts() && { return std::move(m_counts); }

  private:
    static constexpr double kStep = 2;

    static RECTL boundsOf(std::span<const RECTL> boxes) {
        if (boxes.empty()) return {};
        RECTL b = boxes.front();
        for (const RECTL& box : boxes)
            b = {std::min(b.xLeft, box.xLeft), std::min(b.yBottom, box.yBottom),
                 std::max(b.xRight, box.xRight), std::max(b.yTop, box.yTop)};
        return b;
    }

    // The points between `from` and `to`, their ends left out, where the line crosses m_bounds.
    void walk(PagePoint from, PagePoint to) {
        const double dx = to.x - from.x, dy = to.y - from.y;
        double t0 = 0, t1 = 1;
        // Cuts [t0, t1] to where from + t (dx, dy) lies on the inner side of one edge.
        const auto cut = [&](double along, double room) {
            if (along == 0) return room >= 0;
            const double t = room / along;
            if (along < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return t0 <= t1;
        };
        if (!cut(-dx, from.x - m_bounds.xLeft) || !cut(dx, m_bounds.xRight - from.x) ||
            !cut(-dy, from.y - m_bounds.yBottom) || !cut(dy, m_bounds.yTop - from.y))
            return;
        const double steps = std::ceil(std::hypot(dx, dy) * (t1 - t0) / kStep);
        if (!std::isfinite(steps)) return; // an end beyond any page: nothing to walk towards
        for (double k = 0; k <= steps; ++k) {
            const double t = steps > 0 ? t0 + (t1 - t0) * k / steps : t0;
            if (t > 0 && t < 1) count(from.x + dx * t, from.y + dy * t);
        }
    }

    void count(double x, double y) {
        for (std::size_t i = 0; i < m_boxes.size(); ++i) {
            const RECTL& b = m_boxes[i];
            if (x >= b.xLeft && x <= b.xRight && y >= b.yBottom && y <= b.yTop) ++m_counts[i];
        }
    }

    std::span<const RECTL> m_boxes;
    std::vector<long> m_counts;
    bool m_lines;
    RECTL m_bounds;        // of every box: the lines are walked there alone
    PagePoint m_last;      // the point before
    bool m_joined = false; // a line joins the next point to m_last
};

// The curve pass asks every series for one column per page unit; a polar one cuts sectors that
// wide at its farthest point.
void coverSeries(const SeriesSource& series, Coverage& coverage) {
    for (const PagePoint& p : series.line(PlotState::ptl.x, PlotState::ptl2.x, PlotState::xwidth)) {
        if (std::isnan(p.x))
            coverage.gap();
        else
            coverage.point(p.x, p.y);
    }
    coverage.gap();
}

void coverTablePolar(const PlotState& state, const RendererStatics& statics, Coverage& coverage) {
    const PolarPlacement placement = polarPlacement(state, statics);
    forEachDrawnPolarTableSet(state, placement, [&](std::size_t place, int) {
        coverSeries(*polarTableSeries(state.table, place, placement), coverage);
    });
}

void coverTable(const PlotState& state, const RendererStatics& statics, Coverage& coverage) {
    const TableAxes axes = tableAxes(state, statics, scaleFactors(state));
    forEachDrawnTableSet(state, axes, [&](std::size_t place, int axis) {
        coverSeries(*tableSeries(state.table, place, axes.x, axes.y(axis)), coverage);
    });
}
} // namespace

std::vector<DrawnSet> drawnSets(const PlotState& state) {
    std::vector<DrawnSet> sets;
    const auto add = [&](auto place, int axis) { sets.push_back({static_cast<int>(place), axis}); };
    const auto statics = mappingStatics(state);
    if (state.table) {
        if (isPolar(state.ylog))
            forEachDrawnPolarTableSet(state, polarPlacement(state, *statics), add);
        else
            forEachDrawnTableSet(state, tableAxes(state, *statics, scaleFactors(state)), add);
        return sets;
    }
    withClassicPlacer(state, *statics, [&](const auto& placer) {
        for (int j = 0; j < drawnSetCount(state); ++j)
            if (drawnAxisOf(state.dat[j], placer) && hasUnfilteredPoint(state.dat[j]))
                add(j, state.dat[j].y_axis_no);
    });
    return sets;
}

std::vector<long> drawnPointsIn(const PlotState& state, std::span<const RECTL> boxes) {
    Coverage coverage(boxes, state.line_vis == IDM_LINE_RESTORE);
    const auto statics = mappingStatics(state);
    if (state.table && isPolar(state.ylog)) {
        coverTablePolar(state, *statics, coverage);
    } else if (state.table) {
        coverTable(state, *statics, coverage);
    } else {
        withClassicPlacer(state, *statics, [&](auto& placer) {
            for (int j = 0; j < drawnSetCount(state); ++j) {
                forEachDrawnPoint(state.dat[j], placer,
                                  [&](int, int, const POINTL& p) { coverage.point(p.x, p.y); });
                coverage.gap();
            }
        });
    }
    return std::move(coverage).counts();
}
