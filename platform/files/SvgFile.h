// A picture as an SVG file.
#pragma once

#include "platform/gpi/Recording.h"

#include <string>

// Writes `recording` as SVG to `path`, replacing the file whole or not at all; false with the
// reason in `error` when it could not.
bool writeSvgFile(const Recording& recording, const std::string& path, std::string& error);
