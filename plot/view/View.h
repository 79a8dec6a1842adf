// The limits the plot frame shows when the user zooms or pans: X, the left axis (Y1) and the right
// axis (Y2), in double precision, and the arithmetic of moving them. Plain values, no state: every
// operation returns a new view, and the history of views is kept elsewhere.
//
// Limits are in axis units: data units on a linear or logarithmic axis, decibels on a decibel axis.
// A logarithmic axis zooms and pans in the logarithm of its values, so zooming multiplies and
// divides its limits. Page points are in page units; the frame spans the page's frame rectangle.
//
// Edges: a change that would leave an axis with limits that are crossed, not finite, beyond
// kLargestLimit, non-positive on a logarithmic axis, or closer than the precision of the numbers
// allows is refused for that axis, which keeps its limits; the other axes still change.
#pragma once

#include "platform/gpi/Series.h" // PagePoint

enum class AxisScale {
    Linear,  // limits in data units, mapped linearly
    Log,     // limits in data units (positive), mapped by their logarithm
    Decibel, // limits in decibels, mapped linearly
};

// Values beyond this, and on a logarithmic axis below its inverse, are not shown.
inline constexpr double kLargestLimit = 1.0e37;

struct ViewAxis {
    double lo = 0;                       // value at the frame's left or bottom edge, axis units
    double hi = 1;                       // value at the frame's right or top edge, axis units
    AxisScale scale = AxisScale::Linear; // how values map onto the frame

    bool operator==(const ViewAxis&) const = default;
};

struct View {
    ViewAxis x;  // horizontal axis
    ViewAxis y1; // left vertical axis
    ViewAxis y2; // right vertical axis; linear, or logarithmic or decibel with limits of its own

    bool operator==(const View&) const = default;
};

// Which axes a zoom changes; Y means both vertical axes together.
enum class ZoomAxes { XAndY, XOnly, YOnly };

// Whether limits can be shown on an axis of the given scale (see the edges above).
bool isShowable(double lo, double hi, AxisScale scale);

// The value of an axis at a page coordinate along it, and back: pageX / pageY run over the frame.
double valueAtPageX(const ViewAxis& axis, double pageX);
double valueAtPageY(const ViewAxis& axis, double pageY);
double pageXOf(const ViewAxis& axis, double value);
double pageYOf(const ViewAxis& axis, double value);

// Magnifies the view by `magnification` (above 1 zooms in, below 1 out) around a page point,
// which keeps its values.
View zoomAround(const View& view, PagePoint centre, double magnification, ZoomAxes axes = ZoomAxes::XAndY);

// The limits `axis` takes when the axis beside it on the frame goes from `before` to `after`: the
// same part of the frame, as a zoom of both vertical axes together gives them.
ViewAxis zoomedAlong(const ViewAxis& axis, const ViewAxis& before, const ViewAxis& after);

// Moves the picture by a page distance, so that the value under one page point comes to lie under
// the point `dx`, `dy` page units further.
View pan(const View& view, double dx, double dy);
