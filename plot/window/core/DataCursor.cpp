#include "plot/window/core/DataCursor.h"

#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"
#include "plot/render/mapping.h"
#include "plot/render/placement.h"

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

// Offers every point the curve pass draws, with its values as the tooltip names them.
template <typename Placer>
void offerDrawnPoints(const PlotState& state, Placer& placer, bool polar, Nearest& nearest) {
    const int sets = drawnSetCount(state);
    for (int j = 0; j < sets; ++j) {
        const plotdata& set = state.dat[j];
        forEachDrawnPoint(set, placer, [&](int k, int axis, const POINTL& page) {
            const float offset = axis == 0 ? state.y_offset : state.y_offset1;
            nearest.offer(page, {j + 1, axis, polar, set.x[k] + state.x_offset, set.y[k] + offset});
        });
    }
}

std::string formatted(const char* name, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s = %g", name, static_cast<double>(value));
    return text;
}

} // namespace

std::optional<DataCursorPoint> nearestDrawnPoint(const PlotState& state, double pointerX, double pointerY,
                                                 const ClientScale& scale, double reach) {
    // The scale factors a drawing pass would set, worked out apart from the state's own.
    auto statics = std::make_unique<RendererStatics>();
    setMappingStatics(state, *statics);
    Nearest nearest(pointerX, pointerY, scale, reach);
    if (isPolar(state.ylog)) {
        PolarPlacer placer(state, *statics, nullptr);
        offerDrawnPoints(state, placer, true, nearest);
    } else {
        CartesianPlacer placer(state, *statics, scaleFactors(state));
        offerDrawnPoints(state, placer, false, nearest);
    }
    return nearest.found();
}

std::string dataCursorText(const DataCursorPoint& point) {
    const std::string set = "Set " + std::to_string(point.set);
    if (point.polar) return set + "\n" + formatted("Angle", point.x) + "\n" + formatted("Radius", point.y);
    return set + "\n" + formatted("X", point.x) + "\n" + formatted(point.axis == 0 ? "Y1" : "Y2", point.y);
}
