#include "plot/window/core/MenuCheckMarks.h"

#include "plot/PlotState.h"
#include "plot/render/legend.h"

bool isCheckableMenuItem(int id) {
    return menuGroupOf(id) != MenuGroup::None;
}

MenuItemsInForce checkedMenuItems(const PlotState& state, bool reloadOnChange) {
    MenuItemsInForce checked{};
    const auto set = [&checked](MenuGroup group, int id) { checked[std::size_t(group)] = id; };
    set(MenuGroup::GridLabels, state.labl_cnvt);
    // "Restore Line" is the way back from "None- Markers Only", not a state of its own: while the
    // lines are shown the interpolation that draws them is the item in force.
    set(MenuGroup::Lines, state.line_vis == IDM_LINE_NONE ? IDM_LINE_NONE : state.interpolation);
    set(MenuGroup::Markers, state.markers_on);
    set(MenuGroup::LineType, state.line_type);
    set(MenuGroup::Colour, state.line_color);
    set(MenuGroup::Width, state.line_width);
    set(MenuGroup::XKind, state.xlog);
    set(MenuGroup::YKind, state.ylog);
    set(MenuGroup::TimeAxis, state.isTimeAxis() ? IDM_TIME_AXIS : 0);
    set(MenuGroup::ReloadOnChange, reloadOnChange ? IDM_RELOAD_ON_CHANGE : 0);
    set(MenuGroup::Legend, legendShown(state) ? IDM_LEGEND : 0);
    set(MenuGroup::ClearStyle, state.style == PlotStyle::Clear ? IDM_CLEAR_STYLE : 0);
    return checked;
}
