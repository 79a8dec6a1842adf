// Plot states for renderer tests and look-ups in the recorded operations.
#pragma once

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

} // namespace render_test
