/*
 * Turns presses, moves, releases and wheel turns into gestures on the window procedure's view. A
 * zoom band or a pan lasts from press to release, and while one is held neither another drag nor a
 * wheel zoom starts. Pointer pixels become page units through the scale of the last paint, and the
 * picture is recorded anew only when the view reports a change.
 */
#include "plot/window/ViewClientMouse.h"

#include "plot/PlotState.h"
#include "plot/view/RectangleZoom.h"
#include "plot/window/core/ClientWndProc.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace {

// Wheel notches pause longer than this between two bursts.
constexpr int kWheelPauseMs = 400;
// One notch of a wheel, in Qt's eighths of a degree.
constexpr double kEighthsPerNotch = 120;

} // namespace

ViewClientMouse::ViewClientMouse(ClientWndProc& proc, QWidget& client) : m_proc(proc), m_client(client) {
    m_wheelPause.setSingleShot(true);
    m_wheelPause.setInterval(kWheelPauseMs);
    // Each notch restarts this timer, so a burst of notches is one gesture that ends 400 ms after
    // the last.
    QObject::connect(&m_wheelPause, &QTimer::timeout, [this] { m_proc.view.endGesture(); });
}

// The factors are 16.16 pixels per page unit: in a client 1000 wide transform_x is 131072, and
// pixel 300 is page x 150. Neither may be 0, so inFrame tests them first.
PagePoint ViewClientMouse::pageOf(POINTL pointer) const {
    return {pointer.x * 65536.0 / static_cast<double>(m_proc.transform_x),
            pointer.y * 65536.0 / static_cast<double>(m_proc.transform_y)};
}

bool ViewClientMouse::inFrame(POINTL pointer) const {
    if (m_proc.transform_x == 0 || m_proc.transform_y == 0) return false;
    const PagePoint page = pageOf(pointer);
    return page.x >= PlotState::ptl.x && page.x <= PlotState::ptl2.x && page.y >= PlotState::ptl.y &&
           page.y <= PlotState::ptl2.y;
}

void ViewClientMouse::repaintIf(bool changed) {
    if (changed) m_proc.rerecordAndRepaint();
}

bool ViewClientMouse::press(const QMouseEvent& event, POINTL pointer, bool annotationIdle, bool overBox) {
    if (event.button() == Qt::BackButton) {
        m_proc.onCommand(IDM_VIEW_BACK);
        return true;
    }
    if (event.button() == Qt::ForwardButton) {
        m_proc.onCommand(IDM_VIEW_FORWARD);
        return true;
    }
    // Back and forward are handled above this test, so they also work outside the frame.
    if (m_bandFrom || m_panButton != Qt::NoButton || !inFrame(pointer) || !m_proc.view.canZoom())
        return false;
    const bool freeOfBoxes = annotationIdle && !overBox;
    if (event.button() == Qt::LeftButton && freeOfBoxes) {
        m_bandFrom = m_bandTo = pointer;
        return true;
    }
    // The middle button pans even over an annotation box; the right one leaves boxes to the
    // annotation mouse.
    if (event.button() == Qt::MiddleButton || (event.button() == Qt::RightButton && freeOfBoxes)) {
        // A timeout left from an earlier wheel burst would otherwise end the pan midway.
        m_wheelPause.stop();
        m_proc.view.beginPan(pageOf(pointer));
        m_panButton = event.button();
        return true;
    }
    return false;
}

void ViewClientMouse::move(POINTL pointer) {
    if (m_bandFrom) {
        m_bandTo = pointer;
        return;
    }
    if (m_panButton != Qt::NoButton) repaintIf(m_proc.view.panTo(pageOf(pointer)));
}

void ViewClientMouse::release(const QMouseEvent& event, POINTL pointer) {
    if (m_bandFrom && event.button() == Qt::LeftButton) {
        const POINTL from = *m_bandFrom;
        // Cleared before the repaint, so that feedback() no longer returns the band.
        m_bandFrom.reset();
        const double width = pointer.x - from.x;
        const double height = pointer.y - from.y;
        repaintIf(m_proc.view.zoomTo({pageOf(from), pageOf(pointer), width, height}));
        return;
    }
    if (m_panButton != Qt::NoButton && event.button() == m_panButton) {
        m_proc.view.endGesture();
        m_panButton = Qt::NoButton;
    }
}

void ViewClientMouse::wheel(QWheelEvent& event) {
    const QPoint at = event.position().toPoint();
    // Qt counts y from the top: in a client 375 high, y 0 becomes 374.
    const POINTL pointer{at.x(), m_client.height() - 1 - at.y()};
    // With Shift some systems turn the vertical wheel into a horizontal one.
    const QPoint delta = event.angleDelta();
    // Finer wheels give fractions: a delta of 30 is a quarter notch.
    const double notches = (delta.y() != 0 ? delta.y() : delta.x()) / kEighthsPerNotch;
    if (!inFrame(pointer) || m_bandFrom || m_panButton != Qt::NoButton) return;
    event.accept();
    const auto modifiers = event.modifiers();
    // Shift wins when both keys are held.
    const ZoomAxes axes = modifiers & Qt::ShiftModifier     ? ZoomAxes::XOnly
                          : modifiers & Qt::ControlModifier ? ZoomAxes::YOnly
                                                            : ZoomAxes::XAndY;
    repaintIf(m_proc.view.wheel(pageOf(pointer), notches, axes));
    m_wheelPause.start();
}

std::optional<FeedbackFigure> ViewClientMouse::feedback() const {
    // A click shows nothing, as it zooms to nothing.
    if (!m_bandFrom || !isDrag(m_bandTo.x - m_bandFrom->x, m_bandTo.y - m_bandFrom->y)) return std::nullopt;
    return FeedbackFigure{FeedbackFigure::Kind::Outline, *m_bandFrom, m_bandTo};
}
