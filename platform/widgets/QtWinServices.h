// Real dialogs behind WinMessageBox and WinFileDlg for a run with a display: a modal message box
// with one OK button, and the standard file dialog.
#pragma once

// Installs both handlers; needs the application object.
void installQtWinServices();
