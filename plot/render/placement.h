// Which points the curve pass draws and where on the page: a point is drawn when it is unfiltered,
// within its set's count, and on an axis that can place it (see mapping.h). The data cursor walks
// the same points, so it names only what the picture shows.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"
#include "plot/render/mapping.h"
#include "plot/render/polar.h"
#include "plot/render/right_axis_sets.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

// The sets of one block share their X values, so the X part of a point (its page X, or its polar
// angle) is taken over from the previous set when the value at the same index is the same float.
// That saves a logarithm, or a sine and a cosine, per point without changing any result.
template <typename Part> class XPartMemo {
  public:
    XPartMemo() : m_bits(kPointSlots), m_parts(kPointSlots), m_known(kPointSlots) {}

    template <typename Compute> const Part& get(int k, float x, Compute compute) {
        const auto bits = std::bit_cast<std::uint32_t>(x);
        if (!m_known[k] || m_bits[k] != bits) {
            m_parts[k] = compute(x);
            m_bits[k] = bits;
            m_known[k] = true;
        }
        return m_parts[k];
    }

  private:
    std::vector<std::uint32_t> m_bits;
    std::vector<Part> m_parts;
    std::vector<bool> m_known;
};

class CartesianPlacer {
  public:
    CartesianPlacer(const PlotState& state, const RendererStatics& statics, ScaleFactors factors)
        : m_map(state, statics, factors), m_y2Kind(rightAxisKind(state)), m_y2Offset(state.y_offset1) {}
    bool y1Placeable() const { return m_map.xMappable() && m_map.y1Mappable(); }
    // Y2 data are drawn beside a linear Y1 axis, and on a right axis of their own beside a log or dB
    // one in the clear style.
    bool y2Placeable() const {
        return m_y2Kind != RightAxisKind::None && m_map.xMappable() && m_map.y2Mappable();
    }
    // A right axis of its own shows only the sets it can place whole.
    bool y2SetShown(const plotdata& set) const {
        return m_y2Kind == RightAxisKind::Linear ||
               rightAxisShows(m_y2Kind, classicSetRange(set, m_y2Offset));
    }
    POINTL y1Point(int k, float x, float y) { return {pageX(k, x), m_map.y1(y)}; }
    POINTL y2Point(int k, float x, float y) { return {pageX(k, x), m_map.y2(y)}; }

  private:
    std::int32_t pageX(int k, float x) {
        return m_xMemo.get(k, x, [this](float v) { return m_map.x(v); });
    }
    CartesianMapping m_map;
    XPartMemo<std::int32_t> m_xMemo;
    RightAxisKind m_y2Kind;
    float m_y2Offset;
};

// Only Y1 data have a place in a polar plot. Placing a point sets *placedScale and tmp (see polar.h).
class PolarPlacer {
  public:
    PolarPlacer(const PlotState& state, RendererStatics& statics, double* placedScale)
        : m_map(state, statics, placedScale) {}
    bool y1Placeable() const { return m_map.mappable(); }
    bool y2Placeable() const { return false; }
    bool y2SetShown(const plotdata&) const { return false; }
    POINTL y1Point(int k, float x, float y) {
        return m_map.place(m_angleMemo.get(k, x, [this](float v) { return m_map.angle(v); }), y);
    }
    POINTL y2Point(int, float, float) { return {}; }

  private:
    PolarMapping m_map;
    XPartMemo<PolarMapping::Angle> m_angleMemo;
};

// How many of the sets are drawn: nsets, kept within the slots.
inline int drawnSetCount(const PlotState& state) {
    return std::clamp(state.nsets, 0, kSetSlots);
}

// The axis `set` is drawn against with this placer: 0 for Y1, 1 for Y2, none when it is not drawn.
template <typename Placer> std::optional<int> drawnAxisOf(const plotdata& set, const Placer& placer) {
    if (set.y_axis_no == 0 && placer.y1Placeable()) return 0;
    if (set.y_axis_no == 1 && placer.y2Placeable() && placer.y2SetShown(set)) return 1;
    return std::nullopt;
}

// Calls visit(k, axis, page) for each drawn point of `set` in its order: k its index, axis 0 for
// Y1 and 1 for Y2, page where the placer puts it. One placer serves all sets of a picture.
template <typename Placer, typename Visit>
void forEachDrawnPoint(const plotdata& set, Placer& placer, Visit&& visit) {
    const std::optional<int> axis = drawnAxisOf(set, placer);
    if (!axis) return;
    const int points = std::clamp(set.npoints, 0, kPointSlots);
    for (int k = 0; k < points; ++k) {
        if (set.filter_flag[k] != 0) continue;
        if (*axis == 0)
            visit(k, 0, placer.y1Point(k, set.x[k], set.y[k]));
        else
            visit(k, 1, placer.y2Point(k, set.x[k], set.y[k]));
    }
}
