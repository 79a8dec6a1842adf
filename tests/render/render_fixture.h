// Plot states for renderer tests and look-ups in the recorded operations.
#pragma once

#include "platform/gpi/PlotFont.h"
#include "platform/gpi/Recording.h"
#include "plot/PlotState.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace render_test {

// A state with axes set by hand: linear X 0..100 step 10, linear Y1 0..10 step 2, no captions.
inline std::unique_ptr<PlotState> linearState() {
    auto s = std::make_unique<PlotState>();
    s->xmin = 0;
    s->xmax = 100;
    s->xgrid = 10;
    s->ymin = 0;
    s->ymax = 10;
    s->ygrid = 2;
    return s;
}

// Appends a set of points to the state's table and returns it.
inline plotdata& addSet(PlotState& s, const std::vector<float>& x, const std::vector<float>& y,
                        int axis = 0) {
    plotdata& set = s.dat[s.nsets++];
    set.npoints = static_cast<int>(x.size());
    set.y_axis_no = axis;
    for (size_t i = 0; i < x.size(); ++i) {
        set.x[i] = x[i];
        set.y[i] = y[i];
    }
    return set;
}

// Every recorded operation of type Op, in drawing order.
template <typename Op> std::vector<Op> opsOf(const Recording& r) {
    std::vector<Op> found;
    for (const GpiOp& op : r.ops)
        if (const Op* p = std::get_if<Op>(&op)) found.push_back(*p);
    return found;
}

// Index in the recording of every operation of type Op.
template <typename Op> std::vector<size_t> indicesOf(const Recording& r) {
    std::vector<size_t> found;
    for (size_t i = 0; i < r.ops.size(); ++i)
        if (std::holds_alternative<Op>(r.ops[i])) found.push_back(i);
    return found;
}

inline const GpiAttrs& attrsOf(const GpiOp& op) {
    return std::visit([](const auto& o) -> const GpiAttrs& { return o.attrs; }, op);
}

// The page rectangle a text covers, from its font's ascender to its descender, level or upright.
struct TextArea {
    double left, bottom, right, top;
    // Whether the two overlap; texts that only touch do not meet.
    bool meets(const TextArea& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};
inline TextArea areaOf(const gpiop::CharStringAt& op) {
    const double em = op.attrs.charBox.cy / 65536.0;
    const double advance = plotTextAdvance(op.text) * (op.attrs.charBox.cx / 65536.0) / 1000.0;
    const double up = kPlotFontAscender * em / 1000.0, down = kPlotFontDescender * em / 1000.0;
    const double x = op.at.x, y = op.at.y;
    if (op.attrs.charAngle.x != 0 || op.attrs.charAngle.y == 0) return {x, y - down, x + advance, y + up};
    if (op.attrs.charAngle.y > 0) return {x - up, y, x + down, y + advance}; // reading upwards
    return {x - down, y - advance, x + up, y};                               // reading downwards
}

} // namespace render_test
