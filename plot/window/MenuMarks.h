// Check marks on the window's menu: the option items become checkable, and each shows whether it
// is the one in force (see core/MenuCheckMarks.h).
#pragma once

class QWidget;
struct PlotState;

void makeOptionItemsCheckable(QWidget& window);
void showCheckMarks(QWidget& window, const PlotState& state);
