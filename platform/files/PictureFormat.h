// The picture format a file name asks for by its extension, in any case: ".svg", ".pdf", ".png",
// ".bmp". A name with another extension, or none, asks for none of them.
#pragma once

#include <string_view>

enum class PictureFormat { Other, Svg, Pdf, Png, Bmp };

PictureFormat pictureFormatOf(std::string_view fileName);
