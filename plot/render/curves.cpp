#include "plot/render/curves.h"

#include "plot/render/placement.h"
#include "plot/render/table_curves.h"

#include <cstdint>

namespace {

// Maps the drawable points of `set` into ptarray, in their order.
template <typename Placer>
void placePoints(RendererStatics& statics, HPS hps, const plotdata& set, Placer& placer) {
    forEachDrawnPoint(set, placer, [&](int, int axis, const POINTL& point) {
        statics.r_axis = axis;
        if (axis == 1) GpiSetMarker(hps, kRightAxisMarker);
        statics.ptarray[statics.n_pts++] = point;
    });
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
    const int sets = drawnSetCount(state);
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
    if (state.table) {
        if (!isPolar(state.ylog)) drawTableCurves(state, statics, hps);
        return;
    }
    if (isPolar(state.ylog)) {
        PolarPlacer placer(state, statics, &state.yscale); // the polar grid uses the scale too
        drawSets(state, statics, hps, placer);
        return;
    }
    CartesianPlacer placer(state, statics, ScaleFactors::stored(state));
    drawSets(state, statics, hps, placer);
}
