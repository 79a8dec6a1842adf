/*
 * Turns an indexed image into the bytes of a bitmap file, built front to back in one array. The
 * header's numbers go through two helpers that write the low byte first, whatever the machine's
 * own order. The pel offset in the header is fixed, so the colour table must be written at full
 * length even for an image with fewer colours.
 */
#include "platform/qt/Os2Bitmap.h"

namespace {

void putU16(QByteArray& out, std::uint32_t value) {
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

void putU32(QByteArray& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

} // namespace

QByteArray encodeOs2Bitmap(const QImage& indexed) {
    // The info header has 16 bits for each side; the limit also keeps the 32-bit size sum below
    // from overflowing.
    if (indexed.format() != QImage::Format_Indexed8 || indexed.width() > 0xFFFF || indexed.height() > 0xFFFF)
        return {};
    const auto cx = static_cast<std::uint32_t>(indexed.width());
    const auto cy = static_cast<std::uint32_t>(indexed.height());
    const std::uint32_t lineBytes = os2BitmapLineBytes(cx);

    QByteArray out;
    out.reserve(qsizetype(kOs2BitmapPelOffset + lineBytes * cy));
    out.append("BM", 2);               // usType
    putU32(out, kOs2BitmapHeaderSize); // cbSize
    putU16(out, 0);                    // xHotspot
    putU16(out, 0);                    // yHotspot
    putU32(out, kOs2BitmapPelOffset);  // offBits
    putU32(out, 12);                   // cbFix
    putU16(out, cx);
    putU16(out, cy);
    putU16(out, 1); // cPlanes
    putU16(out, 8); // cBitCount

    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
    }

    // Zero to three bytes: a width of 5 gives 8-byte lines, so 3 bytes of padding.
    const QByteArray padding(qsizetype(lineBytes - cx), '\0');
    for (int y = int(cy) - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(indexed.constScanLine(y)), qsizetype(cx));
        out.append(padding);
    }
    return out;
}
