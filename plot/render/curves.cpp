#include "plot/render/curves.h"

#include "plot/render/mapping.h"
#include "plot/render/polar.h"

#include <algorithm>

namespace {

bool isPolar(int ylog) {
    return ylog == IDM_POLAR_CCW || ylog == IDM_POLAR_CW;
}

// Which axes can place points in this recording, decided once for the pass.
struct Placeable {
    bool y1; // Y1 points, Cartesian or polar
    bool y2; // Y2 points: only beside a linear Y1 axis
};

Placeable placeableAxes(const PlotState& ps) {
    if (isPolar(ps.ylog)) return {polar_axis_mappable(ps), false};
    const bool x = x_axis_mappable(ps);
    return {x && y1_axis_mappable(ps), x && ps.ylog == IDM_Y_LINEAR && y2_axis_mappable(ps)};
}

// Maps the drawable points of `set` into ptarray, in their order.
void placePoints(PlotState& ps, HPS hps, const plotdata& set, Placeable placeable) {
    const int points = std::clamp(set.npoints, 0, kPointSlots);
    for (int k = 0; k < points; ++k) {
        if (set.filter_flag[k] != 0) continue;
        POINTL point;
        if (set.y_axis_no == 0 && placeable.y1) {
            point = isPolar(ps.ylog) ? map_polar(ps, set.x[k], set.y[k])
                                     : POINTL{map_x(ps, set.x[k]), map_y1(ps, set.y[k])};
            ps.render.r_axis = 0;
        } else if (set.y_axis_no == 1 && placeable.y2) {
            point = {map_x(ps, set.x[k]), map_y2(ps, set.y[k])};
            ps.render.r_axis = 1;
            GpiSetMarker(hps, kRightAxisMarker);
        } else {
            continue;
        }
        ps.ptarray[ps.render.n_pts++] = point;
    }
}

void drawLine(PlotState& ps, HPS hps) {
    const int n = ps.render.n_pts;
    switch (ps.interpolation) {
    case IDM_INTERP_LINE:
        GpiPolyLine(hps, n, ps.ptarray);
        break;
    case IDM_INTERP_SMOOTH:
        GpiPolyFillet(hps, n, ps.ptarray);
        break;
    case IDM_INTERP_SPLINE:
        // Whole groups of three (two control points and an end point); a remainder is not drawn.
        GpiPolySpline(hps, 3 * (n / 3), ps.ptarray);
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

void draw_curves(PlotState& ps, HPS hps) {
    const Placeable placeable = placeableAxes(ps);
    const int sets = std::clamp(ps.nsets, 0, kSetSlots);
    for (int j = 0; j < sets; ++j) {
        ps.render.n_pts = 0;
        GpiSetColor(hps, curve_color(ps.line_color, j));
        GpiSetLineWidth(hps, curve_line_width(ps.line_width));
        GpiSetMarker(hps, curve_marker(j));
        placePoints(ps, hps, ps.dat[j], placeable);

        // Y2 sets always show their markers, whatever the marker option.
        if (ps.markers_on == IDM_MARKERS_ON || ps.render.r_axis == 1)
            GpiPolyMarker(hps, ps.render.n_pts, ps.ptarray);
        GpiMove(hps, ps.ptarray[0]);
        GpiSetLineType(hps, curve_line_type(ps.line_type, j));
        if (ps.line_vis == IDM_LINE_RESTORE) drawLine(ps, hps);
    }
}
