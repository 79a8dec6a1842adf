#include "plot/window/core/MenuCheckMarks.h"

#include "plot/PlotState.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 25> kCheckable = {
    IDM_LABEL_AUTO,    IDM_LABEL_SCI,     IDM_LABEL_FIXED, IDM_LABEL_NONE,  IDM_INTERP_LINE,
    IDM_INTERP_SMOOTH, IDM_INTERP_SPLINE, IDM_LINE_NONE,   IDM_MARKERS_ON,  IDM_MARKERS_OFF,
    IDM_LINE_AUTO,     IDM_LINE_SOLID,    IDM_COLOR_AUTO,  IDM_COLOR_BLACK, IDM_WIDTH_THIN,
    IDM_WIDTH_THICK,   IDM_X_LINEAR,      IDM_X_LOG,       IDM_X_DB,        IDM_Y_LINEAR,
    IDM_Y_LOG,         IDM_Y_DB,          IDM_POLAR_CCW,   IDM_POLAR_CW,    IDM_RELOAD_ON_CHANGE,
};

} // namespace

bool isCheckableMenuItem(int id) {
    return std::find(kCheckable.begin(), kCheckable.end(), id) != kCheckable.end();
}

std::vector<int> checkedMenuItems(const PlotState& state) {
    // "Restore Line" is the way back from "None- Markers Only", not a state of its own: while the
    // lines are shown the interpolation that draws them is the item in force.
    const int lines = state.line_vis == IDM_LINE_NONE ? IDM_LINE_NONE : state.interpolation;
    std::vector<int> checked = {
        state.labl_cnvt,  lines,      state.markers_on, state.line_type, state.line_color,
        state.line_width, state.xlog, state.ylog};
    if (state.reloadOnChange) checked.push_back(IDM_RELOAD_ON_CHANGE);
    return checked;
}
