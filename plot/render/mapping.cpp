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

// Linear and decibel axes need a finite minimum and scale.
bool scaledAxisMappable(float min, float scale) {
    return finite(min) && finite(scale);
}

} // namespace

void set_scale_factors(PlotState& ps) {
    ps.yscale = static_cast<float>(kFrameHeight / (static_cast<double>(ps.ymax) - ps.ymin));
    ps.xscale = static_cast<float>(PlotState::xwidth / (static_cast<double>(ps.xmax) - ps.xmin));
    // One Y2 step covers the height of one Y1 step: the Y2 numbers stand at the Y1 grid lines.
    if (ps.rt_axis != 0)
        ps.yscale1 = static_cast<float>(static_cast<double>(ps.yscale) * ps.ygrid / ps.ygrid1);
    // Half of ptl2.x, not the middle of the frame: the polar plot sits left of the frame's centre.
    ps.centre = {truncate_to_page(PlotState::ptl2.x * 0.5),
                 truncate_to_page((PlotState::ptl2.y + PlotState::ptl.y) * 0.5)};
    if (ps.xlog == IDM_X_LOG) ps.render.log_xscale = static_cast<float>(log10Of(ps.xmax) - log10Of(ps.xmin));
    if (ps.ylog == IDM_Y_LOG) ps.render.log_yscale = static_cast<float>(log10Of(ps.ymax) - log10Of(ps.ymin));
}

bool x_axis_mappable(const PlotState& ps) {
    if (ps.xlog == IDM_X_LOG) return logAxisMappable(ps.xmin, ps.xmax, ps.render.log_xscale);
    return scaledAxisMappable(ps.xmin, ps.xscale);
}

bool y1_axis_mappable(const PlotState& ps) {
    if (ps.ylog == IDM_Y_LOG) return logAxisMappable(ps.ymin, ps.ymax, ps.render.log_yscale);
    return scaledAxisMappable(ps.ymin, ps.yscale);
}

bool y2_axis_mappable(const PlotState& ps) {
    return scaledAxisMappable(ps.ymin1, ps.yscale1);
}

std::int32_t map_x(const PlotState& ps, float x) {
    const double value = static_cast<double>(x) + ps.x_offset;
    switch (ps.xlog) {
    case IDM_X_LOG:
        return truncate_to_page((std::log10(value) - log10Of(ps.xmin)) / ps.render.log_xscale *
                                    PlotState::xwidth +
                                PlotState::ptl.x);
    case IDM_X_DB:
        return truncate_to_page((10.0 * std::log10(value) - ps.xmin) * ps.xscale + PlotState::ptl.x);
    default:
        return truncate_to_page((static_cast<double>(x) - ps.xmin + ps.x_offset) * ps.xscale +
                                PlotState::ptl.x);
    }
}

std::int32_t map_y1(const PlotState& ps, float y) {
    const double value = static_cast<double>(y) + ps.y_offset;
    switch (ps.ylog) {
    case IDM_Y_LOG:
        return truncate_to_page((std::log10(value) - log10Of(ps.ymin)) / ps.render.log_yscale * kFrameHeight +
                                PlotState::ptl.y);
    case IDM_Y_DB:
        return truncate_to_page((10.0 * std::log10(value) - ps.ymin) * ps.yscale + PlotState::ptl.y);
    default:
        return truncate_to_page((static_cast<double>(y) - ps.ymin + ps.y_offset) * ps.yscale +
                                PlotState::ptl.y);
    }
}

std::int32_t map_y2(const PlotState& ps, float y) {
    return truncate_to_page((static_cast<double>(y) - ps.ymin1 + ps.y_offset1) * ps.yscale1 +
                            PlotState::ptl.y);
}
