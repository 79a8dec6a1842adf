/*
 * Passes message boxes and file dialogs to the installed handlers, one per service, and falls back
 * to a fixed answer while a handler is empty.
 */
#include "platform/win/WinServices.h"

#include "resources/ResourceIds.h"

#include <cstdio>
#include <utility>

namespace {

// A function-local static is built on first use, so a handler can be set even while other globals
// are being initialized.
MessageBoxHandler& messageBoxHandler() {
    static MessageBoxHandler handler;
    return handler;
}

FileDialogHandler& fileDialogHandler() {
    static FileDialogHandler handler;
    return handler;
}

} // namespace

void WinMessageBox(std::string_view text, std::string_view title, unsigned long style) {
    if (messageBoxHandler()) {
        messageBoxHandler()(text, title, style);
        return;
    }
    // The views need not end in a zero, so the precision bounds what is printed.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(messageBoxHandler(), std::move(handler));
}

bool messagesGoToStandardError() {
    return !messageBoxHandler();
}

void WinFileDlg(FILEDLG& dialog) {
    if (fileDialogHandler()) {
        fileDialogHandler()(dialog);
        return;
    }
    // The other fields, szFullFile among them, keep what the caller put there.
    dialog.lReturn = DID_CANCEL;
}

FileDialogHandler setFileDialogHandler(FileDialogHandler handler) {
    return std::exchange(fileDialogHandler(), std::move(handler));
}
