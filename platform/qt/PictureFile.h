// A picture file in the format its name asks for (see PictureFormat.h): PDF, PNG or the 8-bit
// bitmap at the page's size of 500 x 375 pels, and SVG for ".svg" and any other name. An existing
// file is replaced only by a complete new one.
#pragma once

#include "platform/gpi/Recording.h"

#include <string>

// On failure the old file stays as it was and `error` says what failed and why.
bool savePicture(const Recording& recording, const std::string& path, std::string& error);
