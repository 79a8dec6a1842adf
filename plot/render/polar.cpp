#include "plot/render/polar.h"

#include "plot/render/captions.h"
#include "plot/render/mapping.h"
#include "plot/render/page_math.h"
#include "plot/render/tick_label.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kCirclePoints = 25;  // 24 sides and the closing point at 360 degrees
constexpr int kRadialEntries = 48; // 24 radials as centre-to-rim pairs

// The title box is 4% of the frame width by 6% of its height. The height is taken in extended
// precision, where 300 times the double nearest 0.06 lies just below 18 and truncates to 17.
static_assert(std::numeric_limits<long double>::digits >= 64, "the title box needs extended precision");
constexpr long double kTitleWidth =
    static_cast<long double>(PlotState::ptl2.x - PlotState::ptl.x) * static_cast<long double>(0.04);
constexpr long double kTitleHeight =
    static_cast<long double>(PlotState::ptl2.y - PlotState::ptl.y) * static_cast<long double>(0.06);

bool finiteValue(double value) {
    return std::isfinite(value);
}

// The point at `angle` (radians, counter-clockwise from the right) on the circle of radius value
// `rho` drawn at `scale` page units per radius unit.
POINTL onCircle(const POINTL& centre, double angle, double rho, double scale) {
    return {truncateToPage(centre.x + std::cos(angle) * rho * scale),
            truncateToPage(centre.y + std::sin(angle) * rho * scale)};
}

// Circles of the current limits and step, 0 when they cannot be drawn.
int circleCount(const PlotState& state) {
    if (!finiteValue(state.ymin) || !finiteValue(state.ymax) || !finiteValue(state.ygrid) ||
        !finiteValue(state.yscale))
        return 0;
    if (state.ygrid <= 0 || state.ymax < state.ymin) return 0;
    const double lastIndex = std::floor((static_cast<double>(state.ymax) - state.ymin) / state.ygrid);
    if (lastIndex >= kMaxGridLines - 1) return kMaxGridLines;
    return static_cast<int>(lastIndex) + 1;
}

void drawCircles(const PlotState& state, RendererStatics& statics, HPS hps, int circles) {
    const int wholeCx = statics.sizebox.cx >> 16;
    const int wholeCy = statics.sizebox.cy >> 16;
    for (int i = 0; i < circles; ++i) {
        statics.tmp = state.roundedScaleValue(i * state.ygrid);
        for (int j = 0; j < kCirclePoints; ++j)
            statics.ptarray[j] = onCircle(statics.centre, j * 15 * static_cast<double>(PlotState::deg_to_rad),
                                          statics.tmp, state.yscale);
        storeLabstr(statics, formatLabel(state.labl_cnvt, state.roundedScaleValue(state.ymin + statics.tmp)));
        GpiMove(hps, statics.ptarray[0]);
        GpiPolyFillet(hps, kCirclePoints, statics.ptarray);
        if (i % 5 != 0) continue;
        // Centred on the circle's rightmost point, just below the horizontal axis.
        const long length = textLength(statics.labstr);
        statics.ptltxt = {truncateToPage(statics.ptarray[0].x - length * 0.25 * wholeCx),
                          truncateToPage(statics.ptarray[0].y - wholeCy * 0.8)};
        GpiCharStringAt(hps, statics.ptltxt, length, statics.labstr);
    }
}

// Radials every 15 degrees to the outermost circle; the pair for 360 degrees is computed, not drawn.
void placeRadials(RendererStatics& statics, double outerRho, double scale) {
    for (int i = 0; i <= kRadialEntries; i += 2) {
        statics.ptarray[i] = statics.centre;
        statics.ptarray[i + 1] =
            onCircle(statics.centre, i * 7.5 * static_cast<double>(PlotState::deg_to_rad), outerRho, scale);
    }
}

void drawCaptionAndTitle(const PlotState& state, RendererStatics& statics, HPS hps) {
    const int wholeCx = statics.sizebox.cx >> 16;
    const int wholeCy = statics.sizebox.cy >> 16;
    // Centred on the middle of the 345-degree radial's X extent, just below the horizontal axis.
    const long captionLength = textLength(state.ylabel);
    statics.ptltxt = {truncateToPage(((statics.centre.x + statics.ptarray[47].x) -
                                      textCharacters(state.ylabel) * 0.5 * wholeCx) *
                                     0.5),
                      truncateToPage(statics.ptarray[0].y - wholeCy * 1.7)};
    GpiCharStringAt(hps, statics.ptltxt, captionLength, state.ylabel);

    statics.sizebox = {static_cast<FIXED>(kTitleWidth) * 65536, static_cast<FIXED>(kTitleHeight) * 65536};
    GpiSetCharBox(hps, statics.sizebox);
    const long titleLength = textLength(state.plot_title);
    statics.ptltxt = {
        truncateToPage(
            (PlotState::ptl2.x - textCharacters(state.plot_title) * 0.5 * (statics.sizebox.cx >> 16)) * 0.5),
        statics.sizebox.cy >> 18};
    GpiCharStringAt(hps, statics.ptltxt, titleLength, state.plot_title);
}

} // namespace

double polarScale(const PlotState& state) {
    return pageScale(state, PlotState::ptl2.y * 0.5, state.ymin, state.ymax);
}

bool PolarPlacement::mappable() const {
    return finiteValue(ymin) && finiteValue(scale) && scale != 0 && finiteValue(fullTurn) && fullTurn != 0;
}

double PolarPlacement::theta(double x) const {
    return (x + xOffset) * 2 * kPi / fullTurn;
}

double PolarPlacement::radius(double y) const {
    return (y - ymin + yOffset) * scale;
}

PagePoint PolarPlacement::at(double cos, double sin, double r) const {
    if (form == IDM_POLAR_CW) return {centre.x + sin * r, centre.y + cos * r};
    return {centre.x + cos * r, centre.y + sin * r};
}

PagePoint PolarPlacement::place(double x, double y) const {
    if (std::isnan(x) || std::isnan(y)) return {std::numeric_limits<double>::quiet_NaN(), 0};
    const double angle = theta(x);
    return at(std::cos(angle), std::sin(angle), radius(y));
}

PolarPlacement polarPlacement(const PlotState& state, const RendererStatics& statics) {
    return {state.ylog, statics.centre, state.x_offset,   state.x_full_polar,
            state.ymin, state.y_offset, polarScale(state)};
}

PolarMapping::PolarMapping(const PlotState& state, RendererStatics& statics, double* placedScale)
    : m_statics(statics), m_placedScale(placedScale), m_placement(polarPlacement(state, statics)) {}

PolarMapping::Angle PolarMapping::angle(float x) const {
    const float theta = static_cast<float>(m_placement.theta(x));
    return {theta, std::cos(static_cast<double>(theta)), std::sin(static_cast<double>(theta))};
}

POINTL PolarMapping::place(const Angle& angle, float y) {
    m_statics.tmp = angle.theta;
    if (m_placedScale) *m_placedScale = m_placement.scale;
    const PagePoint p = m_placement.at(angle.cos, angle.sin, m_placement.radius(y));
    return {truncateToPage(p.x), truncateToPage(p.y)};
}

void drawPolarGrid(const PlotState& state, RendererStatics& statics, HPS hps) {
    statics.sizebox = {PlotState::xwidth * 65536 / 60, MAKEFIXED(6, 0)};
    GpiSetCharMode(hps, CM_MODE3);
    GpiSetCharBox(hps, statics.sizebox);

    const int circles = circleCount(state);
    statics.n_lines = circles;
    drawCircles(state, statics, hps, circles);
    // The radials end on the last circle drawn, whose radius value the circle pass left in tmp.
    // Without circles they collapse onto the centre, where the caption then centres itself.
    if (circles > 0)
        placeRadials(statics, statics.tmp, state.yscale);
    else
        placeRadials(statics, 0.0, 0.0);
    if (circles > 0) {
        GpiMove(hps, statics.ptarray[0]);
        GpiPolyLineDisjoint(hps, kRadialEntries, statics.ptarray);
    }
    drawCaptionAndTitle(state, statics, hps);
}
