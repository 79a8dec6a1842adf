// The plot window's menu: action-bar items, their commands, submenus and separators, in order,
// with the option group and shortcut of each item. A tilde marks the mnemonic letter. The window
// builds its menu bar, its check-mark groups and its shortcuts from this table alone.
#pragma once

#include <vector>

// The options among which one item is in force at a time and carries the check mark. "Reload on
// Change", "Legend" and "Clear Style" are groups of their own, each checked while it is on.
enum class MenuGroup {
    None, // a command: no check mark
    GridLabels,
    Lines, // the interpolation, or "None- Markers Only" while the lines are hidden
    Markers,
    LineType,
    Colour,
    Width,
    XKind,
    YKind,    // the polar forms included
    TimeAxis, // "Time Axis", checked while X is shown as date-times
    ReloadOnChange,
    Legend,     // checked while the legend is shown
    ClearStyle, // checked while the plot is drawn in the clear style
};
constexpr int kMenuGroupCount = int(MenuGroup::ClearStyle) + 1;

struct MenuItem {
    int id = 0;                        // command id; 0 for a separator and for a submenu title without one
    const char* text = nullptr;        // nullptr for a separator
    std::vector<MenuItem> items;       // entries of a submenu; empty for a command or separator
    MenuGroup group = MenuGroup::None; // the option group the item belongs to
    const char* shortcut = nullptr;    // the key in portable text ("Ctrl+O"); nullptr for none

    bool isSeparator() const { return text == nullptr; }
    bool isSubmenu() const { return !items.empty(); }
};

// The action bar: "~File" ... "~Plot", "~View", "~About", "~Help".
const std::vector<MenuItem>& plotMenu();

// The group of the command `id` as its row gives it; MenuGroup::None for an id without a row.
MenuGroup menuGroupOf(int id);

// The commands that zoom, pan or step through the views; a polar plot has them greyed.
bool isViewCommand(int id);
