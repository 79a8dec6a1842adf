// The window toolkit's platforms that show nothing, as QT_QPA_PLATFORM names them (options may
// follow after a colon): on them a message box prints to standard error and a file dialog answers
// Cancel. The one rule on platform names for the launcher, the toolkit's choice of platform and
// the plot stage that asks which platform it runs on.
#pragma once

#include <string_view>

inline bool namesHeadlessPlatform(std::string_view platform) {
    const std::string_view name = platform.substr(0, platform.find(':'));
    return name == "offscreen" || name == "minimal";
}
