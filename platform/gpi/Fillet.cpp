/*
 * Drops immediate repeats from the point list, then makes one quadratic piece per inner point,
 * each starting where the one before ended.
 */
#include "platform/gpi/Fillet.h"

namespace {

double mid(std::int32_t a, std::int32_t b) {
    // Widened before adding, since the sum of two large coordinates can overflow 32 bits.
    return (static_cast<double>(a) + b) / 2;
}

} // namespace

Fillet filletFrom(const POINTL& from, std::span<const POINTL> points) {
    std::vector<POINTL> corners{from};
    for (const POINTL& p : points)
        if (!(p == corners.back())) corners.push_back(p);

    Fillet fillet{from, {}};
    const size_t n = corners.size();
    if (n < 2) return fillet;
    if (n == 2) {
        // A quadratic whose control point is the middle of its chord is the straight line.
        const POINTL& end = corners[1];
        fillet.pieces.push_back({mid(from.x, end.x), mid(from.y, end.y), double(end.x), double(end.y)});
        return fillet;
    }
    // For (0,0), (10,0), (10,10), (20,10) the first piece bends at (10,0) and ends at the midpoint
    // (10,5); the second bends at (10,10) and ends on the last point itself.
    for (size_t i = 1; i + 1 < n; ++i) {
        const POINTL& c = corners[i];
        const POINTL& next = corners[i + 1];
        const bool last = i + 2 == n;
        fillet.pieces.push_back({double(c.x), double(c.y), last ? double(next.x) : mid(c.x, next.x),
                                 last ? double(next.y) : mid(c.y, next.y)});
    }
    return fillet;
}
