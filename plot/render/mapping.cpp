/*
 * Turns axis limits into scales and data values into whole page coordinates. scaleFactors works
 * out page units per axis unit, setMappingStatics the decades a logarithmic axis spans, and a
 * CartesianMapping copies both when it is built. So the statics must be set before the mapping is
 * made, and a change of limits needs a new mapping. Limits that give no scale show up only in the
 * mappable flags; placing a value does not check them.
 */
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
    // place() divides by decades, so equal limits, which span 0, are refused. Reversed limits span
    // a negative number and pass: the axis then runs backwards.
    return min > 0 && max > 0 && finiteValue(min) && finiteValue(max) && finiteValue(decades) && decades != 0;
}

// Linear and decibel axes need a finite minimum and a finite, non-zero scale.
bool scaledAxisMappable(double min, double scale) {
    // With a scale of 0 every finite value would land on the axis origin.
    return finiteValue(min) && finiteValue(scale) && scale != 0;
}

} // namespace

// A length of 300 over limits 0 to 60 gives 5 before rounding; reversed limits give a negative
// scale.
double pageScale(const PlotState& state, double length, double lo, double hi) {
    const double range = hi - lo;
    if (range == 0 || !std::isfinite(range)) return 0.0;
    return state.roundedScaleValue(length / range);
}

ScaleFactors scaleFactors(const PlotState& state) {
    ScaleFactors factors = ScaleFactors::stored(state);
    // Needed before the Y2 branch, which may build on it: yscale 5 with steps of 10 on Y1 and 2 on
    // Y2 gives 5 * 10 / 2 = 25, so both steps cover 50 page units.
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

// Spans are written for logarithmic axes only; the others keep what they held, which place() does
// not read for them.
void setMappingStatics(const PlotState& state, RendererStatics& statics) {
    // Half of ptl2.x, not the middle of the frame: the polar plot sits left of the frame's centre.
    statics.centre = {truncateToPage(PlotState::ptl2.x * 0.5),
                      truncateToPage((PlotState::ptl2.y + PlotState::ptl.y) * 0.5)};
    if (state.xlog == IDM_X_LOG)
        statics.log_xscale = state.roundedScaleValue(log10Of(state.xmax) - log10Of(state.xmin));
    // Limits 1 and 1000 span 3 decades before rounding.
    if (state.ylog == IDM_Y_LOG)
        statics.log_yscale = state.roundedScaleValue(log10Of(state.ymax) - log10Of(state.ymin));
    if (rightAxisKind(state) == RightAxisKind::Log)
        statics.rightLogScale = state.roundedScaleValue(log10Of(state.ymax1) - log10Of(state.ymin1));
}

// m_y2Mappable reads m_y2.kind, so m_y2 must stay declared before it. The logarithm of a minimum
// is taken on linear axes too, where a NaN does no harm because only the Log case uses it.
CartesianMapping::CartesianMapping(const PlotState& state, const RendererStatics& statics,
                                   ScaleFactors factors)
    : m_x{state.xlog == IDM_X_LOG  ? Axis::Kind::Log
          : state.xlog == IDM_X_DB ? Axis::Kind::Decibel
                                   : Axis::Kind::Linear,
          state.x_offset,
          state.xmin,
          log10Of(state.xmin),
          statics.log_xscale,
          factors.xscale,
          PlotState::xwidth,
          PlotState::ptl.x},
      m_y1{state.ylog == IDM_Y_LOG  ? Axis::Kind::Log
           : state.ylog == IDM_Y_DB ? Axis::Kind::Decibel
                                    : Axis::Kind::Linear,
           state.y_offset,
           state.ymin,
           log10Of(state.ymin),
           statics.log_yscale,
           factors.yscale,
           kFrameHeight,
           PlotState::ptl.y},
      m_y2{rightAxisKind(state) == RightAxisKind::Log       ? Axis::Kind::Log
           : rightAxisKind(state) == RightAxisKind::Decibel ? Axis::Kind::Decibel
                                                            : Axis::Kind::Linear,
           state.y_offset1,
           state.ymin1,
           log10Of(state.ymin1),
           statics.rightLogScale,
           factors.yscale1,
           kFrameHeight,
           PlotState::ptl.y},
      m_xMappable(state.xlog == IDM_X_LOG ? logAxisMappable(state.xmin, state.xmax, statics.log_xscale)
                                          : scaledAxisMappable(state.xmin, factors.xscale)),
      m_y1Mappable(state.ylog == IDM_Y_LOG ? logAxisMappable(state.ymin, state.ymax, statics.log_yscale)
                                           : scaledAxisMappable(state.ymin, factors.yscale)),
      m_y2Mappable(m_y2.kind == Axis::Kind::Log
                       ? logAxisMappable(state.ymin1, state.ymax1, statics.rightLogScale)
                       : scaledAxisMappable(state.ymin1, factors.yscale1)) {}

// On a logarithmic axis from 1 to 100 with span 300, origin 50 and no offset, 10 lies at 1 / 2 *
// 300 + 50 = 200. On a decibel axis 100 counts as 20. A negative sum of value and offset has a NaN
// logarithm and is pinned to 0.
std::int32_t CartesianMapping::Axis::place(float value) const {
    const double v = static_cast<double>(value);
    switch (kind) {
    case Kind::Log:
        return truncateToPage((std::log10(v + offset) - logMin) / decades * span + origin);
    case Kind::Decibel:
        return truncateToPage((10.0 * std::log10(v + offset) - min) * scale + origin);
    default:
        return truncateToPage((v - min + offset) * scale + origin);
    }
}

std::int32_t CartesianMapping::x(float value) const {
    return m_x.place(value);
}

std::int32_t CartesianMapping::y1(float value) const {
    return m_y1.place(value);
}

std::int32_t CartesianMapping::y2(float value) const {
    return m_y2.place(value);
}
