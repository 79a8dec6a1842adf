/*
 * Turns a picture into the bytes of a PNG or of an 8-bit bitmap and hands them to the atomic file
 * writer. For the bitmap the picture is first reduced to a table of 256 colours: the program's own
 * come first, then the picture's others by frequency, and what finds no room is mapped to the
 * nearest entry. The bytes are complete in memory before the path is written, so a failed encoding
 * leaves an existing file alone.
 */
#include "platform/qt/BitmapFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/PictureFormat.h"
#include "platform/gpi/Appearance.h"
#include "platform/gpi/GpiTypes.h"
#include "platform/qt/Os2Bitmap.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kTableSize = 256;

// Distance between two colours, weighted roughly as the eye weighs red, green and blue.
int colourDistance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    // A difference of 10 counts 200 in red, 400 in green and 300 in blue; the largest sum, 585225,
    // fits an int.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// The first entry nearest to `colour`, so that the fixed colours win ties.
int nearestEntry(const QList<QRgb>& table, QRgb colour) {
    // The table must not be empty. Only a strictly smaller distance replaces the best, and an
    // exact match ends the search.
    int best = 0;
    int bestDistance = colourDistance(table[0], colour);
    for (int i = 1; i < table.size() && bestDistance > 0; ++i) {
        const int d = colourDistance(table[i], colour);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

QImage reduceToPalette(const QImage& picture, const QList<QRgb>& fixedColours) {
    // RGB32 pels have an alpha of 0xFF, so they compare equal to the fixed colours, which are
    // given the same alpha below.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> table;
    std::unordered_map<QRgb, uchar> entryOf; // every colour seen, with the entry it gets
    // Duplicates are dropped, and once the table is full a colour stays out of `entryOf`, which
    // leaves it to the nearest-entry search. Entry numbers run from 0 to 255 and so fit a uchar.
    auto addEntry = [&](QRgb colour) {
        if (table.size() < kTableSize && entryOf.emplace(colour, uchar(table.size())).second)
            table.append(colour);
    };
    for (QRgb colour : fixedColours)
        addEntry(colour | 0xFF000000u);

    std::unordered_map<QRgb, int> counts;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (!entryOf.contains(line[x])) ++counts[line[x]];
    }
    std::vector<std::pair<QRgb, int>> others(counts.begin(), counts.end());
    // Equal counts are ordered by colour value, because the map's own order is unspecified and the
    // same picture should give the same table.
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    for (const auto& [colour, count] : others)
        addEntry(colour);
    // Reached only without fixed colours and without pels.
    if (table.isEmpty()) table.append(qRgb(255, 255, 255));

    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // The search runs once for each colour left out of the table; its result is kept for
            // later pels of that colour.
            auto [it, isNew] = entryOf.try_emplace(line[x], 0);
            if (isNew) it->second = uchar(nearestEntry(table, line[x]));
            out[x] = it->second;
        }
    }
    // Padding waits until the pels are mapped, so that the search compares only with real entries.
    while (table.size() < kTableSize)
        table.append(qRgb(0, 0, 0));
    indexed.setColorTable(table);
    return indexed;
}

QList<QRgb> programPalette() {
    QList<QRgb> palette;
    for (std::int32_t index = CLR_WHITE; index <= CLR_PALEGRAY; ++index) {
        const Rgb c = colorRgb(index);
        const QRgb colour = qRgb(c.r, c.g, c.b);
        // Indices that share a colour give one entry, at the place of the first.
        if (!palette.contains(colour)) palette.append(colour);
    }
    return palette;
}

bool saveBitmapFile(const QImage& picture, const std::string& path, std::string& error) {
    if (picture.isNull()) {
        error = "Cannot write \"" + path + "\": the picture has no area";
        return false;
    }
    QByteArray bytes;
    if (pictureFormatOf(path) == PictureFormat::Png) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(picture)) {
            error = "Cannot write \"" + path + "\": " + writer.errorString().toStdString();
            return false;
        }
    } else {
        bytes = encodeOs2Bitmap(reduceToPalette(picture, programPalette()));
        // An empty result is how the encoder refuses a picture.
        if (bytes.isEmpty()) {
            error = "Cannot write \"" + path + "\": the picture is too large for a bitmap file";
            return false;
        }
    }
    return writeFileAtomically(path, bytes.constData(), size_t(bytes.size()), error);
}
