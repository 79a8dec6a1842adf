/*
 * Answers afresh from the state and the views at each call; a command that isCommandEnabled can
 * refuse must also be named in canBeGreyed, or the window would not follow its greying.
 */
#include "plot/window/core/CommandsEnabled.h"

#include "plot/PlotState.h"
#include "plot/window/core/MenuTable.h"
#include "plot/window/core/ViewNavigator.h"

#include <algorithm>

bool canBeGreyed(int id) {
    return isViewCommand(id) || id == IDM_TIME_AXIS || id == IDM_SHOW_ALL_SETS;
}

bool isCommandEnabled(int id, const PlotState& state, const ViewNavigator& view) {
    // Sets shown again leave false entries behind, so the vector's size alone does not tell
    // whether one is hidden.
    if (id == IDM_SHOW_ALL_SETS) return std::ranges::find(state.hiddenSets, true) != state.hiddenSets.end();
    // A polar plot has no X axis to show as time.
    if (id == IDM_TIME_AXIS) return !isPolar(state.ylog);
    if (!isViewCommand(id)) return true;
    if (!view.canZoom()) return false;
    if (id == IDM_VIEW_BACK) return view.canGoBack();
    if (id == IDM_VIEW_FORWARD) return view.canGoForward();
    return true;
}
