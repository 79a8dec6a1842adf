#include "app/startup/ToolkitMessages.h"

namespace {

// Notes on the environment that change nothing the program does.
constexpr std::string_view kChatter[] = {
    "QStandardPaths: ", // no or a badly made runtime folder: the toolkit falls back by itself
};

bool isChatter(std::string_view text) {
    for (const std::string_view start : kChatter)
        if (text.starts_with(start)) return true;
    return false;
}

} // namespace

bool toolkitMessageShown(ToolkitMessageLevel level, std::string_view text, bool debugBuild) {
    if (level == ToolkitMessageLevel::Fatal) return true;
    if (isChatter(text)) return false;
    return debugBuild || level == ToolkitMessageLevel::Critical;
}
