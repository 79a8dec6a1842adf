#include "platform/gpi/Appearance.h"

#include "platform/gpi/GpiTypes.h"

#include <algorithm>
#include <array>

namespace {

// The usual 16-colour palette, indexed by CLR_BLUE (1) .. CLR_PALEGRAY (15).
constexpr std::array<Rgb, 16> kPalette = {{
    {255, 255, 255}, // CLR_BACKGROUND
    {0, 0, 255},     // CLR_BLUE
    {255, 0, 0},     // CLR_RED
    {255, 0, 255},   // CLR_PINK
    {0, 255, 0},     // CLR_GREEN
    {0, 255, 255},   // CLR_CYAN
    {255, 255, 0},   // CLR_YELLOW
    {0, 0, 0},       // CLR_NEUTRAL
    {128, 128, 128}, // CLR_DARKGRAY
    {0, 0, 128},     // CLR_DARKBLUE
    {128, 0, 0},     // CLR_DARKRED
    {128, 0, 128},   // CLR_DARKPINK
    {0, 128, 0},     // CLR_DARKGREEN
    {0, 128, 128},   // CLR_DARKCYAN
    {128, 128, 0},   // CLR_BROWN
    {204, 204, 204}, // CLR_PALEGRAY
}};

// The clear style's set colours (Okabe and Ito's colour-blind-safe set), the darker ones first.
// Their yellow, the faintest, is last and darkened to an olive gold that stands 7:1 against white:
// a lighter gold would be taken for the vermillion by readers who do not see red.
constexpr std::array<Rgb, kClearPaletteSize> kClearPalette = {{
    {0, 114, 178},   // blue
    {213, 94, 0},    // vermillion
    {0, 158, 115},   // bluish green
    {204, 121, 167}, // reddish purple
    {230, 159, 0},   // orange
    {86, 180, 233},  // sky blue
    {0, 0, 0},       // black
    {100, 84, 24},   // olive gold
}};

// Each pattern has an even number of entries, so it repeats in phase: kDashDot draws 8, skips 3,
// draws 1, skips 3, then starts over after 15.
constexpr double kDot[] = {1, 3};
constexpr double kShortDash[] = {4, 3};
constexpr double kDashDot[] = {8, 3, 1, 3};
constexpr double kDoubleDot[] = {1, 2, 1, 6};
constexpr double kLongDash[] = {12, 4};
constexpr double kDashDoubleDot[] = {8, 3, 1, 2, 1, 3};
// Every other pixel: the fine dotted line of the grid.
constexpr double kAlternate[] = {1, 1};

} // namespace

Rgb colorRgb(std::int32_t colorIndex) {
    if ((colorIndex & 0x7F000000) == kRgbColor)
        return {static_cast<std::uint8_t>(colorIndex >> 16), static_cast<std::uint8_t>(colorIndex >> 8),
                static_cast<std::uint8_t>(colorIndex)};
    switch (colorIndex) {
    case CLR_WHITE:
        return {255, 255, 255};
    case CLR_BLACK:
    case CLR_DEFAULT:
        return {0, 0, 0};
    default:
        if (colorIndex >= 0 && colorIndex < static_cast<std::int32_t>(kPalette.size()))
            return kPalette[colorIndex];
        return kPalette[CLR_NEUTRAL];
    }
}

std::int32_t clearPaletteColor(int set) {
    const Rgb c = kClearPalette[static_cast<std::size_t>(set < 0 ? 0 : set) % kClearPaletteSize];
    return rgbColor(c.r, c.g, c.b);
}

std::span<const double> dashPattern(std::int32_t lineType) {
    switch (lineType) {
    case LINETYPE_DOT:
        return kDot;
    case LINETYPE_SHORTDASH:
        return kShortDash;
    case LINETYPE_DASHDOT:
        return kDashDot;
    case LINETYPE_DOUBLEDOT:
        return kDoubleDot;
    case LINETYPE_LONGDASH:
        return kLongDash;
    case LINETYPE_DASHDOUBLEDOT:
        return kDashDoubleDot;
    case LINETYPE_ALTERNATE:
        return kAlternate;
    // The default and solid types end here, and so does any unknown number.
    default:
        return {};
    }
}

bool lineTypeIsVisible(std::int32_t lineType) {
    return lineType != LINETYPE_INVISIBLE;
}

double lineWidthPixels(std::int32_t lineWidth) {
    // 131072 gives 2.0; 32768 would give 0.5 and is raised to 1.0, as are zero and negative
    // widths.
    return std::max(1.0, lineWidth / 65536.0);
}
