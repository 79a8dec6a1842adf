// Check marks on the window's menu: each option group of the menu table is one exclusive
// QActionGroup, so marking the item in force takes the mark off the group's other items and a
// repaint touches one action per group (see core/MenuCheckMarks.h). The zoom items are greyed while
// the plot is polar, which does not zoom.
#pragma once

#include "plot/window/core/MenuCheckMarks.h"

#include <array>
#include <map>
#include <vector>

class QAction;
class QActionGroup;
class QObject;
struct PlotState;

class MenuMarks {
  public:
    explicit MenuMarks(QObject* owner);

    // Makes `action` checkable and a member of its row's group, when the row has one.
    void add(QAction* action, const MenuItem& row);
    // Marks the item in force in every group; a group with none in force shows no mark.
    void show(const PlotState& state, bool reloadOnChange);

  private:
    std::array<QActionGroup*, kMenuGroupCount> m_groups{}; // by MenuGroup; none for MenuGroup::None
    std::map<int, QAction*> m_items;                       // the checkable actions by command id
    std::vector<QAction*> m_viewItems;                     // zoom, pan and the steps through views
};
