/*
 * Turns a table's values into page positions and draws each set as one curve. For a Cartesian
 * plot, tableAxes bundles one mapping per axis with the flags saying which sets can be placed; the
 * visitor walks the sets that pass, and each gets its attributes before its series is drawn. The
 * polar pass takes its placement from polarPlacement instead and writes the polar scale back into
 * the state, so it needs a mutable state.
 */
#include "plot/render/table_curves.h"

#include "plot/render/curves.h"
#include "plot/render/polar.h"
#include "plot/render/polar_series.h"
#include "plot/render/right_axis_sets.h"
#include "plot/table/TablePlot.h"

#include <cmath>

namespace {

// X by the axis kind: a logarithmic axis spans log_xscale decades over the frame's width.
AxisMapping xMapping(const PlotState& state, const RendererStatics& statics, const ScaleFactors& factors) {
    switch (state.xlog) {
    case IDM_X_LOG:
        // The origin is the logarithm of the limit and the scale is page units per decade: with
        // log_xscale 3, one decade takes a third of xwidth.
        return {AxisMapping::Kind::Log, state.x_offset, std::log10(state.xmin),
                PlotState::xwidth / statics.log_xscale, static_cast<double>(PlotState::ptl.x)};
    case IDM_X_DB:
        // The limit goes in as it stands, without log10, unlike in the logarithmic case.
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

AxisMapping y2Mapping(const PlotState& state, const RendererStatics& statics, const ScaleFactors& factors) {
    // Follows the right axis's own kind rather than ylog, because a logarithmic left axis can
    // stand beside a right axis that draws nothing.
    switch (rightAxisKind(state)) {
    case RightAxisKind::Log:
        return {AxisMapping::Kind::Log, state.y_offset1, std::log10(state.ymin1),
                kFrameHeight / statics.rightLogScale, static_cast<double>(PlotState::ptl.y)};
    case RightAxisKind::Decibel:
        return {AxisMapping::Kind::Decibel, state.y_offset1, state.ymin1, factors.yscale1,
                static_cast<double>(PlotState::ptl.y)};
    // Also reached for RightAxisKind::None, where the mapping goes unused because tableAxes then
    // sets y2Placeable to false.
    default:
        return {AxisMapping::Kind::Linear, state.y_offset1, state.ymin1, factors.yscale1,
                static_cast<double>(PlotState::ptl.y)};
    }
}

// The right-axis sets the axis's kind leaves out, by set.
std::vector<bool> leftOutSets(const PlotState& state) {
    std::vector<bool> leftOut(state.table->sets.size(), false);
    // Without a scale of its own the right axis marks no single set here; kind None drops them all
    // through y2Placeable.
    if (!rightAxisHasOwnScale(state)) return leftOut;
    for (std::size_t j : rightSetsLeftOut(state))
        leftOut[j] = true;
    return leftOut;
}

// Whether any point of the set has both values, so that the classic pass would place one.
bool hasPoint(const TableSet& set) {
    return set.summary->extremes().has_value();
}

} // namespace

TableAxes tableAxes(const PlotState& state, const RendererStatics& statics, const ScaleFactors& factors) {
    const CartesianMapping map(state, statics, factors);
    // The order must match the fields of TableAxes, since this is aggregate initialization:
    // swapping the two Y mappings or the two flags would still compile.
    return {xMapping(state, statics, factors),
            y1Mapping(state, statics, factors),
            y2Mapping(state, statics, factors),
            map.xMappable() && map.y1Mappable(),
            rightAxisKind(state) != RightAxisKind::None && map.xMappable() && map.y2Mappable(),
            leftOutSets(state)};
}

void drawTableCurves(const PlotState& state, const RendererStatics& statics, HPS hps) {
    const TableAxes axes = tableAxes(state, statics, ScaleFactors::stored(state));
    const RECTL frame{PlotState::ptl.x, PlotState::ptl.y, PlotState::ptl2.x, PlotState::ptl2.y};

    forEachDrawnTableSet(state, axes, [&](std::size_t j, int axis) {
        const bool right = axis == 1;
        // The place j counts skipped sets too, so a set keeps its colour and line type when an
        // earlier one is left out.
        setCurveAttributes(state, hps, static_cast<int>(j), right);
        // A hidden set's attributes are set all the same, so that what follows is recorded alike.
        if (state.isSetHidden(j)) return;
        // Right-axis sets always show their markers, whatever the marker option.
        const bool markers = state.markers_on == IDM_MARKERS_ON || right;
        GpiSeries(hps, tableSeries(state.table, j, axes.x, axes.y(axis)), frame,
                  state.line_vis == IDM_LINE_RESTORE, markers);
    });
}

void drawTablePolarCurves(PlotState& state, const RendererStatics& statics, HPS hps) {
    const PolarPlacement placement = polarPlacement(state, statics);
    // Nothing cuts a polar curve but the page.
    const SIZEL page = hps->recording.page;
    const RECTL whole{0, 0, page.cx, page.cy};
    forEachDrawnPolarTableSet(state, placement, [&](std::size_t j, int) {
        // This comes before the hidden check, so a hidden set with points switches the scale too.
        // A set without points leaves yscale alone, and so does a placement that cannot map, since
        // the visitor then never runs.
        if (hasPoint(state.table->sets[j])) state.yscale = placement.scale;
        setCurveAttributes(state, hps, static_cast<int>(j), false);
        if (state.isSetHidden(j)) return;
        GpiSeries(hps, polarTableSeries(state.table, j, placement), whole, state.line_vis == IDM_LINE_RESTORE,
                  state.markers_on == IDM_MARKERS_ON);
    });
}
