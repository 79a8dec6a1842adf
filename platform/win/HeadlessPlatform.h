// The window toolkit's platforms that show nothing, as QT_QPA_PLATFORM names them (options may
// follow after a colon): on them a message box prints to standard error and a file dialog answers
// Cancel. The program on Qt and the program that decides whether to start it must agree on them.
#pragma once

#include <string_view>

inline bool namesHeadlessPlatform(std::string_view platform) {
    return platform.starts_with("offscreen") || platform.starts_with("minimal");
}
