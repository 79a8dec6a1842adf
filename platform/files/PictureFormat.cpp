/*
 * Maps a file name to a picture format by comparing its last characters with four known endings,
 * the first match winning.
 */
#include "platform/files/PictureFormat.h"

#include <algorithm>
#include <cctype>

namespace {

bool endsWith(std::string_view name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    // Only the name's characters are lowered, so `suffix` must be lower case; the cast keeps bytes
    // above 127 valid for tolower.
    return std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

PictureFormat pictureFormatOf(std::string_view fileName) {
    if (endsWith(fileName, ".svg")) return PictureFormat::Svg;
    if (endsWith(fileName, ".pdf")) return PictureFormat::Pdf;
    if (endsWith(fileName, ".png")) return PictureFormat::Png;
    if (endsWith(fileName, ".bmp")) return PictureFormat::Bmp;
    return PictureFormat::Other;
}
