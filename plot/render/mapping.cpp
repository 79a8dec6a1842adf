#include "plot/render/mapping.h"

#include "plot/render/page_math.h"

#include <cmath>

namespace {

double log10Of(float value) {
    return std::log10(static_cast<double>(value));
}

bool finite(float value) {
    return std::isfinite(value);
}

// A logarithmic axis places data only between positive limits spanning a finite, non-zero range of
// decades.
bool logAxisMappable(float min, float max, float decades) {
    return min > 0 && max > 0 && finite(min) && finite(max) && finite(decades) && decades != 0;
}

// Linear and decibel axes need a finite minimum and a finite, non-zero scale.
bool scaledAxisMappable(float min, float scale) {
    return finite(min) && finite(scale) && scale != 0;
}

} // namespace

float page_scale(double length, float lo, float hi) {
    const double range = static_cast<double>(hi) - lo;
    if (range == 0 || !std::isfinite(range)) return 0.0f;
    return static_cast<float>(length / range);
}

void set_scale_factors(PlotState& ps, RendererStatics& statics) {
    ps.yscale = page_scale(kFrameHeight, ps.ymin, ps.ymax);
    ps.xscale = page_scale(PlotState::xwidth, ps.xmin, ps.xmax);
    // One Y2 step covers the height of one Y1 step: the Y2 numbers stand at the Y1 grid lines. A Y2
    // step of 0 (set by hand) leaves the Y2 axis without a scale.
    if (ps.rt_axis != 0)
        ps.yscale1 =
            ps.ygrid1 == 0 ? 0.0f : static_cast<float>(static_cast<double>(ps.yscale) * ps.ygrid / ps.ygrid1);
    // Half of ptl2.x, not the middle of the frame: the polar plot sits left of the frame's centre.
    statics.centre = {truncate_to_page(PlotState::ptl2.x * 0.5),
                      truncate_to_page((PlotState::ptl2.y + PlotState::ptl.y) * 0.5)};
    if (ps.xlog == IDM_X_LOG) statics.log_xscale = static_cast<float>(log10Of(ps.xmax) - log10Of(ps.xmin));
    if (ps.ylog == IDM_Y_LOG) statics.log_yscale = static_cast<float>(log10Of(ps.ymax) - log10Of(ps.ymin));
}

CartesianMapping::CartesianMapping(const PlotState& ps, const RendererStatics& statics)
    : m_ps(ps), m_statics(statics), m_logXmin(log10Of(ps.xmin)), m_logYmin(log10Of(ps.ymin)),
      m_xMappable(ps.xlog == IDM_X_LOG ? logAxisMappable(ps.xmin, ps.xmax, statics.log_xscale)
                                       : scaledAxisMappable(ps.xmin, ps.xscale)),
      m_y1Mappable(ps.ylog == IDM_Y_LOG ? logAxisMappable(ps.ymin, ps.ymax, statics.log_yscale)
                                        : scaledAxisMappable(ps.ymin, ps.yscale)),
      m_y2Mappable(scaledAxisMappable(ps.ymin1, ps.yscale1)) {}

std::int32_t CartesianMapping::x(float value) const {
    switch (m_ps.xlog) {
    case IDM_X_LOG:
        return truncate_to_page((std::log10(static_cast<double>(value) + m_ps.x_offset) - m_logXmin) /
                                    m_statics.log_xscale * PlotState::xwidth +
                                PlotState::ptl.x);
    case IDM_X_DB:
        return truncate_to_page((10.0 * std::log10(static_cast<double>(value) + m_ps.x_offset) - m_ps.xmin) *
                                    m_ps.xscale +
                                PlotState::ptl.x);
    default:
        return truncate_to_page((static_cast<double>(value) - m_ps.xmin + m_ps.x_offset) * m_ps.xscale +
                                PlotState::ptl.x);
    }
}

std::int32_t CartesianMapping::y1(float value) const {
    switch (m_ps.ylog) {
    case IDM_Y_LOG:
        return truncate_to_page((std::log10(static_cast<double>(value) + m_ps.y_offset) - m_logYmin) /
                                    m_statics.log_yscale * kFrameHeight +
                                PlotState::ptl.y);
    case IDM_Y_DB:
        return truncate_to_page((10.0 * std::log10(static_cast<double>(value) + m_ps.y_offset) - m_ps.ymin) *
                                    m_ps.yscale +
                                PlotState::ptl.y);
    default:
        return truncate_to_page((static_cast<double>(value) - m_ps.ymin + m_ps.y_offset) * m_ps.yscale +
                                PlotState::ptl.y);
    }
}

std::int32_t CartesianMapping::y2(float value) const {
    return truncate_to_page((static_cast<double>(value) - m_ps.ymin1 + m_ps.y_offset1) * m_ps.yscale1 +
                            PlotState::ptl.y);
}
