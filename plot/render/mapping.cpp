#include "plot/render/mapping.h"

#include "plot/render/page_math.h"

#include <cmath>

namespace {

double log10Of(double value) {
    return std::log10(value);
}

bool finiteValue(double value) {
    return std::isfinite(value);
}

// A logarithmic axis places data only between positive limits spanning a finite, non-zero range of
// decades.
bool logAxisMappable(double min, double max, double decades) {
    return min > 0 && max > 0 && finiteValue(min) && finiteValue(max) && finiteValue(decades) && decades != 0;
}

// Linear and decibel axes need a finite minimum and a finite, non-zero scale.
bool scaledAxisMappable(double min, double scale) {
    return finiteValue(min) && finiteValue(scale) && scale != 0;
}

enum class Placing { Linear, Log, Decibel };

// One Cartesian axis as a value is placed on it.
struct AxisPlacing {
    Placing kind;
    double offset;  // added to the value first
    double min;     // the lower limit, axis units (decibels on a decibel axis)
    double logMin;  // its logarithm, on a logarithmic axis
    double decades; // decades the axis spans, on a logarithmic axis
    double scale;   // page units per axis unit, on a linear or decibel axis
    int span;       // page units the axis spans
    int origin;     // page coordinate of the lower limit
};

std::int32_t placeOn(const AxisPlacing& axis, float value) {
    const double v = static_cast<double>(value);
    switch (axis.kind) {
    case Placing::Log:
        return truncateToPage((std::log10(v + axis.offset) - axis.logMin) / axis.decades * axis.span +
                              axis.origin);
    case Placing::Decibel:
        return truncateToPage((10.0 * std::log10(v + axis.offset) - axis.min) * axis.scale + axis.origin);
    default:
        return truncateToPage((v - axis.min + axis.offset) * axis.scale + axis.origin);
    }
}

} // namespace

double pageScale(const PlotState& state, double length, double lo, double hi) {
    const double range = hi - lo;
    if (range == 0 || !std::isfinite(range)) return 0.0;
    return state.roundedScaleValue(length / range);
}

ScaleFactors scaleFactors(const PlotState& state) {
    ScaleFactors factors = ScaleFactors::stored(state);
    factors.yscale = pageScale(state, kFrameHeight, state.ymin, state.ymax);
    factors.xscale = pageScale(state, PlotState::xwidth, state.xmin, state.xmax);
    // One Y2 step covers the height of one Y1 step: the Y2 numbers stand at the Y1 grid lines. A Y2
    // step of 0 (set by hand) leaves the Y2 axis without a scale.
    // A right axis of its own spans the frame's height between its limits.
    if (state.rt_axis != 0 && rightAxisHasOwnScale(state))
        factors.yscale1 = pageScale(state, kFrameHeight, state.ymin1, state.ymax1);
    else if (state.rt_axis != 0)
        factors.yscale1 =
            state.ygrid1 == 0 ? 0.0 : state.roundedScaleValue(factors.yscale * state.ygrid / state.ygrid1);
    return factors;
}

void setScaleFactors(PlotState& state, RendererStatics& statics) {
    const ScaleFactors factors = scaleFactors(state);
    state.xscale = factors.xscale;
    state.yscale = factors.yscale;
    state.yscale1 = factors.yscale1;
    setMappingStatics(state, statics);
}

void setMappingStatics(const PlotState& state, RendererStatics& statics) {
    // Half of ptl2.x, not the middle of the frame: the polar plot sits left of the frame's centre.
    statics.centre = {truncateToPage(PlotState::ptl2.x * 0.5),
                      truncateToPage((PlotState::ptl2.y + PlotState::ptl.y) * 0.5)};
    if (state.xlog == IDM_X_LOG)
        statics.log_xscale = state.roundedScaleValue(log10Of(state.xmax) - log10Of(state.xmin));
    if (state.ylog == IDM_Y_LOG)
        statics.log_yscale = state.roundedScaleValue(log10Of(state.ymax) - log10Of(state.ymin));
    if (rightAxisKind(state) == RightAxisKind::Log)
        statics.rightLogScale = state.roundedScaleValue(log10Of(state.ymax1) - log10Of(state.ymin1));
}

CartesianMapping::CartesianMapping(const PlotState& state, const RendererStatics& statics,
                                   ScaleFactors factors)
    : m_state(state), m_statics(statics), m_factors(factors), m_logXmin(log10Of(state.xmin)),
      m_logYmin(log10Of(state.ymin)), m_logY2min(log10Of(state.ymin1)), m_y2Kind(rightAxisKind(state)),
      m_xMappable(state.xlog == IDM_X_LOG ? logAxisMappable(state.xmin, state.xmax, statics.log_xscale)
                                          : scaledAxisMappable(state.xmin, factors.xscale)),
      m_y1Mappable(state.ylog == IDM_Y_LOG ? logAxisMappable(state.ymin, state.ymax, statics.log_yscale)
                                           : scaledAxisMappable(state.ymin, factors.yscale)),
      m_y2Mappable(m_y2Kind == RightAxisKind::Log
                       ? logAxisMappable(state.ymin1, state.ymax1, statics.rightLogScale)
                       : scaledAxisMappable(state.ymin1, factors.yscale1)) {}

std::int32_t CartesianMapping::x(float value) const {
    const Placing kind = m_state.xlog == IDM_X_LOG  ? Placing::Log
                         : m_state.xlog == IDM_X_DB ? Placing::Decibel
                                                    : Placing::Linear;
    return placeOn({kind, m_state.x_offset, m_state.xmin, m_logXmin, m_statics.log_xscale, m_factors.xscale,
                    PlotState::xwidth, PlotState::ptl.x},
                   value);
}

std::int32_t CartesianMapping::y1(float value) const {
    const Placing kind = m_state.ylog == IDM_Y_LOG  ? Placing::Log
                         : m_state.ylog == IDM_Y_DB ? Placing::Decibel
                                                    : Placing::Linear;
    return placeOn({kind, m_state.y_offset, m_state.ymin, m_logYmin, m_statics.log_yscale, m_factors.yscale,
                    kFrameHeight, PlotState::ptl.y},
                   value);
}

std::int32_t CartesianMapping::y2(float value) const {
    const Placing kind = m_y2Kind == RightAxisKind::Log       ? Placing::Log
                         : m_y2Kind == RightAxisKind::Decibel ? Placing::Decibel
                                                              : Placing::Linear;
    return placeOn({kind, m_state.y_offset1, m_state.ymin1, m_logY2min, m_statics.rightLogScale,
                    m_factors.yscale1, kFrameHeight, PlotState::ptl.y},
                   value);
}
