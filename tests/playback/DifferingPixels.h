// How many pixels two pictures of the same size differ in, for the failure message of a test that
// wants them equal.
#pragma once

#include <QImage>

inline int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}
