// The plot window's menu: action-bar items, their commands, submenus and separators, in order.
// A tilde marks the mnemonic letter. The window builds its menu bar from this table.
#pragma once

#include <vector>

struct MenuItem {
    int id = 0;                  // command id; 0 for a separator and for a submenu title without one
    const char* text = nullptr;  // nullptr for a separator
    std::vector<MenuItem> items; // entries of a submenu; empty for a command or separator

    bool isSeparator() const { return text == nullptr; }
    bool isSubmenu() const { return !items.empty(); }
};

// The action bar: "~File" ... "~Plot", "~View", "~About", "~Help".
const std::vector<MenuItem>& plotMenu();
