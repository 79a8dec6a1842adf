/*
 * Page coordinates become fractions of the frame, and fractions become positions between an axis's
 * limits, measured in the space where zooming and panning are plain linear steps. zoomAround and
 * pan treat each axis on its own, and withSpaceLimits lets isShowable decide whether that axis
 * takes its new limits. zoomedAlong instead carries a change of one vertical axis over to its
 * neighbour through page heights.
 */
#include "plot/view/View.h"

#include "plot/PlotState.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFrameLeft = PlotState::ptl.x;
constexpr double kFrameBottom = PlotState::ptl.y;
constexpr double kFrameSpanX = PlotState::ptl2.x - PlotState::ptl.x;
constexpr double kFrameSpanY = kFrameHeight;

// Limits closer than this fraction of their magnitude have too few digits left to label a grid.
constexpr double kSmallestRelativeSpan = 1.0e-12;
// Spans below this are lost among the smallest numbers a float holds.
constexpr double kSmallestSpan = 1.0e-37;

// The space an axis zooms and pans in: the logarithm of a logarithmic axis, else the axis units.
double toSpace(double value, AxisScale scale) {
    return scale == AxisScale::Log ? std::log10(value) : value;
}
double fromSpace(double value, AxisScale scale) {
    return scale == AxisScale::Log ? std::pow(10.0, value) : value;
}

// Fractions outside 0 to 1 extrapolate past the limits. On a logarithmic axis from 1 to 100,
// fraction 0.5 gives 10.
double valueAtFraction(const ViewAxis& axis, double fraction) {
    const double lo = toSpace(axis.lo, axis.scale);
    const double hi = toSpace(axis.hi, axis.scale);
    return fromSpace(lo + fraction * (hi - lo), axis.scale);
}

// The inverse of valueAtFraction. It divides by the span, so the limits must differ, and a
// logarithmic axis needs a positive value.
double fractionOf(const ViewAxis& axis, double value) {
    const double lo = toSpace(axis.lo, axis.scale);
    const double hi = toSpace(axis.hi, axis.scale);
    return (toSpace(value, axis.scale) - lo) / (hi - lo);
}

// The axis with new limits given in its space, unless they cannot be shown.
ViewAxis withSpaceLimits(const ViewAxis& axis, double lo, double hi) {
    // Converting back before the check lets a power that overflows to infinity be refused.
    const ViewAxis moved{fromSpace(lo, axis.scale), fromSpace(hi, axis.scale), axis.scale};
    return isShowable(moved.lo, moved.hi, moved.scale) ? moved : axis;
}

// Magnifies around the point at `fraction` of the axis, which keeps its value.
ViewAxis zoomAxis(const ViewAxis& axis, double fraction, double magnification) {
    const double lo = toSpace(axis.lo, axis.scale);
    const double hi = toSpace(axis.hi, axis.scale);
    const double centre = lo + fraction * (hi - lo);
    // Each limit's distance from the centre is divided separately: 0 to 10 at fraction 0.25,
    // magnified by 2, becomes 1.25 to 6.25.
    return withSpaceLimits(axis, centre - (centre - lo) / magnification,
                           centre + (hi - centre) / magnification);
}

ViewAxis panAxis(const ViewAxis& axis, double fraction) {
    const double lo = toSpace(axis.lo, axis.scale);
    const double hi = toSpace(axis.hi, axis.scale);
    const double shift = fraction * (hi - lo);
    // Limits move against the picture: 0 to 10 panned by a fraction of 0.1 shows -1 to 9.
    return withSpaceLimits(axis, lo - shift, hi - shift);
}

} // namespace

bool isShowable(double lo, double hi, AxisScale scale) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return false;
    if (std::max(std::fabs(lo), std::fabs(hi)) > kLargestLimit) return false;
    if (scale == AxisScale::Log) {
        // This must precede the logarithms, which have no finite result for zero or negative
        // limits.
        if (lo < 1.0 / kLargestLimit) return false;
        lo = std::log10(lo);
        hi = std::log10(hi);
    }
    const double span = hi - lo;
    // Limits near 1e6 must lie at least 1e-6 apart; on a logarithmic axis both tests apply to the
    // exponents.
    return span >= kSmallestSpan && span >= kSmallestRelativeSpan * std::max(std::fabs(lo), std::fabs(hi));
}

double valueAtPageX(const ViewAxis& axis, double pageX) {
    return valueAtFraction(axis, (pageX - kFrameLeft) / kFrameSpanX);
}
double valueAtPageY(const ViewAxis& axis, double pageY) {
    return valueAtFraction(axis, (pageY - kFrameBottom) / kFrameSpanY);
}
double pageXOf(const ViewAxis& axis, double value) {
    return kFrameLeft + fractionOf(axis, value) * kFrameSpanX;
}
double pageYOf(const ViewAxis& axis, double value) {
    return kFrameBottom + fractionOf(axis, value) * kFrameSpanY;
}

View zoomAround(const View& view, PagePoint centre, double magnification, ZoomAxes axes) {
    if (!std::isfinite(magnification) || !(magnification > 0)) return view;
    View zoomed = view;
    if (axes != ZoomAxes::YOnly)
        zoomed.x = zoomAxis(view.x, (centre.x - kFrameLeft) / kFrameSpanX, magnification);
    if (axes != ZoomAxes::XOnly) {
        const double fraction = (centre.y - kFrameBottom) / kFrameSpanY;
        zoomed.y1 = zoomAxis(view.y1, fraction, magnification);
        zoomed.y2 = zoomAxis(view.y2, fraction, magnification);
    }
    return zoomed;
}

ViewAxis zoomedAlong(const ViewAxis& axis, const ViewAxis& before, const ViewAxis& after) {
    // The fraction is taken in the scale of `before` and applied in that of `axis`, so the two may
    // differ. If `before` 0 to 10 becomes 0 to 5, a linear 0 to 100 becomes 0 to 50.
    const double lo = valueAtPageY(axis, pageYOf(before, after.lo));
    const double hi = valueAtPageY(axis, pageYOf(before, after.hi));
    return isShowable(lo, hi, axis.scale) ? ViewAxis{lo, hi, axis.scale} : axis;
}

View pan(const View& view, double dx, double dy) {
    return {panAxis(view.x, dx / kFrameSpanX), panAxis(view.y1, dy / kFrameSpanY),
            panAxis(view.y2, dy / kFrameSpanY)};
}
