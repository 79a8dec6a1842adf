// Saving the picture to a file: an SVG document of the recording, or another picture format when
// the name asks for one by its extension (see PictureFormat.h). An existing file is replaced only
// by a complete new one, and never when it is the data file being plotted.
#pragma once

#include "platform/gpi/Recording.h"

#include <string>

// On failure the old file stays as it was and `error` says what failed and why.
bool saveMetafile(const Recording& recording, const std::string& path, std::string& error);
