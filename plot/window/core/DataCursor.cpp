#include "plot/window/core/DataCursor.h"

#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"
#include "plot/render/mapping.h"
#include "plot/render/polar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The nearest point so far, by squared distance in pixels.
class Nearest {
  public:
    Nearest(double x, double y, const ClientScale& scale, double reach)
        : m_x(x), m_y(y), m_scale(scale), m_best(reach * reach) {}

    void offer(const POINTL& page, const DataCursorPoint& point) {
        // Where the playback puts a vertex: the page scaled, y counted down from the client's top.
        const double dx = page.x * m_scale.x - m_x;
        const double dy = (m_scale.height - page.y * m_scale.y) - m_y;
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

template <typename Visit> void forDrawnPoints(const PlotState& state, Visit visit) {
    const int sets = std::clamp(state.nsets, 0, kSetSlots);
    for (int j = 0; j < sets; ++j) {
        const plotdata& set = state.dat[j];
        const int points = std::clamp(set.npoints, 0, kPointSlots);
        for (int k = 0; k < points; ++k)
            if (set.filter_flag[k] == 0) visit(j, set, k);
    }
}

void findCartesian(const PlotState& state, const RendererStatics& statics, Nearest& nearest) {
    const CartesianMapping map(state, statics);
    const bool y1 = map.xMappable() && map.y1Mappable();
    // Right-axis sets are drawn only beside a linear left axis.
    const bool y2 = state.ylog == IDM_Y_LINEAR && map.xMappable() && map.y2Mappable();
    forDrawnPoints(state, [&](int j, const plotdata& set, int k) {
        const int axis = set.y_axis_no;
        if (!(axis == 0 && y1) && !(axis == 1 && y2)) return;
        const POINTL page{map.x(set.x[k]), axis == 0 ? map.y1(set.y[k]) : map.y2(set.y[k])};
        const float offset = axis == 0 ? state.y_offset : state.y_offset1;
        nearest.offer(page, {j + 1, axis, false, set.x[k] + state.x_offset, set.y[k] + offset});
    });
}

void findPolar(PlotState& state, RendererStatics& statics, Nearest& nearest) {
    PolarMapping map(state, statics);
    if (!map.mappable()) return;
    forDrawnPoints(state, [&](int j, const plotdata& set, int k) {
        if (set.y_axis_no != 0) return; // only left-axis data have a place in a polar plot
        const POINTL page = map.place(map.angle(set.x[k]), set.y[k]);
        nearest.offer(page, {j + 1, 0, true, set.x[k] + state.x_offset, set.y[k] + state.y_offset});
    });
}

std::string formatted(const char* name, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s = %g", name, static_cast<double>(value));
    return text;
}

} // namespace

std::optional<DataCursorPoint> nearestDrawnPoint(PlotState& state, double pointerX, double pointerY,
                                                 const ClientScale& scale, double reach) {
    // The mapping works with the scale factors the renderer sets; they are put back afterwards, so
    // the plot state is as it was.
    const float xscale = state.xscale, yscale = state.yscale, yscale1 = state.yscale1;
    auto statics = std::make_unique<RendererStatics>();
    setScaleFactors(state, *statics);
    Nearest nearest(pointerX, pointerY, scale, reach);
    if (isPolar(state.ylog))
        findPolar(state, *statics, nearest);
    else
        findCartesian(state, *statics, nearest);
    state.xscale = xscale;
    state.yscale = yscale;
    state.yscale1 = yscale1;
    return nearest.found();
}

std::string dataCursorText(const DataCursorPoint& point) {
    const std::string set = "Set " + std::to_string(point.set);
    if (point.polar) return set + "\n" + formatted("Angle", point.x) + "\n" + formatted("Radius", point.y);
    return set + "\n" + formatted("X", point.x) + "\n" + formatted(point.axis == 0 ? "Y1" : "Y2", point.y);
}
