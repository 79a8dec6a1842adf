// Conversions from computed page coordinates to the integer points the drawing layer takes.
// Coordinates are truncated toward zero; a value that is not finite, or far off the page (from
// hand-set limits or a zero range), is pinned so that no conversion to an integer is undefined.
#pragma once

#include <cmath>
#include <cstdint>

constexpr double kPageCoordinateLimit = 1.0e6; // far outside the 500 x 375 page, inside int32

inline std::int32_t truncateToPage(double value) {
    if (std::isnan(value)) return 0;
    if (value > kPageCoordinateLimit) return static_cast<std::int32_t>(kPageCoordinateLimit);
    if (value < -kPageCoordinateLimit) return static_cast<std::int32_t>(-kPageCoordinateLimit);
    return static_cast<std::int32_t>(value); // truncation toward zero
}
