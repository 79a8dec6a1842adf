// The shape of a fillet curve: from the current position through the listed points, a curve
// tangent to the first and last segments and to the midpoints of the segments between, made of
// quadratic pieces whose control points are the inner points. Two distinct points give a straight
// line, one gives nothing to draw. Playback and the SVG writer both draw fillets from this.
#pragma once

#include "platform/gpi/GpiTypes.h"

#include <span>
#include <vector>

struct FilletPiece {
    double controlX = 0; // page units
    double controlY = 0;
    double endX = 0;
    double endY = 0;
};

struct Fillet {
    POINTL start;
    std::vector<FilletPiece> pieces; // empty when there is nothing to draw
};

// A point repeated right after itself (the list usually begins with the current position again)
// is taken once, so that a zero-length segment adds no kink.
Fillet filletFrom(const POINTL& from, std::span<const POINTL> points);
