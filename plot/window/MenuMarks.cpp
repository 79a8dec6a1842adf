#include "plot/window/MenuMarks.h"

#include "plot/PlotState.h"
#include "plot/window/core/CommandsEnabled.h"

#include <QAction>
#include <QActionGroup>

MenuMarks::MenuMarks(QObject* owner) {
    for (std::size_t g = 1; g < m_groups.size(); ++g) {
        m_groups[g] = new QActionGroup(owner);
        // Optional, so that a group whose value has no item (Reload on Change while off) can show
        // no mark; a click on the item in force is answered by marking it again after the command.
        m_groups[g]->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    }
}

void MenuMarks::add(QAction* action, const MenuItem& row) {
    if (canBeGreyed(row.id)) m_greyable.emplace_back(row.id, action);
    if (row.group == MenuGroup::None) return;
    action->setCheckable(true);
    m_groups[std::size_t(row.group)]->addAction(action);
    m_items[row.id] = action;
}

void MenuMarks::show(const PlotState& state, const ViewNavigator& view, bool reloadOnChange) {
    for (const auto& [id, action] : m_greyable)
        action->setEnabled(isCommandEnabled(id, state, view));
    const MenuItemsInForce inForce = checkedMenuItems(state, reloadOnChange);
    for (std::size_t g = 1; g < m_groups.size(); ++g) {
        if (const auto item = m_items.find(inForce[g]); item != m_items.end()) {
            item->second->setChecked(true);
        } else if (QAction* marked = m_groups[g]->checkedAction()) {
            marked->setChecked(false);
        }
    }
}
