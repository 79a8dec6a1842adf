#include "plot/window/core/CommandsEnabled.h"

#include "plot/PlotState.h"
#include "plot/window/core/MenuTable.h"
#include "plot/window/core/ViewNavigator.h"

#include <algorithm>

bool canBeGreyed(int id) {
    return isViewCommand(id) || id == IDM_SHOW_ALL_SETS;
}

bool isCommandEnabled(int id, const PlotState& state, const ViewNavigator& view) {
    if (id == IDM_SHOW_ALL_SETS) return std::ranges::find(state.hiddenSets, true) != state.hiddenSets.end();
    if (!isViewCommand(id)) return true;
    if (!view.canZoom()) return false;
    if (id == IDM_VIEW_BACK) return view.canGoBack();
    if (id == IDM_VIEW_FORWARD) return view.canGoForward();
    return true;
}
