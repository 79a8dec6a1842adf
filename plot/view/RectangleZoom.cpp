/*
 * Turns a finished drag into a new view. Each direction is judged by its own length in pixels,
 * then its corners are read off the old view's axes, so both Y axes follow the same rectangle in
 * their own units.
 */
#include "plot/view/RectangleZoom.h"

#include <cmath>
#include <utility>

namespace {

bool isLongEnough(double pixels) {
    return std::fabs(pixels) >= kMinimumDragPixels;
}

// The axis limits between two values read off the page, unless they cannot be shown.
ViewAxis between(const ViewAxis& axis, double a, double b) {
    // A drag to the left or against the Y axis gives its values in falling order, and the limits
    // are needed lowest first.
    if (a > b) std::swap(a, b);
    return isShowable(a, b, axis.scale) ? ViewAxis{a, b, axis.scale} : axis;
}

} // namespace

bool isDrag(double dxPixels, double dyPixels) {
    return isLongEnough(dxPixels) || isLongEnough(dyPixels);
}

std::optional<View> zoomToRectangle(const View& view, const ZoomRectangle& rectangle) {
    if (!isDrag(rectangle.widthPixels, rectangle.heightPixels)) return std::nullopt;
    const PagePoint& a = rectangle.from;
    const PagePoint& b = rectangle.to;
    View zoomed = view;
    if (isLongEnough(rectangle.widthPixels))
        zoomed.x = between(view.x, valueAtPageX(view.x, a.x), valueAtPageX(view.x, b.x));
    if (isLongEnough(rectangle.heightPixels)) {
        zoomed.y1 = between(view.y1, valueAtPageY(view.y1, a.y), valueAtPageY(view.y1, b.y));
        zoomed.y2 = between(view.y2, valueAtPageY(view.y2, a.y), valueAtPageY(view.y2, b.y));
    }
    return zoomed;
}
