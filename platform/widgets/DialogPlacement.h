// Shared by the plot's dialogs: placing a dialog in the middle of the screen its owner is on.
#pragma once

class QWidget;

// Sizes `dialog` to its contents and centres it on the screen of `owner` (the primary screen
// without one).
void centreOnScreen(QWidget& dialog, const QWidget* owner);
