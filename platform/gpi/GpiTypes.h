// Value types and constants of the drawing surface: integer page points, 16.16 fixed-point sizes,
// colour indices, line types, and the mode values the renderer passes. Plain data, no device.
#pragma once

#include <cstdint>

using FIXED = std::int32_t; // 16.16 fixed point: 65536 is 1.0

constexpr FIXED MAKEFIXED(int whole, int fraction) {
    return (whole << 16) + fraction;
}

struct POINTL {
    std::int32_t x = 0; // page units (or pixels, where the caller says so)
    std::int32_t y = 0;
    friend bool operator==(const POINTL&, const POINTL&) = default;
};

struct SIZEF {
    FIXED cx = 0; // along the baseline, 16.16 page units
    FIXED cy = 0; // across the baseline, 16.16 page units
    friend bool operator==(const SIZEF&, const SIZEF&) = default;
};

struct GRADIENTL {
    std::int32_t x = 1; // direction of the text baseline
    std::int32_t y = 0;
    friend bool operator==(const GRADIENTL&, const GRADIENTL&) = default;
};

struct SIZEL {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
};

struct RECTL {
    std::int32_t xLeft = 0;
    std::int32_t yBottom = 0;
    std::int32_t xRight = 0;
    std::int32_t yTop = 0;
    friend bool operator==(const RECTL&, const RECTL&) = default;
};

// Colour indices of the 16-colour palette.
enum : std::int32_t {
    CLR_DEFAULT = -3,
    CLR_WHITE = -2,
    CLR_BLACK = -1,
    CLR_BACKGROUND = 0,
    CLR_BLUE = 1,
    CLR_RED = 2,
    CLR_PINK = 3,
    CLR_GREEN = 4,
    CLR_CYAN = 5,
    CLR_YELLOW = 6,
    CLR_NEUTRAL = 7,
    CLR_DARKGRAY = 8,
    CLR_DARKBLUE = 9,
    CLR_DARKRED = 10,
    CLR_DARKPINK = 11,
    CLR_DARKGREEN = 12,
    CLR_DARKCYAN = 13,
    CLR_BROWN = 14,
    CLR_PALEGRAY = 15,
};

// A colour given as RGB instead of a palette index: kRgbColor | 0xRRGGBB. Only the clear style
// draws in such colours; a classic picture holds indices alone.
constexpr std::int32_t kRgbColor = 0x01000000;
constexpr std::int32_t rgbColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return kRgbColor | (r << 16) | (g << 8) | b;
}

enum : std::int32_t {
    LINETYPE_DEFAULT = 0,
    LINETYPE_DOT = 1,
    LINETYPE_SHORTDASH = 2,
    LINETYPE_DASHDOT = 3,
    LINETYPE_DOUBLEDOT = 4,
    LINETYPE_LONGDASH = 5,
    LINETYPE_DASHDOUBLEDOT = 6,
    LINETYPE_SOLID = 7,
    LINETYPE_INVISIBLE = 8,
    LINETYPE_ALTERNATE = 9,
};

constexpr FIXED LINEWIDTH_NORMAL = MAKEFIXED(1, 0);
constexpr FIXED LINEWIDTH_THICK = MAKEFIXED(2, 0);
constexpr FIXED LINEWIDTH_CURVE = MAKEFIXED(1, 32768); // the clear style's curves, 1.5

enum : std::int32_t {
    FM_DEFAULT = 0,
    FM_OVERPAINT = 2,
    FM_INVERT = 12,
};

enum : std::int32_t {
    CHDIRN_DEFAULT = 0,
    CHDIRN_LEFTRIGHT = 1,
};

enum : std::int32_t {
    CM_DEFAULT = 0,
    CM_MODE1 = 1,
    CM_MODE2 = 2,
    CM_MODE3 = 3,
};

enum : std::int32_t {
    DRO_FILL = 1,
    DRO_OUTLINE = 2,
    DRO_OUTLINEFILL = 3,
};

constexpr std::int32_t FATTR_FONTUSE_OUTLINE = 2;

// Indices into the five corners that GpiQueryTextBox returns.
enum : int {
    TXTBOX_TOPLEFT = 0,
    TXTBOX_BOTTOMLEFT = 1,
    TXTBOX_TOPRIGHT = 2,
    TXTBOX_BOTTOMRIGHT = 3,
    TXTBOX_CONCAT = 4,
    TXTBOX_COUNT = 5,
};

// Attributes of a logical font; only the fields the plot sets are kept.
struct FATTRS {
    std::uint16_t usRecordLength = 0;
    char szFacename[32] = {};
    std::uint16_t usCodePage = 0;
    std::uint16_t fsFontUse = 0;
};

// Metrics of the current font at the current character box, in page units.
struct FONTMETRICS {
    std::int32_t lMaxAscender = 0;
    std::int32_t lMaxDescender = 0;
    std::int32_t lEmHeight = 0;
};
