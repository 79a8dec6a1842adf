// Where a data value lands on the page in a Cartesian plot: the scale factors the renderer sets on
// entry, and the mapping of each axis kind (linear, logarithmic, decibel X and Y1; Y2 linear along
// the Y1 grid, or of its own logarithmic or decibel scale beside a Y1 axis of that kind, see
// right_axis_sets.h). Offsets are added to the data value before any conversion; every coordinate is
// truncated toward zero, and a value the axis cannot place (a non-positive value on a logarithmic
// axis) is pinned by truncateToPage rather than converted undefined.
#pragma once

#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"
#include "plot/render/right_axis_sets.h"

#include <cstdint>

// Page units per axis unit for `length` page units between the limits lo and hi, stored as `state`
// stores its scale. 0 when the limits give no scale (equal, or not finite: values set by hand), and
// no axis with scale 0 places data.
double pageScale(const PlotState& state, double length, double lo, double hi);

// Page units per data unit of the three Cartesian axes, each stored as the plot stores its scale.
struct ScaleFactors {
    double xscale = 0;  // X axis
    double yscale = 0;  // Y1 axis
    double yscale1 = 0; // Y2 axis

    // The factors the last drawing pass left in the plot state.
    static ScaleFactors stored(const PlotState& state) { return {state.xscale, state.yscale, state.yscale1}; }
};

// The factors setScaleFactors stores, worked out from the limits without writing the state.
// Without a Y2 axis, yscale1 is the one stored.
ScaleFactors scaleFactors(const PlotState& state);

// The polar centre and, for a logarithmic axis, the decades it spans (log_xscale, log_yscale,
// rightLogScale).
void setMappingStatics(const PlotState& state, RendererStatics& statics);

// Sets xscale, yscale, yscale1 (with a Y2 axis) as scaleFactors gives them, and the mapping statics.
void setScaleFactors(PlotState& state, RendererStatics& statics);

// The mapping of the three Cartesian axes with the given scale factors, with the logarithms of the
// minima taken once.
class CartesianMapping {
  public:
    CartesianMapping(const PlotState& state, const RendererStatics& statics, ScaleFactors factors);

    // Whether an axis can place data at all. Hand-set values can leave it without a scale: equal
    // limits, a logarithmic axis whose limits are not positive, values that are not finite. The
    // curves of such an axis are left out of the picture.
    bool xMappable() const { return m_xMappable; }
    bool y1Mappable() const { return m_y1Mappable; }
    bool y2Mappable() const { return m_y2Mappable; }

    // Page coordinate of a data value, its offset added first.
    std::int32_t x(float value) const;
    std::int32_t y1(float value) const;
    std::int32_t y2(float value) const;

  private:
    // One axis as a value is placed on it, fixed when the mapping is made.
    struct Axis {
        enum class Kind { Linear, Log, Decibel };
        Kind kind;
        double offset;  // added to the value first
        double min;     // the lower limit, axis units (decibels on a decibel axis)
        double logMin;  // its logarithm, on a logarithmic axis
        double decades; // decades the axis spans, on a logarithmic axis
        double scale;   // page units per axis unit, on a linear or decibel axis
        int span;       // page units the axis spans
        int origin;     // page coordinate of the lower limit
        std::int32_t place(float value) const;
    };
    Axis m_x;
    Axis m_y1;
    Axis m_y2;
    bool m_xMappable;
    bool m_y1Mappable;
    bool m_y2Mappable;
};
