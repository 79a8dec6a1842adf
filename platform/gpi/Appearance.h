// How attribute values look on every output: the RGB colour behind a colour index and the dash
// pattern behind a line type. Playback on a painter and the SVG writer both draw from these tables,
// so the window, the bitmap, the PDF and the SVG file agree.
#pragma once

#include <cstdint>
#include <span>

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour of a colour index on a white page. CLR_DEFAULT and unknown indices are the neutral
// colour (black); CLR_BACKGROUND is the page's white. A colour given as RGB (rgbColor) is itself.
Rgb colorRgb(std::int32_t colorIndex);

// The colour of set `set` in the clear style, as an RGB colour for the recording: eight
// colour-blind-safe colours, repeated from the ninth set on.
inline constexpr int kClearPaletteSize = 8;
std::int32_t clearPaletteColor(int set);

// The dash pattern of a line type: alternating lengths drawn and skipped, in pixels of a normal-width
// line (a thick line doubles them). Empty for a solid line, and for LINETYPE_INVISIBLE, which
// lineTypeIsVisible rules out first.
std::span<const double> dashPattern(std::int32_t lineType);
bool lineTypeIsVisible(std::int32_t lineType);

// Width in pixels of a cosmetic line width (1.0 normal, 2.0 thick); anything below 1.0 is normal.
double lineWidthPixels(std::int32_t lineWidth);
