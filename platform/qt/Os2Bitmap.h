// The bitmap file format the program writes: the OS/2 1.x bitmap file with 8 bits per pel. A
// 14-byte file header (type "BM", cbSize 26, hotspot 0, 0, offBits 794), the 12-byte info header
// (cbFix 12, width, height, 1 plane, 8 bits), 256 colour-table entries of blue, green, red, then
// the scan lines bottom first, each padded with zero bytes to a multiple of 4. Common viewers read
// it as an old-style BMP.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>

inline constexpr std::uint32_t kOs2BitmapHeaderSize = 26; // file header and info header
inline constexpr std::uint32_t kOs2BitmapPelOffset = 794; // headers and 256 x 3 table bytes

// Bytes of one scan line of `width` pels at 8 bits per pel.
constexpr std::uint32_t os2BitmapLineBytes(std::uint32_t width) {
    return ((8 * width + 31) / 32) * 4;
}

// The file for an 8-bit indexed image (QImage::Format_Indexed8) of at most 65535 x 65535 pels;
// colour-table entries past the image's own are black. Any other image gives an empty array.
QByteArray encodeOs2Bitmap(const QImage& indexed);
