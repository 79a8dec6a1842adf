// The window services the logic calls, behind replaceable handlers: message boxes and file dialogs.
// The logic runs headless; the Qt side installs real dialogs, tests install recorders. Without a
// handler a message box prints to standard error and a file dialog answers Cancel, which is what a
// run without a display needs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum : unsigned long {
    MB_OK = 0x0000,
    MB_ICONEXCLAMATION = 0x0020,
};

enum : unsigned long {
    FDS_CENTER = 0x0001,
    FDS_OPEN_DIALOG = 0x0100,
    FDS_SAVEAS_DIALOG = 0x0200,
    FDS_ENABLEFILELB = 0x0800,
};

using MessageBoxHandler =
    std::function<void(std::string_view text, std::string_view title, unsigned long style)>;

// Shows a modal box with one OK button and returns when it is closed.
void WinMessageBox(std::string_view text, std::string_view title, unsigned long style);
// Installs `handler` (empty: the standard-error default) and returns the one it replaces.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);
// True while the standard-error default is in place: a message is a line there, not a box.
bool messagesGoToStandardError();

// The file dialog record: the fields the program fills and reads.
struct FILEDLG {
    unsigned long fl = 0;             // FDS_* flags: open or save-as
    std::string pszTitle;             // dialog title
    std::string szFullFile;           // initial name or pattern; on return the chosen full name
    long lReturn = 0;                 // DID_OK or DID_CANCEL
    std::vector<std::string> filters; // name filters offered, "SVG picture (*.svg)"; none: from szFullFile
    std::size_t filterChosen = 0;     // on return: the index of the filter in use when the user chose
};

using FileDialogHandler = std::function<void(FILEDLG& dialog)>;

// Shows a modal file dialog; on return `lReturn` and `szFullFile` are set.
void WinFileDlg(FILEDLG& dialog);
FileDialogHandler setFileDialogHandler(FileDialogHandler handler);
