#include "plot/window/MenuMarks.h"

#include "plot/window/core/MenuCheckMarks.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>

void makeOptionItemsCheckable(QWidget& window) {
    for (QAction* action : window.findChildren<QAction*>())
        if (!action->menu() && isCheckableMenuItem(action->data().toInt())) action->setCheckable(true);
}

void showCheckMarks(QWidget& window, const PlotState& state) {
    const std::vector<int> checked = checkedMenuItems(state);
    for (QAction* action : window.findChildren<QAction*>()) {
        if (!action->isCheckable()) continue;
        const int id = action->data().toInt();
        action->setChecked(std::find(checked.begin(), checked.end(), id) != checked.end());
    }
}
