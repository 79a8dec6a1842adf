// Zoom and pan with the mouse on the plot client: the wheel zooms around the pointer (Shift X only,
// Ctrl Y only), a button 1 drag from outside every annotation box zooms to the rectangle it
// outlines, a middle-button drag (or a button 2 drag from outside every box) pans, and the mouse's
// back and forward buttons step through the history. The annotation mouse keeps every event it
// had; this one acts only where it does nothing.
#pragma once

#include "plot/view/View.h"
#include "plot/window/core/AnnotationMouse.h"

#include <QTimer>

#include <optional>

class QMouseEvent;
class QWheelEvent;
class QWidget;
struct ClientWndProc;

class ViewClientMouse {
  public:
    ViewClientMouse(ClientWndProc& proc, QWidget& client);

    // A press the annotation mouse has seen; `annotationIdle` when it holds no box after it, and
    // `overBox` when the press was over one. Returns whether a gesture began.
    bool press(const QMouseEvent& event, POINTL pointer, bool annotationIdle, bool overBox);
    void move(POINTL pointer);
    void release(const QMouseEvent& event, POINTL pointer);
    void wheel(QWheelEvent& event);

    // The rubber band while a zoom rectangle is dragged, once the drag is long enough to zoom.
    std::optional<FeedbackFigure> feedback() const;

  private:
    PagePoint pageOf(POINTL pointer) const;
    bool inFrame(POINTL pointer) const;
    void repaintIf(bool changed);

    ClientWndProc& m_proc;
    QWidget& m_client;
    QTimer m_wheelPause;                        // ends a burst of wheel notches
    std::optional<POINTL> m_bandFrom;           // where a zoom rectangle began, pixels
    POINTL m_bandTo{};                          // where it reaches now
    Qt::MouseButton m_panButton = Qt::NoButton; // the button that holds a pan
};
