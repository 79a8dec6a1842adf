// The names the save dialogs offer and return: which extension a name filter stands for, and the
// chosen name completed with it when the user typed none.
#pragma once

#include "platform/win/WinServices.h"

#include <string>
#include <string_view>

// The one extension a name filter such as "SVG picture (*.svg)" or "*.bmp" takes, with its dot;
// empty when it takes any name ("All files (*)") or more than one pattern.
std::string filterExtension(std::string_view filter);

// The extension a name typed without one receives in `dialog`: that of the filter in use, or that
// of the first filter when the one in use takes any name. Empty when neither takes one.
std::string extensionForFilter(const FILEDLG& dialog, std::string_view filterInUse);

// The name chosen in `dialog`: when its file name has no extension, the extension of the filter in
// use is added, or that of the first filter when the one in use takes any name. A name that has
// an extension, and a dialog without filters, give the name unchanged.
std::string nameWithExtension(const FILEDLG& dialog);
