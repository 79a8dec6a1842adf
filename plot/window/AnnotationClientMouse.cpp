// The plot client's mouse: Qt's mouse events in, the annotation mouse handling in between, the
// pointer shape, the editor, the new recording and the inverted feedback out. Where the annotation
// mouse does nothing, the view's gestures (zoom and pan) take over. A button 1 click on a legend
// entry, while no annotation box is selected and none is under the pointer, belongs to the legend
// alone: neither the boxes nor the zoom rectangle see it.
#include "plot/PlotState.h"
#include "plot/window/FeedbackOverlay.h"
#include "plot/window/ViewClientMouse.h"
#include "plot/window/WindowDialogs.h"
#include "plot/window/core/AnnotationMouse.h"
#include "plot/window/core/ClientWndProc.h"

#include <QMouseEvent>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace {

class AnnotationClientMouse final : public ClientMouse, private AnnotationMouseHost {
  public:
    AnnotationClientMouse(ClientWndProc& proc, QWidget& client) : m_proc(proc), m_client(client) {}

    void mouseEvent(QMouseEvent& event) override {
        // Client pixels with the origin at the lower left, as the picture's page has it.
        const QPoint at = event.position().toPoint();
        const POINTL pointer{at.x(), m_client.height() - 1 - at.y()};
        const ScaleFactors factors{static_cast<std::int32_t>(m_proc.transform_x),
                                   static_cast<std::int32_t>(m_proc.transform_y)};
        const auto button = [&]() -> std::optional<MouseButton> {
            if (event.button() == Qt::LeftButton) return MouseButton::One;
            if (event.button() == Qt::RightButton) return MouseButton::Two;
            return std::nullopt;
        }();

        switch (event.type()) {
        case QEvent::MouseButtonPress: {
            const bool overBox = isOverBox(pointer, factors);
            if (legendClick(button, pointer, factors, overBox)) break;
            if (button) m_mouse.buttonDown(*button, pointer, factors);
            m_view.press(event, pointer, m_mouse.idle(), overBox);
            break;
        }
        case QEvent::MouseButtonRelease:
            if (button) m_mouse.buttonUp(*button, pointer, factors);
            m_view.release(event, pointer);
            break;
        case QEvent::MouseButtonDblClick: {
            // The second press of a quick second click on a legend entry is a click of its own.
            const bool overBox = isOverBox(pointer, factors);
            if (legendClick(button, pointer, factors, overBox)) break;
            // The second press of a button-2 double click goes unhandled.
            if (button == MouseButton::One) m_mouse.doubleClick(pointer, factors);
            break;
        }
        case QEvent::MouseMove:
            // The default handling of a pointer move shows the arrow.
            if (m_mouse.mouseMove(pointer, factors)) setPointer(PointerShape::Arrow);
            m_view.move(pointer);
            break;
        default:
            return;
        }
        event.accept();
        showFeedback();
    }

    void repainted() override {
        m_mouse.repainted();
        showFeedback();
    }

    void wheelEvent(QWheelEvent& event) override { m_view.wheel(event); }

    void paintFeedback(QPainter& painter) override {
        ::paintFeedback(painter, feedback(), m_client.height());
    }

  private:
    // Whether the pointer is over an annotation box; never while the window has no scale.
    bool isOverBox(POINTL pointer, const ScaleFactors& factors) const {
        return factors.transform_x != 0 && factors.transform_y != 0 &&
               m_mouse.findBox(pixelsToPage(pointer, factors)) >= 0;
    }

    bool legendClick(std::optional<MouseButton> button, POINTL pointer, const ScaleFactors& factors,
                     bool overBox) {
        if (button != MouseButton::One || overBox || !m_mouse.idle()) return false;
        if (factors.transform_x == 0 || factors.transform_y == 0) return false;
        return m_proc.clickLegend(pixelsToPage(pointer, factors));
    }

    void setPointer(PointerShape shape) override {
        m_client.setCursor(shape == PointerShape::Move ? Qt::SizeAllCursor : Qt::ArrowCursor);
    }

    // A press grabs the mouse for the client until the release, and every capture starts with a
    // press, so the window system's own grab serves.
    void setCapture(bool) override {}

    void openAnnotationEditor() override { runAnnotateDialog(m_proc.state, &m_client); }

    void rerecordAndRepaint() override { m_proc.rerecordAndRepaint(); }

    // The annotation mouse's figures and the zoom rectangle's, combined by exclusive or.
    std::vector<FeedbackFigure> feedback() const {
        std::vector<FeedbackFigure> figures = m_mouse.feedback();
        if (const auto band = m_view.feedback()) figures.push_back(*band);
        return figures;
    }

    void showFeedback() {
        std::vector<FeedbackFigure> figures = feedback();
        if (figures == m_shown) return;
        m_shown = std::move(figures);
        m_client.update();
    }

    ClientWndProc& m_proc;
    QWidget& m_client;
    AnnotationMouse m_mouse{m_proc.state, *this};
    ViewClientMouse m_view{m_proc, m_client};
    std::vector<FeedbackFigure> m_shown; // the figures of the last update
};

} // namespace

std::unique_ptr<ClientMouse> makeClientMouse(ClientWndProc& proc, QWidget& client) {
    return std::make_unique<AnnotationClientMouse>(proc, client);
}
