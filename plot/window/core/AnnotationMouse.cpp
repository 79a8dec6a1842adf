/*
 * Runs the selecting, sizing and moving of annotation boxes as a small state machine over button
 * and move events. A press looks for a box in page units and copies its corners to pixels, the
 * drag changes just that copy, and the release converts it back, shifts it onto the page and
 * stores it in the plot state. fSize and fMove tell which operation runs, grabbed_id which box it
 * holds. Feedback figures are toggled in a list, so a figure has to be inverted again with
 * unchanged corners before those corners move.
 */
#include "plot/window/core/AnnotationMouse.h"

#include "plot/PlotState.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Saturates instead of wrapping, so a huge coordinate or a tiny scale factor ends at the 32-bit
// limit with its sign kept.
std::int32_t clampToInt32(std::int64_t value) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(value, lo, hi));
}

bool isScaled(const ScaleFactors& factors) {
    return factors.transform_x != 0 && factors.transform_y != 0;
}

// A box dragged off the page could not be grabbed again: it keeps this much of itself on the page
// (all of it when it is smaller), page units.
constexpr std::int64_t kKeptOnPage = 8;
constexpr std::int64_t kPageWidth = 500;
constexpr std::int64_t kPageHeight = 375;

// How far to shift the span between `a` and `b` so that enough of it lies within 0..`page`.
std::int64_t shiftOntoPage(std::int32_t a, std::int32_t b, std::int64_t page) {
    const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
    // A box narrower than 8 units has to stay on the page with its whole width.
    const std::int64_t kept = std::min(kKeptOnPage, hi - lo);
    // A span from -30 to 5 shifts by 3 and ends at 8.
    if (hi < kept) return kept - hi;
    // On the 500 unit width a span starting at 498 shifts by -6, to 492.
    if (lo > page - kept) return page - kept - lo;
    return 0;
}

// Both corners get the same shift, so the box keeps its size and which corner is the end corner.
void keepOnPage(POINTL& start, POINTL& end) {
    const std::int64_t dx = shiftOntoPage(start.x, end.x, kPageWidth);
    const std::int64_t dy = shiftOntoPage(start.y, end.y, kPageHeight);
    start = {clampToInt32(start.x + dx), clampToInt32(start.y + dy)};
    end = {clampToInt32(end.x + dx), clampToInt32(end.y + dy)};
}

} // namespace

std::int32_t pixelsToPage(std::int32_t w, std::int32_t factor) {
    // The product needs 64 bits: a pixel position of 32768 or more times 65536 no longer fits in
    // 32.
    return clampToInt32(static_cast<std::int64_t>(w) * 65536 / factor);
}

std::int32_t pageToPixels(std::int32_t p, std::int32_t factor) {
    // At 1.5 pixels per unit (factor 98304) page position 3 gives pixel 4, and -1 gives -2.
    return clampToInt32((static_cast<std::int64_t>(p) * factor) >> 16);
}

POINTL pixelsToPage(const POINTL& w, const ScaleFactors& factors) {
    return {pixelsToPage(w.x, factors.transform_x), pixelsToPage(w.y, factors.transform_y)};
}

POINTL pageToPixels(const POINTL& p, const ScaleFactors& factors) {
    return {pageToPixels(p.x, factors.transform_x), pageToPixels(p.y, factors.transform_y)};
}

// The corners may come in any order, but the handle belongs to the end corner alone. Its test runs
// last and so wins over the inside, and it also reaches slightly outside the box. The distance of
// 4 is in the units of the arguments: pixels for a held box, page units in findBox.
int PointWithinBox(const POINTL* pptlTest, const POINTL* pptlStart, const POINTL* pptlEnd) {
    const std::int64_t tx = pptlTest->x, ty = pptlTest->y;
    const std::int64_t sx = std::min(pptlStart->x, pptlEnd->x), ex = std::max(pptlStart->x, pptlEnd->x);
    const std::int64_t sy = std::min(pptlStart->y, pptlEnd->y), ey = std::max(pptlStart->y, pptlEnd->y);

    int pos_number = POS_OUTSIDE;
    if (sx < tx && tx < ex && sy < ty && ty < ey) pos_number = POS_INSIDE;
    if (std::llabs(tx - pptlEnd->x) < 4 && std::llabs(ty - pptlEnd->y) < 4) pos_number = POS_HANDLE;
    return pos_number;
}

AnnotationMouse::AnnotationMouse(PlotState& state, AnnotationMouseHost& host)
    : m_state(state), m_host(host) {}

bool AnnotationMouse::buttonDown(MouseButton button, POINTL pointer, ScaleFactors factors) {
    if (button == MouseButton::Two) {
        // Never passed on, whether or not a box is hit.
        if (!isScaled(factors)) return false;
        grabbed_id = 0;
        const int index = findBox(pixelsToPage(pointer, factors));
        if (index < 0) return false;
        grabBox(index, factors);
        invert({FeedbackFigure::Kind::Fill, ptlTemp_Start, ptlTemp_End});
        // The offsets stay fixed during the move, so the box keeps its size. With the pointer at
        // 110 and corners at 100 and 160 they are 10 and -50; a pointer at 130 then puts the
        // corners at 120 and 180.
        dxs = pointer.x - ptlTemp_Start.x;
        dys = pointer.y - ptlTemp_Start.y;
        dxe = pointer.x - ptlTemp_End.x;
        dye = pointer.y - ptlTemp_End.y;
        m_host.setCapture(true);
        fMove = 1;
        m_host.setPointer(PointerShape::Move);
        return false;
    }

    if (!isScaled(factors)) return true;
    if (fSize == 0) {
        grabbed_id = 0;
        const int index = findBox(pixelsToPage(pointer, factors));
        if (index < 0) return true;
        grabBox(index, factors);
        DrawSizeBox();
        fSize = 1;
        return false;
    }
    // The second press decides: on the handle it starts the sizing drag, elsewhere it drops the
    // selection.
    if (fSize == 1) {
        DrawSizeBox(); // erase
        if (PointWithinBox(&pointer, &ptlTemp_Start, &ptlTemp_End) == POS_HANDLE) {
            // The corner jumps to the pointer, which may be up to 3 pixels away, so the old figure
            // has to be erased first.
            ptlTemp_End = pointer;
            DrawSizeBox();
            m_host.setCapture(true);
            fSize = 2;
        } else {
            fSize = 0; // the selection ends; a second press selects another box
        }
    }
    return true;
}

bool AnnotationMouse::buttonUp(MouseButton button, POINTL pointer, ScaleFactors factors) {
    if (button == MouseButton::Two) {
        if (fMove == 1) {
            // The box goes where the last outline was drawn, not to the release position.
            if (grabbed_id != 0) storeBox(factors);
            m_host.setCapture(false);
            // The state is cleared before the repaint request, because repainted() would otherwise
            // draw the outline of a move still under way.
            fMove = 0;
            grabbed_id = 0;
            requestRerecordAndRepaint();
        }
        return true;
    }

    if (fSize == 2) {
        ptlTemp_End = pointer;
        if (grabbed_id != 0) storeBox(factors);
        fSize = 0;
        grabbed_id = 0;
        requestRerecordAndRepaint();
    }
    // Runs on every release of button 1, also when no handle was dragged.
    m_host.setCapture(false);
    return true;
}

bool AnnotationMouse::mouseMove(POINTL pointer, ScaleFactors factors) {
    if (!isScaled(factors)) return true;
    if (fMove == 1 && grabbed_id != 0) {
        invert({FeedbackFigure::Kind::Outline, ptlTemp_Start, ptlTemp_End}); // erase
        ptlTemp_Start = {pointer.x - dxs, pointer.y - dys};
        ptlTemp_End = {pointer.x - dxe, pointer.y - dye};
        invert({FeedbackFigure::Kind::Outline, ptlTemp_Start, ptlTemp_End});
        return false; // keeps the move pointer
    }
    if (fSize == 1) {
        const bool onHandle = PointWithinBox(&pointer, &ptlTemp_Start, &ptlTemp_End) == POS_HANDLE;
        m_host.setPointer(onHandle ? PointerShape::Move : PointerShape::Arrow);
        return false;
    }
    if (fSize == 2) {
        DrawSizeBox(); // erase
        ptlTemp_End = pointer;
        DrawSizeBox();
    }
    return true;
}

bool AnnotationMouse::doubleClick(POINTL pointer, ScaleFactors factors) {
    if (!isScaled(factors)) return true;
    // The editor holds all ten texts: once is enough where boxes overlap.
    if (findBox(pixelsToPage(pointer, factors)) >= 0) m_host.openAnnotationEditor();
    // Runs whether or not a box was hit.
    requestRerecordAndRepaint();
    return true;
}

// The list is emptied before the current figure is inverted; with the old entries still in it, the
// same call would remove the figure instead of showing it.
void AnnotationMouse::repainted() {
    if (fSize == 1) fSize = 0;
    // The repaint shows the bare picture; a drag still under way keeps its current figure, which
    // its next step erases.
    m_feedback.clear();
    if (fSize == 2) DrawSizeBox();
    if (fMove == 1 && grabbed_id != 0) invert({FeedbackFigure::Kind::Outline, ptlTemp_Start, ptlTemp_End});
}

// Where boxes overlap, the lowest index wins. Close to the end corner PointWithinBox answers
// POS_HANDLE, which is no hit here.
int AnnotationMouse::findBox(const POINTL& page) const {
    for (int i = 0; i < kAnnotations; ++i) {
        if (PointWithinBox(&page, &m_state.ptlBoxStart[i], &m_state.ptlBoxEnd[i]) == POS_INSIDE) return i;
    }
    return -1;
}

void AnnotationMouse::grabBox(int index, const ScaleFactors& factors) {
    grabbed_id = index + 1;
    ptlTemp_Start = pageToPixels(m_state.ptlBoxStart[index], factors);
    ptlTemp_End = pageToPixels(m_state.ptlBoxEnd[index], factors);
}

void AnnotationMouse::storeBox(const ScaleFactors& factors) {
    // Without a scale (a paint with an empty client during the drag) there is no page position.
    if (!isScaled(factors)) return;
    const int k = grabbed_id - 1;
    m_state.ptlBoxStart[k] = pixelsToPage(ptlTemp_Start, factors);
    m_state.ptlBoxEnd[k] = pixelsToPage(ptlTemp_End, factors);
    // Done after the conversion, since the page limits are in page units.
    keepOnPage(m_state.ptlBoxStart[k], m_state.ptlBoxEnd[k]);
}

// Toggles the outline and the handle, so a second call with the same corners erases both.
void AnnotationMouse::DrawSizeBox() {
    invert({FeedbackFigure::Kind::Outline, ptlTemp_Start, ptlTemp_End});
    invert({FeedbackFigure::Kind::Fill,
            {ptlTemp_End.x - 4, ptlTemp_End.y - 4},
            {ptlTemp_End.x + 4, ptlTemp_End.y + 4}});
}

// Two equal figures cancel as under exclusive or, so an entry is in the list once at most.
// Equality covers the kind and both corners in their order.
void AnnotationMouse::invert(const FeedbackFigure& figure) {
    const auto found = std::find(m_feedback.begin(), m_feedback.end(), figure);
    if (found != m_feedback.end()) {
        m_feedback.erase(found);
        return;
    }
    m_feedback.push_back(figure);
}

void AnnotationMouse::requestRerecordAndRepaint() {
    m_host.rerecordAndRepaint();
    // Resets the feedback at once, so that figures of the finished operation do not linger over
    // the new picture.
    repainted();
}
