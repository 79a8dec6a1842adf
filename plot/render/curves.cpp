#include "plot/render/curves.h"

#include "plot/render/mapping.h"
#include "plot/render/polar.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

bool isPolar(int ylog) {
    return ylog == IDM_POLAR_CCW || ylog == IDM_POLAR_CW;
}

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
    CartesianPlacer(const PlotState& ps, const RendererStatics& statics)
        : m_map(ps, statics), m_y2Allowed(ps.ylog == IDM_Y_LINEAR) {}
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
    PolarPlacer(PlotState& ps, RendererStatics& statics) : m_map(ps, statics) {}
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

void drawLine(const PlotState& ps, RendererStatics& statics, HPS hps) {
    const int n = statics.n_pts;
    switch (ps.interpolation) {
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

std::int32_t curve_color(int line_color, int j) {
    if (line_color == IDM_COLOR_BLACK) return CLR_BLACK;
    return (j % 14) + 1; // CLR_BLUE .. CLR_BROWN
}

FIXED curve_line_width(int line_width) {
    return line_width == IDM_WIDTH_THIN ? LINEWIDTH_NORMAL : LINEWIDTH_THICK;
}

std::int32_t curve_line_type(int line_type, int j) {
    if (line_type == IDM_LINE_SOLID) return LINETYPE_SOLID;
    return (j + 1) % 6; // dotted first; every sixth set gets the default solid line
}

std::int32_t curve_marker(int j) {
    return ((j + 6) % 10) + 1;
}

namespace {

template <typename Placer> void drawSets(PlotState& ps, RendererStatics& statics, HPS hps, Placer& placer) {
    const int sets = std::clamp(ps.nsets, 0, kSetSlots);
    for (int j = 0; j < sets; ++j) {
        statics.n_pts = 0;
        GpiSetColor(hps, curve_color(ps.line_color, j));
        GpiSetLineWidth(hps, curve_line_width(ps.line_width));
        GpiSetMarker(hps, curve_marker(j));
        placePoints(statics, hps, ps.dat[j], placer);

        // Y2 sets always show their markers, whatever the marker option.
        if (ps.markers_on == IDM_MARKERS_ON || statics.r_axis == 1)
            GpiPolyMarker(hps, statics.n_pts, statics.ptarray);
        GpiMove(hps, statics.ptarray[0]);
        GpiSetLineType(hps, curve_line_type(ps.line_type, j));
        if (ps.line_vis == IDM_LINE_RESTORE) drawLine(ps, statics, hps);
    }
}

} // namespace

void draw_curves(PlotState& ps, RendererStatics& statics, HPS hps) {
    if (isPolar(ps.ylog)) {
        PolarPlacer placer(ps, statics);
        drawSets(ps, statics, hps, placer);
        return;
    }
    CartesianPlacer placer(ps, statics);
    drawSets(ps, statics, hps, placer);
}
