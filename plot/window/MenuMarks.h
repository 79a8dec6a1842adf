// Check marks on the window's menu: each option group of the menu table is one exclusive
// QActionGroup, so marking the item in force takes the mark off the group's other items and a
// repaint touches one action per group (see core/MenuCheckMarks.h). The items that cannot be given
// now are greyed (see core/CommandsEnabled.h).
#pragma once

#include "plot/window/core/MenuCheckMarks.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

class QAction;
class QActionGroup;
class QObject;
struct PlotState;
class ViewNavigator;

class MenuMarks {
  public:
    explicit MenuMarks(QObject* owner);

    // Makes `action` checkable and a member of its row's group, when the row has one.
    void add(QAction* action, const MenuItem& row);
    // Marks the item in force in every group; a group with none in force shows no mark. Greys the
    // items that cannot be given now.
    void show(const PlotState& state, const ViewNavigator& view, bool reloadOnChange);

  private:
    std::array<QActionGroup*, kMenuGroupCount> m_groups{}; // by MenuGroup; none for MenuGroup::None
    std::map<int, QAction*> m_items;                       // the checkable actions by command id
    std::vector<std::pair<int, QAction*>> m_greyable;      // by command id: those that can be greyed
};
