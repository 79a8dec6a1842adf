/*
 * Turns stored text into characters and sums their widths from a fixed table. The whole text is
 * tried as UTF-8 first; a single bad sequence makes all of it be read byte by byte instead.
 * Measuring goes through the same decoding, so widths match the characters decoded.
 */
#include "platform/gpi/PlotFont.h"

namespace {

// Advance widths of the printable ASCII range, 32..126.
constexpr short kAsciiAdvance[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, // ' ' .. '/'
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, // '0' .. '?'
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // '@' .. 'O'
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, // 'P' .. '_'
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, // '`' .. 'o'
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,      // 'p' .. '~'
};

bool decodeUtf8(std::string_view bytes, std::u32string& out) {
    out.clear();
    for (size_t i = 0; i < bytes.size();) {
        auto b = static_cast<unsigned char>(bytes[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        // Stray continuation bytes and sequences cut off by the end fail here; the loop condition
        // keeps size() - 1 from wrapping.
        if (extra < 0 || i + static_cast<size_t>(extra) > bytes.size() - 1) return false;
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(bytes[i + k]);
            if ((cont & 0xC0) != 0x80) return false;
            c = (c << 6) | (cont & 0x3F);
        }
        // Rejects overlong forms: C0 80 decodes to 0, below the 0x80 minimum for two bytes.
        constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        out.push_back(c);
        i += extra + 1;
    }
    return true;
}

} // namespace

std::u32string decodePlotText(std::string_view bytes) {
    std::u32string text;
    if (decodeUtf8(bytes, text)) return text;
    // A failed decode leaves the characters before the bad byte behind.
    text.clear();
    for (char b : bytes) text.push_back(static_cast<unsigned char>(b));
    return text;
}

int plotFontAdvance(char32_t c) {
    // 'A' is 65, so entry 33 gives 667.
    if (c >= 32 && c <= 126) return kAsciiAdvance[c - 32];
    return 556;
}

// No kerning: "Hi" is 722 + 222 = 944.
long plotTextAdvance(std::string_view bytes) {
    long sum = 0;
    for (char32_t c : decodePlotText(bytes)) sum += plotFontAdvance(c);
    return sum;
}
