/*
 * Builds the plot window's menu as one tree of rows and answers questions about command ids. The
 * tree is made on the first call of plotMenu and from then on handed out by constant reference.
 * menuGroupOf walks that same tree, so a command's option group is written in one place, its row.
 * isViewCommand does not consult the tree: it compares id numbers, and so depends on how the
 * resource header numbers the commands.
 */
#include "plot/window/core/MenuTable.h"

#include "resources/ResourceIds.h"

#include <functional>

namespace {

// The null text is what makes this row a separator to isSeparator; with no items it is not taken
// for a submenu either.
const MenuItem separator{};

// Rows are filled by position: id, text, items, group, shortcut. A command with a group or a
// shortcut therefore still needs the empty braces for its items, and one with a shortcut but no
// group must spell out MenuGroup::None, as "~Exit" does.
std::vector<MenuItem> buildPlotMenu() {
    return {
        {IDM_FILE,
         "~File",
         {{IDM_FILE_ANOTHER, "Select ~Another File to Plot", {}, MenuGroup::None, "Ctrl+O"},
          separator,
          {IDM_SAVE_DATA, "Save Modified ~Data As", {}},
          {IDM_SAVE_TRANSPOSED, "Save Mod Data ~Transposed", {}},
          separator,
          {IDM_SAVE_META, "Save ~Metafile As", {}, MenuGroup::None, "Ctrl+S"},
          {IDM_SAVE_BITMAP, "Save ~Bitmap As", {}},
          separator,
          {IDM_EXIT, "~Exit", {}, MenuGroup::None, "Ctrl+Q"}}},
        {IDM_EDIT,
         "~Edit",
         {{IDM_COPY_META, "Copy to Clipbrd as ~Metafile", {}},
          {IDM_COPY_BITMAP, "Copy to Clipbrd as ~Bitmap", {}, MenuGroup::None, "Ctrl+C"},
          separator,
          {IDM_ANNOTATE, "~Annotate Plot", {}},
          separator,
          {0,
           "~Grid Labels",
           {{IDM_LABEL_AUTO, "~Automatic", {}, MenuGroup::GridLabels},
            {IDM_LABEL_SCI, "~Scientific", {}, MenuGroup::GridLabels},
            {IDM_LABEL_FIXED, "~Fixed Point", {}, MenuGroup::GridLabels},
            {IDM_LABEL_NONE, "~No Numbering", {}, MenuGroup::GridLabels}}}}},
        {IDM_INTERP,
         "~Interpolation",
         {{IDM_INTERP_LINE, "Straight ~Line", {}, MenuGroup::Lines},
          {IDM_INTERP_SMOOTH, "~Smoothed", {}, MenuGroup::Lines},
          {IDM_INTERP_SPLINE, "~Cubic Spline", {}, MenuGroup::Lines},
          {IDM_LINE_NONE, "~None- Markers Only", {}, MenuGroup::Lines},
          separator,
          {IDM_LINE_RESTORE, "~Restore Line", {}},
          {IDM_MARKERS_ON, "~Markers On", {}, MenuGroup::Markers},
          {IDM_MARKERS_OFF, "Markers ~Off", {}, MenuGroup::Markers}}},
        {IDM_LINE,
         "~Line ",
         {{IDM_LINE_AUTO, "Auto Line ~Type", {}, MenuGroup::LineType},
          {IDM_LINE_SOLID, "All ~Solid Lines", {}, MenuGroup::LineType},
          separator,
          {IDM_COLOR_AUTO, "Auto ~Color Select", {}, MenuGroup::Colour},
          {IDM_COLOR_BLACK, "All ~Black", {}, MenuGroup::Colour},
          separator,
          {IDM_WIDTH_THIN, "Thi~n Line Width", {}, MenuGroup::Width},
          {IDM_WIDTH_THICK, "Thic~k Line Width", {}, MenuGroup::Width}}},
        {0,
         "~Plot",
         {{IDM_X_LINEAR, "X Linear", {}, MenuGroup::XKind},
          {IDM_X_LOG, "X Log", {}, MenuGroup::XKind},
          {IDM_X_DB, "X dB", {}, MenuGroup::XKind},
          separator,
          {IDM_Y_LINEAR, "Y Linear", {}, MenuGroup::YKind},
          {IDM_Y_LOG, "Y Log", {}, MenuGroup::YKind},
          {IDM_Y_DB, "Y dB", {}, MenuGroup::YKind},
          separator,
          {IDM_POLAR_CCW, "Polar Eng'rg CCW", {}, MenuGroup::YKind},
          {IDM_POLAR_CW, "Polar Azimuth CW", {}, MenuGroup::YKind},
          separator,
          {IDM_MODIFY, "Modify Data/Axes", {}}}},
        {IDM_VIEW,
         "~View",
         {{IDM_RELOAD, "~Reload", {}, MenuGroup::None, "F5"},
          {IDM_RELOAD_ON_CHANGE, "Reload on ~Change", {}, MenuGroup::ReloadOnChange},
          separator,
          {IDM_ZOOM_IN, "Zoom ~In", {}, MenuGroup::None, "+"},
          {IDM_ZOOM_OUT, "Zoom ~Out", {}, MenuGroup::None, "-"},
          {IDM_VIEW_BACK, "~Back", {}, MenuGroup::None, "Alt+Left"},
          {IDM_VIEW_FORWARD, "~Forward", {}, MenuGroup::None, "Alt+Right"},
          {IDM_VIEW_HOME, "~Home", {}, MenuGroup::None, "Home"},
          {IDM_FIT_Y, "~Fit Y to Visible X", {}},
          separator,
          {IDM_TIME_AXIS, "~Time Axis", {}, MenuGroup::TimeAxis},
          separator,
          {IDM_LEGEND, "~Legend", {}, MenuGroup::Legend, "Ctrl+L"},
          {IDM_SHOW_ALL_SETS, "Show ~All Sets", {}},
          {IDM_CLEAR_STYLE, "Clear ~Style", {}, MenuGroup::ClearStyle, "Ctrl+T"}}},
        {IDM_ABOUT, "~About", {}},
        {IDM_HELP, "~Help", {}, MenuGroup::None, "F1"},
    };
}

} // namespace

const std::vector<MenuItem>& plotMenu() {
    // A function-local static is initialised once, even when several threads make the first call
    // together. The rows are constant afterwards, so a pointer to one, such as menuGroupOf uses,
    // stays valid between calls.
    static const std::vector<MenuItem> menu = buildPlotMenu();
    return menu;
}

// Searches depth first in menu order. For IDM_LABEL_SCI it goes through the entries of "~File",
// enters "~Edit", then "~Grid Labels", and gives GridLabels from the row found there.
MenuGroup menuGroupOf(int id) {
    // The lambda has to call itself for nested submenus, which it does through this named
    // std::function, captured by reference. It must not outlive the call.
    std::function<const MenuItem*(const std::vector<MenuItem>&)> find =
        [&](const std::vector<MenuItem>& items) -> const MenuItem* {
        for (const MenuItem& item : items) {
            // A submenu's title is never compared itself, only its entries are; when they do not
            // hold the id, the search goes on with the next row. The separator test below keeps id
            // 0 from matching a separator.
            if (item.isSubmenu()) {
                if (const MenuItem* found = find(item.items)) return found;
            } else if (item.id == id && !item.isSeparator()) {
                return &item;
            }
        }
        return nullptr;
    };
    const MenuItem* row = find(plotMenu());
    return row ? row->group : MenuGroup::None;
}

bool isViewCommand(int id) {
    // The ids from IDM_ZOOM_IN to IDM_FIT_Y must stay one run of numbers holding view commands
    // alone: a new id numbered inside it counts as one, wherever its row stands in the menu.
    return id >= IDM_ZOOM_IN && id <= IDM_FIT_Y;
}
