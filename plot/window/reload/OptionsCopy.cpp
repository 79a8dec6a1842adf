/*
 * Fills a default-constructed PlotState with chosen fields of the given plot one by one, so a
 * field not named in the list keeps its default in the copy, and an option the reload comes to
 * need has to be added here.
 */
#include "plot/window/reload/OptionsCopy.h"

#include "plot/PlotState.h"

std::unique_ptr<PlotState> optionsCopyOf(const PlotState& state) {
    auto options = std::make_unique<PlotState>();
    PlotState& o = *options;
    o.xlog = state.xlog;
    o.ylog = state.ylog;
    o.interpolation = state.interpolation;
    o.line_type = state.line_type;
    o.line_color = state.line_color;
    o.line_width = state.line_width;
    o.markers_on = state.markers_on;
    o.line_vis = state.line_vis;
    o.labl_cnvt = state.labl_cnvt;
    o.style = state.style;

    // The limits go along because scaleFreshPlot copies them into the new plot before autoscale,
    // and an axis that autoscale leaves alone keeps them.
    o.xmin = state.xmin;
    o.xmax = state.xmax;
    o.ymin = state.ymin;
    o.ymax = state.ymax;
    o.ymin1 = state.ymin1;
    o.ymax1 = state.ymax1;
    o.xgrid = state.xgrid;
    o.ygrid = state.ygrid;
    o.ygrid1 = state.ygrid1;
    o.n_y1_grid = state.n_y1_grid;
    o.rt_axis = state.rt_axis;
    o.xscale = state.xscale;
    o.yscale = state.yscale;
    o.yscale1 = state.yscale1;

    o.x_offset = state.x_offset;
    o.y_offset = state.y_offset;
    o.y_offset1 = state.y_offset1;
    o.x_plot_modulus = state.x_plot_modulus;
    o.y_plot_modulus = state.y_plot_modulus;
    o.x_full_polar = state.x_full_polar;

    o.op_code = state.op_code;
    o.action_code = state.action_code;
    o.start_options = state.start_options;
    return options;
}
