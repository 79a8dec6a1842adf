// The mouse handling of the annotation boxes in the plot window: button 1 selects a box and drags
// its sizing handle, button 2 moves a box, a double click on a box opens the annotation editor
// (once, also where boxes overlap). A box moved or resized keeps at least 8 page units of itself
// on the page, so that it can always be grabbed again. Plain code driven by events: pointer positions in
// window pixels (origin at the lower left of the client, y upwards) and the page-to-window scale factors of
// the last paint. It writes the box corners of the plot state; the window around it supplies pointer shapes,
// mouse capture, the editor and the new recording through AnnotationMouseHost.
//
// Feedback is inverted drawing: the figures the window shows over the picture are kept as what an
// exclusive-or painter would leave on screen, so drawing a figure twice removes it. The window
// draws feedback() over the picture after every paint.
#pragma once

#include "platform/gpi/GpiTypes.h"

#include <cstdint>
#include <vector>

struct PlotState;

// Scale from the 500 x 375 page to the client, 16.16 pixels per page unit, as the last paint set it.
// Both are 0 until the first paint.
struct ScaleFactors {
    std::int32_t transform_x = 0; // (client width * 65536) / 500
    std::int32_t transform_y = 0; // (client height * 65536) / 375
};

// Pixels to page units, truncating toward zero; `factor` must not be 0.
std::int32_t pixelsToPage(std::int32_t w, std::int32_t factor);
// Page units to pixels, rounding toward minus infinity.
std::int32_t pageToPixels(std::int32_t p, std::int32_t factor);
POINTL pixelsToPage(const POINTL& w, const ScaleFactors& factors);
POINTL pageToPixels(const POINTL& p, const ScaleFactors& factors);

// Results of PointWithinBox.
enum : int {
    POS_OUTSIDE = 0,
    POS_HANDLE = 6, // less than 4 units from the end corner in both x and y
    POS_INSIDE = 9, // strictly inside; a box whose corners coincide has no inside
};

// Where the test point lies relative to the box between the two corners (one coordinate space).
int PointWithinBox(const POINTL* pptlTest, const POINTL* pptlStart, const POINTL* pptlEnd);

// One inverted figure in window pixels; both corners belong to it, in any order.
struct FeedbackFigure {
    enum class Kind { Outline, Fill };
    Kind kind = Kind::Outline;
    POINTL from; // pixels, origin at the lower left of the client
    POINTL to;
    friend bool operator==(const FeedbackFigure&, const FeedbackFigure&) = default;
};

enum class PointerShape { Arrow, Move };
enum class MouseButton { One, Two };

// What the mouse handling asks of the window.
class AnnotationMouseHost {
  public:
    virtual ~AnnotationMouseHost() = default;
    virtual void setPointer(PointerShape shape) = 0;
    virtual void setCapture(bool on) = 0;    // pointer messages keep coming while a button is held
    virtual void openAnnotationEditor() = 0; // modal; returns when the editor has closed
    virtual void rerecordAndRepaint() = 0;   // new recording from the plot state, whole client invalidated
};

class AnnotationMouse {
  public:
    AnnotationMouse(PlotState& state, AnnotationMouseHost& host);

    // Each returns true when the message goes on to the default window procedure, which on a
    // pointer move shows the arrow pointer. Events before the first paint (a factor of 0) are
    // ignored, apart from ending an operation on a release.
    bool buttonDown(MouseButton button, POINTL pointer, ScaleFactors factors);
    bool buttonUp(MouseButton button, POINTL pointer, ScaleFactors factors);
    bool mouseMove(POINTL pointer, ScaleFactors factors);
    bool doubleClick(POINTL pointer, ScaleFactors factors); // button 1

    // The picture has been repainted from a new recording or at a new size: a selection shown over
    // the old picture ends, and only the figure of a drag still under way stays on screen.
    void repainted();

    // The inverted figures on screen; overlapping figures combine by exclusive or.
    const std::vector<FeedbackFigure>& feedback() const { return m_feedback; }

    // The first box with the page point inside, or -1.
    int findBox(const POINTL& page) const;
    // No box is held, selected or moved.
    bool idle() const { return fMove == 0 && fSize == 0; }

    int fMove = 0;        // 1 while a box is moved with button 2
    int fSize = 0;        // 0 idle, 1 a box selected for sizing, 2 its handle dragged
    int grabbed_id = 0;   // 0 no box held, else 1 + the held box's index
    POINTL ptlTemp_Start; // the held box's corners, pixels
    POINTL ptlTemp_End;
    std::int32_t dxs = 0, dys = 0; // pointer minus the start corner at the start of a move, pixels
    std::int32_t dxe = 0, dye = 0; // pointer minus the end corner at the start of a move, pixels

  private:
    void grabBox(int index, const ScaleFactors& factors);
    void storeBox(const ScaleFactors& factors);
    void DrawSizeBox(); // outline and handle of the held box
    void invert(const FeedbackFigure& figure);
    void requestRerecordAndRepaint();

    PlotState& m_state;
    AnnotationMouseHost& m_host;
    std::vector<FeedbackFigure> m_feedback;
};
