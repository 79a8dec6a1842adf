#include "plot/render/curves.h"

#include "plot/render/mapping.h"
#include "plot/render/polar.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

// The sets of one block share their X values, so the X part of a point (its page X, or its polar
// angle) is taken over from the previous set when the value at the same index is the same float.
// That saves a logarithm, or a sine and a cosine, per point without changing any result.
template <typename Part> class XPartMemo {
  public:
    XPartMemo() : m_bits(kPointSlots), m_parts(kPointSlots), m_known(kPointSlots) {}

    template <typename Compute> const Part& get(int k, float x, Compute compute) {
        const auto bits = std::bit_cast<std::uint32_t>(x);
        if (!m_known[k] || m_bits[k] != bits) {
            m_parts[k] = compute(x);
            m_bits[k] = bits;
            m_known[k] = true;
        }
        return m_parts[k];
    }

  private:
    std::vector<std::uint32_t> m_bits;
    std::vector<Part> m_parts;
    std::vector<bool> m_known;
};

class CartesianPlacer {
  public:
    CartesianPlacer(const PlotState& state, const RendererStatics& statics)
        : m_map(state, statics), m_y2Allowed(state.ylog == IDM_Y_LINEAR) {}
    bool y1Placeable() const { return m_map.xMappable() && m_map.y1Mappable(); }
    // Y2 data are drawn only beside a linear Y1 axis.
    bool y2Placeable() const { return m_y2Allowed && m_map.xMappable() && m_map.y2Mappable(); }
    POINTL y1Point(int k, float x, float y) { return {pageX(k, x), m_map.y1(y)}; }
    POINTL y2Point(int k, float x, float y) { return {pageX(k, x), m_map.y2(y)}; }

  private:
    std::int32_t pageX(int k, float x) {
        return m_xMemo.get(k, x, [this](float v) { return m_map.x(v); });
    }
    CartesianMapping m_map;
    XPartMemo<std::int32_t> m_xMemo;
    bool m_y2Allowed;
};

// Only Y1 data have a place in a polar plot.
class PolarPlacer {
  public:
    PolarPlacer(PlotState& state, RendererStatics& statics) : m_map(state, statics) {}
    bool y1Placeable() const { return m_map.mappable(); }
    bool y2Placeable() const { return false; }
    POINTL y1Point(int k, float x, float y) {
        return m_map.place(m_angleMemo.get(k, x, [this](float v) { return m_map.angle(v); }), y);
    }
    POINTL y2Point(int, float, float) { return {}; }

  private:
    PolarMapping m_map;
    XPartMemo<PolarMapping::Angle> m_angleMemo;
};

// Maps the drawable points of `set` into ptarray, in their order.
template <typename Placer>
void placePoints(RendererStatics& statics, HPS hps, const plotdata& set, Placer& placer) {
    const int points = std::clamp(set.npoints, 0, kPointSlots);
    for (int k = 0; k < points; ++k) {
        if (set.filter_flag[k] != 0) continue;
        POINTL point;
        if (set.y_axis_no == 0 && placer.y1Placeable()) {
            point = placer.y1Point(k, set.x[k], set.y[k]);
            statics.r_axis = 0;
        } else if (set.y_axis_no == 1 && placer.y2Placeable()) {
            point = placer.y2Point(k, set.x[k], set.y[k]);
            statics.r_axis = 1;
            GpiSetMarker(hps, kRightAxisMarker);
        } else {
            continue;
        }
        statics.ptarray[statics.n_pts++] = point;
    }
}

void drawLine(const PlotState& state, RendererStatics& statics, HPS hps) {
    const int n = statics.n_pts;
    switch (state.interpolation) {
    case IDM_INTERP_LINE:
        GpiPolyLine(hps, n, statics.ptarray);
        break;
    case IDM_INTERP_SMOOTH:
        GpiPolyFillet(hps, n, statics.ptarray);
        break;
    case IDM_INTERP_SPLINE:
        // Whole groups of three (two control points and an end point); a remainder is not drawn.
        GpiPolySpline(hps, 3 * (n / 3), statics.ptarray);
        break;
    }
}

} // namespace

std::int32_t curveColor(int line_color, int j) {
    if (line_color == IDM_COLOR_BLACK) return CLR_BLACK;
    return (j % 14) + 1; // CLR_BLUE .. CLR_BROWN
}

FIXED curveLineWidth(int line_width) {
    return line_width == IDM_WIDTH_THIN ? LINEWIDTH_NORMAL : LINEWIDTH_THICK;
}

std::int32_t curveLineType(int line_type, int j) {
    if (line_type == IDM_LINE_SOLID) return LINETYPE_SOLID;
    return (j + 1) % 6; // dotted first; every sixth set gets the default solid line
}

std::int32_t curveMarker(int j) {
    return ((j + 6) % 10) + 1;
}

namespace {

template <typename Placer>
void drawSets(PlotState& state, RendererStatics& statics, HPS hps, Placer& placer) {
    const int sets = std::clamp(state.nsets, 0, kSetSlots);
    for (int j = 0; j < sets; ++j) {
        statics.n_pts = 0;
        GpiSetColor(hps, curveColor(state.line_color, j));
        GpiSetLineWidth(hps, curveLineWidth(state.line_width));
        GpiSetMarker(hps, curveMarker(j));
        placePoints(statics, hps, state.dat[j], placer);

        // Y2 sets always show their markers, whatever the marker option.
        if (state.markers_on == IDM_MARKERS_ON || statics.r_axis == 1)
            GpiPolyMarker(hps, statics.n_pts, statics.ptarray);
        GpiMove(hps, statics.ptarray[0]);
        GpiSetLineType(hps, curveLineType(state.line_type, j));
        if (state.line_vis == IDM_LINE_RESTORE) drawLine(state, statics, hps);
    }
}

} // namespace

void drawCurves(PlotState& state, RendererStatics& statics, HPS hps) {
    if (isPolar(state.ylog)) {
        PolarPlacer placer(state, statics);
        drawSets(state, statics, hps, placer);
        return;
    }
    CartesianPlacer placer(state, statics);
    drawSets(state, statics, hps, placer);
}
