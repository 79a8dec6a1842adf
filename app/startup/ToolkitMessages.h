// Which of the window toolkit's own messages reach standard error. Standard error is the
// program's channel to whoever runs it: a script tells a failure from a success by what appears
// there. So the toolkit's notes about the environment it runs in (no runtime folder as root or
// under cron, and the like) never show; a release build shows only the toolkit's critical and
// fatal messages; a debug build shows its every real warning as well.
#pragma once

#include <string_view>

enum class ToolkitMessageLevel { Debug, Info, Warning, Critical, Fatal };

bool toolkitMessageShown(ToolkitMessageLevel level, std::string_view text, bool debugBuild);
