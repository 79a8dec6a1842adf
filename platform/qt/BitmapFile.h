// The bitmap file of a picture captured at the client's size: the picture reduced to 256 colours
// for the 8-bit bitmap file, or a PNG when the name ends in ".png", written so that an existing
// file is replaced only by a complete new one.
#pragma once

#include <QImage>
#include <QList>

#include <string>

// An 8-bit indexed copy of `picture` whose colour table starts with `fixedColours` (duplicates
// dropped), so that these colours are kept exactly, and fills the remaining entries with the
// picture's most frequent other colours: the shades of antialiased edges. Every pel gets the
// nearest entry. Unused entries are black.
QImage reduceToPalette(const QImage& picture, const QList<QRgb>& fixedColours);

// The colours the program draws with: its 16-colour palette, white and black.
QList<QRgb> programPalette();

// Writes `picture` to `path`: a PNG of it when the name ends in ".png" (any case), otherwise the
// 8-bit bitmap file of its reduction to the program palette. On failure an existing file stays as
// it was and `error` says what failed and why.
bool saveBitmapFile(const QImage& picture, const std::string& path, std::string& error);
