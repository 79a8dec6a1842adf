// A curve of any number of points, drawn from what its owner can summarise rather than from a point
// list in the recording: the target asks for the points it needs at its own resolution, so a set
// of millions of points costs a few thousand points per picture, and every point lands with
// fractional page precision instead of on a whole page unit.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// A place on the page in page units, not rounded. A point whose x is NaN breaks the line there.
struct PagePoint {
    double x = 0;
    double y = 0;
};

class SeriesSource {
  public:
    virtual ~SeriesSource() = default;

    // The polyline to draw when the page from x = `left` to x = `right` is cut into `columns` equal
    // columns: per column and unbroken run its first, lowest, highest and last point, in drawing
    // order, with the last point before `left` and the first after `right` when the line joins them
    // to the range. Drawn as a polyline it covers the pixels the whole series covers at that
    // resolution; a break (x NaN) stays a break.
    virtual std::vector<PagePoint> line(double left, double right, int columns) const = 0;

    // Every point whose page x lies in [left, right], in order; empty when more than `limit` do.
    virtual std::vector<PagePoint> markers(double left, double right, std::size_t limit) const = 0;
};

// What SeriesSource::markers gives for points `pageAt(i)`, i in [from, to): those whose page x lies
// in [left, right], in order; none when more than `limit` do. A gap's x is NaN and never lies in.
template <class PageAt>
std::vector<PagePoint> markersBetween(std::size_t from, std::size_t to, double left, double right,
                                      std::size_t limit, PageAt pageAt) {
    std::vector<PagePoint> out;
    for (std::size_t i = from; i < to; ++i) {
        const PagePoint p = pageAt(i);
        if (std::isnan(p.x) || p.x < left || p.x > right) continue;
        if (out.size() == limit) return {};
        out.push_back(p);
    }
    return out;
}
