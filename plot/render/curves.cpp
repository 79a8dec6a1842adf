#include "plot/render/curves.h"

#include "platform/gpi/Appearance.h"
#include "plot/render/placement.h"
#include "plot/render/table_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

// The part of the segment a-b inside `frame` (Liang-Barsky), or false when none of it is.
bool clipSegment(const RECTL& frame, POINTL& a, POINTL& b) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {static_cast<double>(a.x) - frame.xLeft, static_cast<double>(frame.xRight) - a.x,
                         static_cast<double>(a.y) - frame.yBottom, static_cast<double>(frame.yTop) - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const POINTL from = a;
    a = {static_cast<std::int32_t>(std::lround(from.x + t0 * dx)),
         static_cast<std::int32_t>(std::lround(from.y + t0 * dy))};
    b = {static_cast<std::int32_t>(std::lround(from.x + t1 * dx)),
         static_cast<std::int32_t>(std::lround(from.y + t1 * dy))};
    return true;
}

bool inside(const RECTL& frame, const POINTL& p) {
    return p.x >= frame.xLeft && p.x <= frame.xRight && p.y >= frame.yBottom && p.y <= frame.yTop;
}

// A zoomed view: markers inside the frame only, and the line cut at its edges into straight runs
// (a smoothed or spline curve is joined straight there: its control points may lie far outside).
void drawClipped(const PlotState& state, const RendererStatics& statics, HPS hps, bool markers) {
    const RECTL frame{PlotState::ptl.x, PlotState::ptl.y, PlotState::ptl2.x, PlotState::ptl2.y};
    const int n = statics.n_pts;
    if (markers) {
        std::vector<POINTL> shown;
        for (int k = 0; k < n; ++k)
            if (inside(frame, statics.ptarray[k])) shown.push_back(statics.ptarray[k]);
        GpiPolyMarker(hps, static_cast<long>(shown.size()), shown.data());
    }
    if (state.line_vis != IDM_LINE_RESTORE) return;
    std::vector<POINTL> run;
    const auto flush = [&] {
        if (run.size() >= 2) {
            GpiMove(hps, run.front());
            GpiPolyLine(hps, static_cast<long>(run.size() - 1), run.data() + 1);
        }
        run.clear();
    };
    for (int k = 1; k < n; ++k) {
        POINTL a = statics.ptarray[k - 1], b = statics.ptarray[k];
        if (!clipSegment(frame, a, b)) {
            flush();
            continue;
        }
        if (run.empty() || run.back().x != a.x || run.back().y != a.y) {
            flush();
            run.push_back(a);
        }
        run.push_back(b);
        if (!(b.x == statics.ptarray[k].x && b.y == statics.ptarray[k].y)) flush();
    }
    flush();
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

std::int32_t styledCurveColor(const PlotState& state, int j) {
    if (state.style == PlotStyle::Classic) return curveColor(state.line_color, j);
    return state.line_color == IDM_COLOR_BLACK ? CLR_BLACK : clearPaletteColor(j);
}

FIXED styledCurveLineWidth(const PlotState& state) {
    if (state.style == PlotStyle::Classic) return curveLineWidth(state.line_width);
    return state.line_width == IDM_WIDTH_THIN ? LINEWIDTH_NORMAL : LINEWIDTH_CURVE;
}

std::int32_t styledCurveLineType(const PlotState& state, int j) {
    if (state.style == PlotStyle::Classic) return curveLineType(state.line_type, j);
    // One solid line per palette colour; each later round of the colours gets the next dashes.
    static constexpr std::int32_t kRounds[] = {LINETYPE_SOLID,        LINETYPE_SHORTDASH, LINETYPE_LONGDASH,
                                               LINETYPE_DASHDOT,      LINETYPE_DOT,       LINETYPE_DOUBLEDOT,
                                               LINETYPE_DASHDOUBLEDOT};
    if (state.line_type == IDM_LINE_SOLID) return LINETYPE_SOLID;
    return kRounds[(j / kClearPaletteSize) % std::size(kRounds)];
}

void setCurveAttributes(const PlotState& state, HPS hps, int j, bool right, bool lineType) {
    GpiSetColor(hps, styledCurveColor(state, j));
    GpiSetLineWidth(hps, styledCurveLineWidth(state));
    GpiSetMarker(hps, right ? kRightAxisMarker : curveMarker(j));
    if (lineType) GpiSetLineType(hps, styledCurveLineType(state, j));
}

namespace {

template <typename Placer>
void drawSets(PlotState& state, RendererStatics& statics, HPS hps, Placer& placer) {
    const int sets = drawnSetCount(state);
    for (int j = 0; j < sets; ++j) {
        statics.n_pts = 0;
        // A point on the Y2 axis takes the right axis's marker as it is placed.
        setCurveAttributes(state, hps, j, false, false);
        placePoints(statics, hps, state.dat[j], placer);
        // A hidden set is placed all the same: placing a polar set gives the grid its scale.
        if (state.isSetHidden(static_cast<std::size_t>(j))) continue;
        if (state.zoomedView) {
            GpiSetLineType(hps, styledCurveLineType(state, j));
            drawClipped(state, statics, hps, state.markers_on == IDM_MARKERS_ON || statics.r_axis == 1);
            continue;
        }

        // Y2 sets always show their markers, whatever the marker option.
        if (state.markers_on == IDM_MARKERS_ON || statics.r_axis == 1)
            GpiPolyMarker(hps, statics.n_pts, statics.ptarray);
        GpiMove(hps, statics.ptarray[0]);
        GpiSetLineType(hps, styledCurveLineType(state, j));
        if (state.line_vis == IDM_LINE_RESTORE) drawLine(state, statics, hps);
    }
}

} // namespace

void drawCurves(PlotState& state, RendererStatics& statics, HPS hps) {
    if (state.table) {
        if (isPolar(state.ylog))
            drawTablePolarCurves(state, statics, hps);
        else
            drawTableCurves(state, statics, hps);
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
