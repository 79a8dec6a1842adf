// The marker symbols as outlines, so that every output draws the same clean, centred symbol: the
// PC display symbols at the marker codes (1 white and 2 black smiling face, 3 heart, 4 diamond,
// 5 club, 6 spade, 7 bullet, 8 inverse bullet, 9 white circle, 10 inverse white circle, 15 sun).
// Outlines are in a cell from -1 to 1 on both axes, y downwards, centred on the marker's point;
// filled with the non-zero winding rule (holes run the other way round).
#pragma once

#include <cstdint>
#include <vector>

struct MarkerPoint {
    double x = 0;
    double y = 0;
};

// One cubic Bezier piece; a straight piece has its control points on its ends.
struct MarkerCubic {
    MarkerPoint c1;
    MarkerPoint c2;
    MarkerPoint end;
};

// A closed outline starting at `start`.
struct MarkerContour {
    MarkerPoint start;
    std::vector<MarkerCubic> pieces;
};

using MarkerShape = std::vector<MarkerContour>;

// The outline of a marker code; codes without a symbol of their own show the bullet.
const MarkerShape& markerShape(std::int32_t code);
