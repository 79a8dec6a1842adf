// The program's message sink: every message in a modal warning box with one OK button.
#pragma once

#include "platform/win/WinServices.h"
#include "plot/MessageSink.h"

class MessageBoxSink final : public MessageSink {
  public:
    void message(std::string_view title, std::string_view text, int) override {
        WinMessageBox(text, title, MB_OK | MB_ICONEXCLAMATION);
    }
};
