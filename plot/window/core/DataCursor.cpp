#include "plot/window/core/DataCursor.h"

#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"
#include "plot/render/mapping.h"
#include "plot/render/placement.h"
#include "plot/render/polar.h"
#include "plot/render/table_curves.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableSeries.h"
#include "plot/time/TimeTicks.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>

namespace {

// The nearest point so far, by squared distance in pixels.
class Nearest {
  public:
    Nearest(double x, double y, const ClientScale& scale, double reach)
        : m_x(x), m_y(y), m_scale(scale), m_best(reach * reach) {}

    void offer(const POINTL& page, const DataCursorPoint& point) { offer(page.x, page.y, point); }
    void offer(double pageX, double pageY, const DataCursorPoint& point) {
        // Where the playback puts a vertex: the page scaled, y counted down from the client's top.
        const double dx = pageX * m_scale.x - m_x;
        const double dy = (m_scale.height - pageY * m_scale.y) - m_y;
        const double distance = dx * dx + dy * dy;
        if (distance > m_best || (m_found && distance == m_best)) return;
        m_best = distance;
        m_found = point;
    }
    const std::optional<DataCursorPoint>& found() const { return m_found; }

  private:
    double m_x, m_y;
    ClientScale m_scale;
    double m_best;
    std::optional<DataCursorPoint> m_found;
};

// Offers every point the curve pass draws, with its values as the tooltip names them.
template <typename Placer>
void offerDrawnPoints(const PlotState& state, Placer& placer, bool polar, Nearest& nearest) {
    const int sets = drawnSetCount(state);
    for (int j = 0; j < sets; ++j) {
        if (state.isSetHidden(static_cast<std::size_t>(j))) continue;
        const plotdata& set = state.dat[j];
        forEachDrawnPoint(set, placer, [&](int k, int axis, const POINTL& page) {
            const float offset = axis == 0 ? state.y_offset : state.y_offset1;
            nearest.offer(page, {j + 1, axis, polar, set.x[k] + state.x_offset, set.y[k] + offset});
        });
    }
}

// The first index at or after which X reaches `value`. X is nondecreasing over the points that
// have it; a missing X (NaN) is stepped over. An empty `x` means X is the point's index.
std::size_t firstXAtLeast(std::span<const double> x, std::size_t rows, double value) {
    if (x.empty())
        return value <= 0 ? 0 : std::min(rows, static_cast<std::size_t>(std::ceil(std::min(value, 1e19))));
    std::size_t lo = 0;
    std::size_t hi = x.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        std::size_t probe = mid;
        while (probe < hi && std::isnan(x[probe]))
            ++probe;
        if (probe < hi && x[probe] < value)
            lo = probe + 1;
        else
            hi = mid; // the answer is before mid, or the first X after a run of missing ones
    }
    return lo;
}

// Offers the points of a table's sets that lie within the pointer's reach across, found by X:
// only those few are looked at, however long the table. A set whose X goes back somewhere is looked
// at whole.
void offerTablePoints(const PlotState& state, const RendererStatics& statics, const ClientScale& scale,
                      double pointerX, double reach, Nearest& nearest) {
    const TableAxes axes = tableAxes(state, statics, scaleFactors(state));
    if (!axes.y1Placeable && !axes.y2Placeable) return;
    const AxisMapping& xMap = axes.x;
    // The X range within reach, a pixel wider for the rounding of the inverse mapping, inside the frame.
    const double left = std::max((pointerX - reach - 1) / scale.x, double(PlotState::ptl.x));
    const double right = std::min((pointerX + reach + 1) / scale.x, double(PlotState::ptl2.x));
    if (!(left <= right)) return;
    const double xFrom = xMap.value(left);
    const double xTo = xMap.value(right);
    if (std::isnan(xFrom) || std::isnan(xTo)) return;

    const TablePlot& plot = *state.table;
    const std::span<const double> xs = plot.x();
    const std::size_t rows = plot.table.rows;
    const std::size_t first = firstXAtLeast(xs, rows, xFrom);
    for (std::size_t j = 0; j < plot.sets.size(); ++j) {
        const TableSet& set = plot.sets[j];
        if (!axes.drawn(j, set.axis) || state.isSetHidden(j)) continue;
        const AxisMapping& yMap = axes.y(set.axis);
        const std::span<const double> ys = plot.y(set);
        const bool sorted = set.summary->xNondecreasing();
        for (std::size_t i = sorted ? first : 0; i < rows; ++i) {
            const double x = xs.empty() ? static_cast<double>(i) : xs[i];
            if (x > xTo && sorted) break;
            if (x > xTo || x < xFrom) continue;
            const double pageX = xMap.page(x);
            const double pageY = yMap.page(ys[i]);
            if (std::isnan(pageX) || std::isnan(pageY)) continue; // a gap, or a value the axis cannot place
            if (pageY < PlotState::ptl.y || pageY > PlotState::ptl2.y) continue; // outside the frame
            const double offset = set.axis == 0 ? state.y_offset : state.y_offset1;
            nearest.offer(pageX, pageY,
                          {static_cast<int>(j) + 1, set.axis, false, x + state.x_offset, ys[i] + offset,
                           plot.name(set)});
        }
    }
}

// Offers every point of a table's left-axis sets on a polar plot, placed as the curve pass places
// them: page x follows no row order there, so none can be passed over. Offered without the set's
// name, which only the nearest needs.
void offerTablePolarPoints(const PlotState& state, const RendererStatics& statics, Nearest& nearest) {
    const PolarPlacement placement = polarPlacement(state, statics);
    if (!placement.mappable()) return;
    const TablePlot& plot = *state.table;
    const std::span<const double> xs = plot.x();
    for (std::size_t j = 0; j < plot.sets.size(); ++j) {
        const TableSet& set = plot.sets[j];
        if (set.axis != 0 || state.isSetHidden(j)) continue;
        const std::span<const double> ys = plot.y(set);
        for (std::size_t i = 0; i < ys.size(); ++i) {
            const double x = xs.empty() ? static_cast<double>(i) : xs[i];
            const PagePoint page = placement.place(x, ys[i]);
            if (!std::isfinite(page.x) || !std::isfinite(page.y)) continue;
            nearest.offer(page.x, page.y,
                          {static_cast<int>(j) + 1, 0, true, x + state.x_offset, ys[i] + state.y_offset});
        }
    }
}

std::string formatted(const char* name, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s = %g", name, value);
    return text;
}

// A table's value in its shortest form that reads back as the same double.
std::string exactly(const char* name, double value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(name) + " = " + std::string(text, end);
}

} // namespace

std::optional<DataCursorPoint> nearestDrawnPoint(const PlotState& state, double pointerX, double pointerY,
                                                 const ClientScale& scale, double reach) {
    // The scale factors a drawing pass would set, worked out apart from the state's own.
    auto statics = std::make_unique<RendererStatics>();
    setMappingStatics(state, *statics);
    Nearest nearest(pointerX, pointerY, scale, reach);
    if (state.table) {
        if (isPolar(state.ylog))
            offerTablePolarPoints(state, *statics, nearest);
        else
            offerTablePoints(state, *statics, scale, pointerX, reach, nearest);
    } else if (isPolar(state.ylog)) {
        PolarPlacer placer(state, *statics, nullptr);
        offerDrawnPoints(state, placer, true, nearest);
    } else {
        CartesianPlacer placer(state, *statics, scaleFactors(state));
        offerDrawnPoints(state, placer, false, nearest);
    }
    std::optional<DataCursorPoint> found = nearest.found();
    if (found && state.table && found->polar)
        found->name = state.table->name(state.table->sets[static_cast<std::size_t>(found->set - 1)]);
    if (found && state.isTimeAxis()) found->time = state.time_zone;
    return found;
}

std::string dataCursorText(const DataCursorPoint& point) {
    const std::string time = point.time ? "X = " + dateTimeText(point.x, *point.time) : std::string();
    if (!point.name.empty() && point.polar)
        return point.name + "\n" + exactly("Angle", point.x) + "\n" + exactly("Radius", point.y);
    if (!point.name.empty())
        return point.name + "\n" + (point.time ? time : exactly("X", point.x)) + "\n" +
               exactly(point.axis == 0 ? "Y1" : "Y2", point.y);
    const std::string set = "Set " + std::to_string(point.set);
    if (point.polar) return set + "\n" + formatted("Angle", point.x) + "\n" + formatted("Radius", point.y);
    return set + "\n" + (point.time ? time : formatted("X", point.x)) + "\n" +
           formatted(point.axis == 0 ? "Y1" : "Y2", point.y);
}
