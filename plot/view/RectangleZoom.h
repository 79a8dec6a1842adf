// Zooming to a rectangle dragged over the plot: the view becomes the part of the axes the
// rectangle covers. How far the pointer moved is measured in screen pixels, which only the window
// knows, so the window hands over the drag's size in pixels beside its corners on the page.
//
// Edges: a drag shorter than kMinimumDragPixels in both directions is a click and changes nothing;
// a side shorter than that (a flat or thin rectangle) keeps the limits of its axes rather than
// squeezing them to almost nothing. Corners may be given in any order and may lie outside the frame.
#pragma once

#include "plot/view/View.h"

#include <optional>

inline constexpr double kMinimumDragPixels = 4;

struct ZoomRectangle {
    PagePoint from;      // where the drag started, page units
    PagePoint to;        // where it ended, page units
    double widthPixels;  // horizontal distance dragged, screen pixels
    double heightPixels; // vertical distance dragged, screen pixels
};

// Whether a pointer that moved this far (screen pixels) was dragged rather than clicked.
bool isDrag(double dxPixels, double dyPixels);

// The view the rectangle shows, or none for a click.
std::optional<View> zoomToRectangle(const View& view, const ZoomRectangle& rectangle);
