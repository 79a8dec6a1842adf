/*
 * Builds the outlines of the marker symbols as closed contours of cubic curves, in units around a
 * centre at (0,0) with y pointing down. ShapeBuilder collects one contour at a time and fixes its
 * turning sense on closing; build() composes a symbol from such contours by code number.
 * markerShape() keeps the finished shapes and hands out references to them.
 */
#include "platform/gpi/MarkerShapes.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <span>

namespace {

constexpr double kPi = std::numbers::pi;

MarkerPoint polar(MarkerPoint centre, double r, double angle) {
    return {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
}

// Collects contours, turning each solid part clockwise on screen and each hole the other way, so
// that overlapping solid parts join and holes cut out under the non-zero rule.
class ShapeBuilder {
  public:
    // Starts a contour at `p`; pieces follow with lineTo and arcTo, close() ends it.
    void moveTo(MarkerPoint p) { m_contour = MarkerContour{p, {}}; }
    // A straight line is a cubic whose control points sit on its two ends, so a contour needs just
    // one kind of piece.
    void lineTo(MarkerPoint p) { m_contour.pieces.push_back({currentPoint(), p, p}); }

    // An arc about `centre` from angle a0 to a1 (radians, y downwards), continuing the contour.
    void arcTo(MarkerPoint centre, double r, double a0, double a1) {
        // One cubic covers at most a quarter turn, so a full circle takes four. The small
        // subtraction keeps a quotient a hair above 4 from becoming five.
        const int steps = static_cast<int>(std::ceil(std::abs(a1 - a0) / (kPi / 2) - 1e-9));
        const double step = (a1 - a0) / steps;
        // Control distance of the usual cubic approximation of an arc, about 0.552 radii for a
        // quarter turn. It is negative when the angle decreases, which points the tangents
        // backwards as needed.
        const double k = 4.0 / 3.0 * std::tan(step / 4);
        for (int i = 0; i < steps; ++i) {
            const double t0 = a0 + i * step;
            const double t1 = t0 + step;
            const MarkerPoint p0 = polar(centre, r, t0);
            const MarkerPoint p1 = polar(centre, r, t1);
            // Only control points and the end are stored, so the contour must already stand at the
            // arc's first point.
            m_contour.pieces.push_back({{p0.x - k * r * std::sin(t0), p0.y + k * r * std::cos(t0)},
                                        {p1.x + k * r * std::sin(t1), p1.y - k * r * std::cos(t1)},
                                        p1});
        }
    }

    void close(bool hole) {
        const MarkerPoint end = currentPoint();
        const bool backAtStart = std::hypot(end.x - m_contour.start.x, end.y - m_contour.start.y) < 1e-9;
        if (!backAtStart)
            lineTo(m_contour.start);
        else if (!m_contour.pieces.empty())
            m_contour.pieces.back().end = m_contour.start; // no sliver of rounding error
        // A solid contour is reversed when its area is negative, a hole when it is not. Callers
        // may thus list points in either direction.
        if ((signedArea(m_contour) < 0) != hole) reverse(m_contour);
        m_shape.push_back(std::move(m_contour));
        m_contour = {};
    }

    void circle(MarkerPoint centre, double r, bool hole) {
        moveTo(polar(centre, r, 0));
        // The last point may miss the start by a rounding error; close() snaps it back.
        arcTo(centre, r, 0, 2 * kPi);
        close(hole);
    }

    void polygon(std::initializer_list<MarkerPoint> points, bool hole) {
        moveTo(*points.begin());
        for (auto it = points.begin() + 1; it != points.end(); ++it)
            lineTo(*it);
        close(hole);
    }

    // A band of width 2h along the circle of radius r about `centre` from a0 to a1, with round ends.
    void roundBand(MarkerPoint centre, double r, double h, double a0, double a1, bool hole) {
        // The path runs along the outer edge to a1, around the cap there to the inner edge, back
        // to a0, and around the second cap to the start. Each half turn about a point on the
        // middle circle leads from one edge to the other.
        moveTo(polar(centre, r + h, a0));
        arcTo(centre, r + h, a0, a1);
        arcTo(polar(centre, r, a1), h, a1, a1 + kPi);
        arcTo(centre, r - h, a1, a0);
        arcTo(polar(centre, r, a0), h, a0 + kPi, a0 + 2 * kPi);
        close(hole);
    }

    // A contour given as cubic pieces, transformed by x' = sx x, y' = sy y + dy.
    void cubics(MarkerPoint start, std::span<const MarkerCubic> pieces, double sx, double sy, double dy,
                bool hole) {
        // A negative `sy` mirrors the contour and so flips its turning sense, which close() puts
        // right.
        auto map = [&](MarkerPoint p) { return MarkerPoint{sx * p.x, sy * p.y + dy}; };
        moveTo(map(start));
        for (const MarkerCubic& c : pieces)
            m_contour.pieces.push_back({map(c.c1), map(c.c2), map(c.end)});
        close(hole);
    }

    // Moves the shape out, so it comes last, after every contour was closed.
    MarkerShape take() { return std::move(m_shape); }

  private:
    MarkerPoint currentPoint() const {
        return m_contour.pieces.empty() ? m_contour.start : m_contour.pieces.back().end;
    }

    // Area of the control polygon; its sign is the turning sense (positive: clockwise on screen).
    static double signedArea(const MarkerContour& c) {
        double sum = 0;
        MarkerPoint prev = c.start;
        auto add = [&](MarkerPoint p) {
            // Twice the area, summed edge by edge: the unit square (0,0), (1,0), (1,1), (0,1) sums
            // to 2 and yields +1, clockwise with y downwards.
            sum += prev.x * p.y - p.x * prev.y;
            prev = p;
        };
        for (const MarkerCubic& piece : c.pieces) {
            add(piece.c1);
            add(piece.c2);
            add(piece.end);
        }
        add(c.start);
        return sum / 2;
    }

    // Walks the pieces from last to first, swapping the two control points; each new piece ends
    // where the old one began, so the curve itself is unchanged.
    static void reverse(MarkerContour& c) {
        MarkerContour r{c.pieces.empty() ? c.start : c.pieces.back().end, {}};
        for (size_t i = c.pieces.size(); i-- > 0;) {
            const MarkerPoint to = i == 0 ? c.start : c.pieces[i - 1].end;
            r.pieces.push_back({c.pieces[i].c2, c.pieces[i].c1, to});
        }
        c = std::move(r);
    }

    MarkerContour m_contour;
    MarkerShape m_shape;
};

constexpr MarkerPoint kCentre{0, 0};
constexpr bool kSolid = false;
constexpr bool kHole = true;

// The heart with its tip at the bottom; the spade uses it upside down.
constexpr MarkerPoint kHeartTip{0, 0.92};
constexpr MarkerCubic kHeart[] = {
    {{-0.22, 0.7}, {-0.95, 0.3}, {-0.95, -0.28}},
    {{-0.95, -0.72}, {-0.38, -0.98}, {0, -0.52}},
    {{0.38, -0.98}, {0.95, -0.72}, {0.95, -0.28}},
    {{0.95, 0.3}, {0.22, 0.7}, {0, 0.92}},
};

void face(ShapeBuilder& b, bool black) {
    // The black face is a full disc with eyes and mouth cut out; the other is a ring with solid
    // features inside its hole.
    const bool features = black ? kHole : kSolid;
    b.circle(kCentre, 0.92, kSolid);
    if (!black) b.circle(kCentre, 0.78, kHole);
    b.circle({-0.3, -0.25}, 0.13, features);
    b.circle({0.3, -0.25}, 0.13, features);
    // With y downwards, the angles from 30 to 150 degrees lie below the centre, so the mouth
    // curves as a smile.
    b.roundBand(kCentre, 0.5, 0.075, kPi / 6, kPi * 5 / 6, features);
}

void stem(ShapeBuilder& b) {
    b.polygon({{-0.07, 0.1}, {0.07, 0.1}, {0.32, 0.92}, {-0.32, 0.92}}, kSolid);
}

MarkerShape build(std::int32_t code) {
    ShapeBuilder b;
    switch (code) {
    case 1:
    case 2:
        face(b, code == 2);
        break;
    case 3:
        b.cubics(kHeartTip, kHeart, 1, 1, 0, kSolid);
        break;
    case 4:
        b.polygon({{0, -0.95}, {0.72, 0}, {0, 0.95}, {-0.72, 0}}, kSolid);
        break;
    case 5:
        b.circle({0, -0.48}, 0.31, kSolid);
        b.circle({-0.47, 0.1}, 0.31, kSolid);
        b.circle({0.47, 0.1}, 0.31, kSolid);
        // Fills the gap between the three discs; as solid parts turn the same way, the overlaps
        // join.
        b.circle({0, 0}, 0.22, kSolid);
        stem(b);
        break;
    case 6:
        // Flipped, the tip at 0.92 lands at -0.8 * 0.92 - 0.15 = -0.886, and the notch at 0.266,
        // below the stem's top at 0.1, so the two parts overlap.
        b.cubics(kHeartTip, kHeart, 0.88, -0.8, -0.15, kSolid);
        stem(b);
        break;
    case 8:
        b.polygon({{-0.82, -0.82}, {0.82, -0.82}, {0.82, 0.82}, {-0.82, 0.82}}, kSolid);
        b.circle(kCentre, 0.38, kHole);
        break;
    case 9:
        b.circle(kCentre, 0.62, kSolid);
        b.circle(kCentre, 0.4, kHole);
        break;
    case 10:
        b.polygon({{-0.82, -0.82}, {0.82, -0.82}, {0.82, 0.82}, {-0.82, 0.82}}, kSolid);
        b.circle(kCentre, 0.62, kHole);
        // Inside the hole the winding count is 1 - 1 = 0, and this disc brings it back to 1.
        b.circle(kCentre, 0.4, kSolid);
        break;
    case 15:
        b.circle(kCentre, 0.45, kSolid);
        b.circle(kCentre, 0.27, kHole);
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            // A step of 0.08 at right angles to the ray, taken to both sides, makes each ray 0.16
            // wide.
            const MarkerPoint side{-std::sin(a) * 0.08, std::cos(a) * 0.08};
            const MarkerPoint in = polar(kCentre, 0.58, a);
            const MarkerPoint out = polar(kCentre, 0.95, a);
            b.polygon({{in.x - side.x, in.y - side.y},
                       {out.x - side.x, out.y - side.y},
                       {out.x + side.x, out.y + side.y},
                       {in.x + side.x, in.y + side.y}},
                      kSolid);
        }
        break;
    default: // 7, the bullet
        b.circle(kCentre, 0.4, kSolid);
        break;
    }
    return b.take();
}

} // namespace

const MarkerShape& markerShape(std::int32_t code) {
    // Built once, on the first call; the returned references stay valid until the program ends.
    static const MarkerShape kBullet = build(7);
    static const MarkerShape kShapes[] = {build(1), build(2), build(3), build(4), build(5),
                                          build(6), build(7), build(8), build(9), build(10)};
    static const MarkerShape kSun = build(15);
    // Codes start at 1 and the array at 0. Codes such as 0 or 11 fall through to the bullet.
    if (code >= 1 && code <= 10) return kShapes[code - 1];
    if (code == 15) return kSun;
    return kBullet;
}
