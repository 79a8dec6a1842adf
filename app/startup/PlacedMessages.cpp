/*
 * Chooses the way out anew for each message, so one object serves runs with boxes and runs
 * without.
 */
#include "app/startup/PlacedMessages.h"

#include "platform/win/WinServices.h"

#include <cstdio>

void PlacedMessages::message(std::string_view title, std::string_view text, int line) {
    if (!messagesGoToStandardError()) {
        m_boxes.message(title, text, line);
        return;
    }
    std::string place = m_file;
    if (line > 0) place += ':' + std::to_string(line);
    // The views need not end in a null, so their lengths are passed.
    std::fprintf(stderr, "%s: %.*s: %.*s\n", place.c_str(), static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
}
