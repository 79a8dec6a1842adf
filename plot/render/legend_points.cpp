#include "plot/render/legend_points.h"

#include "plot/render/placement.h"
#include "plot/render/table_curves.h"
#include "plot/table/TablePlot.h"

#include <cmath>
#include <memory>

namespace {

// Calls use(placer) with the placer of a classic file's picture: polar or Cartesian.
template <typename Use> void withClassicPlacer(const PlotState& state, RendererStatics& statics, Use use) {
    if (isPolar(state.ylog)) {
        PolarPlacer placer(state, statics, nullptr);
        use(placer);
        return;
    }
    CartesianPlacer placer(state, statics, scaleFactors(state));
    use(placer);
}

template <typename Placer> bool placeable(const Placer& placer, int axis) {
    return (axis == 0 && placer.y1Placeable()) || (axis == 1 && placer.y2Placeable());
}

// The mapping statics a drawing pass would set, apart from the renderer's own.
std::unique_ptr<RendererStatics> mappingStatics(const PlotState& state) {
    auto statics = std::make_unique<RendererStatics>();
    setMappingStatics(state, *statics);
    return statics;
}

// Calls visit(place, axis) for each table set the curve pass draws.
template <typename Visit> void forEachTableSet(const PlotState& state, const TableAxes& axes, Visit visit) {
    const auto& sets = state.table->sets;
    for (std::size_t j = 0; j < sets.size(); ++j)
        if (axes.placeable(sets[j].axis)) visit(static_cast<int>(j), sets[j].axis);
}

} // namespace

std::vector<DrawnSet> drawnSets(const PlotState& state) {
    std::vector<DrawnSet> sets;
    const auto statics = mappingStatics(state);
    if (state.table) {
        // A table's curves are drawn on Cartesian axes only.
        if (isPolar(state.ylog)) return sets;
        forEachTableSet(state, tableAxes(state, *statics, scaleFactors(state)), [&](int place, int axis) {
            sets.push_back({place, axis});
        });
        return sets;
    }
    withClassicPlacer(state, *statics, [&](const auto& placer) {
        for (int j = 0; j < drawnSetCount(state); ++j)
            if (placeable(placer, state.dat[j].y_axis_no)) sets.push_back({j, state.dat[j].y_axis_no});
    });
    return sets;
}

std::vector<long> drawnPointsIn(const PlotState& state, std::span<const RECTL> boxes) {
    std::vector<long> counts(boxes.size(), 0);
    const auto offer = [&](double x, double y) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (x >= boxes[i].xLeft && x <= boxes[i].xRight && y >= boxes[i].yBottom && y <= boxes[i].yTop)
                ++counts[i];
    };
    const auto statics = mappingStatics(state);
    if (state.table) {
        if (isPolar(state.ylog)) return counts;
        const TableAxes axes = tableAxes(state, *statics, scaleFactors(state));
        forEachTableSet(state, axes, [&](int place, int axis) {
            if (state.isSetHidden(static_cast<std::size_t>(place))) return;
            const auto series =
                tableSeries(state.table, static_cast<std::size_t>(place), axes.x, axes.y(axis));
            for (const PagePoint& p : series->line(PlotState::ptl.x, PlotState::ptl2.x, PlotState::xwidth))
                if (!std::isnan(p.x)) offer(p.x, p.y);
        });
        return counts;
    }
    withClassicPlacer(state, *statics, [&](auto& placer) {
        for (int j = 0; j < drawnSetCount(state); ++j) {
            if (state.isSetHidden(static_cast<std::size_t>(j))) continue;
            forEachDrawnPoint(state.dat[j], placer, [&](int, int, const POINTL& p) { offer(p.x, p.y); });
        }
    });
    return counts;
}
