// Saving the picture to a file: an SVG document of the recording, or a PDF of the same page when
// the name ends in ".pdf" (any case). An existing file is replaced only by a complete new one.
#pragma once

#include "platform/gpi/Recording.h"

#include <string>

// On failure the old file stays as it was and `error` says what failed and why.
bool saveMetafile(const Recording& recording, const std::string& path, std::string& error);
