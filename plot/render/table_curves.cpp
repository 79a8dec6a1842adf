/*
 * Each set of a table becomes one GpiSeries call, carrying a description of its axes instead of
 * points already placed on the page. tableAxes builds those descriptions and takes from
 * CartesianMapping the verdict on whether an axis can place data. drawTableCurves then walks the
 * sets in order and skips those whose axis cannot. Scale factors and decade counts are only read
 * here, so setScaleFactors must have run on the same state and statics first.
 */
#include "plot/render/table_curves.h"

#include "plot/render/curves.h"
#include "plot/table/TablePlot.h"

#include <cmath>

namespace {

// X by the axis kind: a logarithmic axis spans log_xscale decades over the frame's width.
AxisMapping xMapping(const PlotState& state, const RendererStatics& statics, const ScaleFactors& factors) {
    switch (state.xlog) {
    case IDM_X_LOG:
        // The minimum goes in as its logarithm and the scale is per decade, whereas the decibel
        // and linear cases pass the raw minimum. A non-positive xmin has no usable logarithm here;
        // the placeable flags keep such a mapping from being drawn.
        return {AxisMapping::Kind::Log, state.x_offset, std::log10(state.xmin),
                PlotState::xwidth / statics.log_xscale, static_cast<double>(PlotState::ptl.x)};
    case IDM_X_DB:
        return {AxisMapping::Kind::Decibel, state.x_offset, state.xmin, factors.xscale,
                static_cast<double>(PlotState::ptl.x)};
    default:
        return {AxisMapping::Kind::Linear, state.x_offset, state.xmin, factors.xscale,
                static_cast<double>(PlotState::ptl.x)};
    }
}

AxisMapping y1Mapping(const PlotState& state, const RendererStatics& statics, const ScaleFactors& factors) {
    switch (state.ylog) {
    case IDM_Y_LOG:
        // With a frame 300 units high, limits of 1 and 1000 span 3 decades, giving 100 page units
        // per decade.
        return {AxisMapping::Kind::Log, state.y_offset, std::log10(state.ymin),
                kFrameHeight / statics.log_yscale, static_cast<double>(PlotState::ptl.y)};
    case IDM_Y_DB:
        return {AxisMapping::Kind::Decibel, state.y_offset, state.ymin, factors.yscale,
                static_cast<double>(PlotState::ptl.y)};
    default:
        return {AxisMapping::Kind::Linear, state.y_offset, state.ymin, factors.yscale,
                static_cast<double>(PlotState::ptl.y)};
    }
}

AxisMapping y2Mapping(const PlotState& state, const ScaleFactors& factors) {
    return {AxisMapping::Kind::Linear, state.y_offset1, state.ymin1, factors.yscale1,
            static_cast<double>(PlotState::ptl.y)};
}

} // namespace

TableAxes tableAxes(const PlotState& state, const RendererStatics& statics, const ScaleFactors& factors) {
    const CartesianMapping map(state, statics, factors);
    // All three mappings are filled in even for an axis without a scale, so check placeable()
    // before using one. Both flags also need a mappable X axis.
    return {xMapping(state, statics, factors), y1Mapping(state, statics, factors), y2Mapping(state, factors),
            map.xMappable() && map.y1Mappable(),
            // Right-axis sets are drawn only beside a linear left axis, as a classic file's are.
            state.ylog == IDM_Y_LINEAR && map.xMappable() && map.y2Mappable()};
}

void drawTableCurves(const PlotState& state, const RendererStatics& statics, HPS hps) {
    const TableAxes axes = tableAxes(state, statics, ScaleFactors::stored(state));
    const RECTL frame{PlotState::ptl.x, PlotState::ptl.y, PlotState::ptl2.x, PlotState::ptl2.y};

    // The table is dereferenced unchecked, so state.table must be set.
    const auto& sets = state.table->sets;
    for (std::size_t j = 0; j < sets.size(); ++j) {
        const bool right = sets[j].axis == 1;
        // A skipped set still uses up its place: if set 1 is left out, set 2 keeps the style of
        // place 2.
        if (!axes.placeable(sets[j].axis)) continue;
        const int place = static_cast<int>(j);
        GpiSetColor(hps, curveColor(state.line_color, place));
        GpiSetLineWidth(hps, curveLineWidth(state.line_width));
        GpiSetMarker(hps, right ? kRightAxisMarker : curveMarker(place));
        GpiSetLineType(hps, curveLineType(state.line_type, place));
        // Right-axis sets always show their markers, whatever the marker option.
        const bool markers = state.markers_on == IDM_MARKERS_ON || right;
        GpiSeries(hps, tableSeries(state.table, j, axes.x, axes.y(sets[j].axis)), frame,
                  state.line_vis == IDM_LINE_RESTORE, markers);
    }
}
