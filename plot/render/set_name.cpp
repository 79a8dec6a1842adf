/*
 * Names a table set by its column; otherwise a non-empty caption names a lone right-axis set, and
 * place 0 without one is "Set 1".
 */
#include "plot/render/set_name.h"

#include "plot/PlotState.h"
#include "plot/render/clear_text.h"
#include "plot/table/TablePlot.h"

std::string setDisplayName(const PlotState& state, std::size_t place, bool onlyRightSetDrawn) {
    if (state.table) return state.table->name(state.table->sets[place]);
    const std::string caption = captionText(state.label[3]);
    if (onlyRightSetDrawn && !caption.empty()) return caption;
    return "Set " + std::to_string(place + 1);
}
