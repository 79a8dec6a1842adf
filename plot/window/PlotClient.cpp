#include "plot/window/PlotClient.h"

#include "plot/window/QPainterSurface.h"
#include "plot/window/WindowDialogs.h"
#include "plot/window/WindowOutputs.h"
#include "plot/window/core/ClientWndProc.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace {
RECTL clientRect(const QWidget& widget) {
    return RECTL{0, 0, widget.width(), widget.height()};
}
} // namespace

PlotClient::PlotClient(QWidget* parent) : QWidget(parent) {
    // The pass paints every pel itself: no background erase, so no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

PlotClient::~PlotClient() = default;

void PlotClient::attach(ClientWndProc& proc) {
    m_proc = &proc;
    m_mouse = makeClientMouse(proc, *this);
    proc.onCreate(clientRect(*this));
    // The arrow keys pan by a tenth of the frame, the picture moving against the arrow.
    const struct {
        Qt::Key key;
        int right, up;
    } arrows[] = {{Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, 1}, {Qt::Key_Down, 0, -1}};
    for (const auto& arrow : arrows) {
        auto* shortcut = new QShortcut(QKeySequence(arrow.key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, arrow] {
            if (m_proc->view.panStep(arrow.right, arrow.up)) m_proc->rerecordAndRepaint();
        });
    }
}

void PlotClient::invalidate() {
    if (m_passQueued) return;
    m_passQueued = true;
    QMetaObject::invokeMethod(this, &PlotClient::paintPass, Qt::QueuedConnection);
}

void PlotClient::paintPass() {
    m_passQueued = false;
    if (!m_proc) return;
    if (m_inPass) {
        m_passAgain = true;
        return;
    }
    if (width() <= 0 || height() <= 0) {
        // Nothing to draw on; the picture comes back with the next size.
        m_frame = QImage();
        return;
    }
    m_inPass = true;
    const qreal ratio = devicePixelRatioF();
    QImage frame(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    PaintOutputs outputs;
    do {
        {
            QPainter painter(&frame);
            QPainterSurface surface(painter, height(), SurfaceTarget::Screen);
            outputs = m_proc->onPaint(surface);
        }
        // The Save Bitmap dialog stands over the new picture, not over the last frame.
        if (outputs.saveBitmap) {
            m_frame = frame;
            repaint();
        }
    } while (carryOutPaintOutputs(*m_proc, outputs, ratio));
    m_frame = std::move(frame);
    m_inPass = false;
    if (m_mouse) m_mouse->repainted();
    update();
    if (std::exchange(m_passAgain, false)) invalidate();
}

void PlotClient::resizeEvent(QResizeEvent*) {
    if (!m_proc) return;
    m_proc->devicePixelRatio = devicePixelRatioF();
    m_proc->onSize(clientRect(*this));
}

void PlotClient::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_frame.isNull()) {
        painter.fillRect(rect(), Qt::white);
    } else if (m_frame.deviceIndependentSize().toSize() == size()) {
        painter.drawImage(QPoint(0, 0), m_frame);
    } else {
        // Between a resize and the pass it queued: the last frame stretched, never a blank.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_frame);
    }
    if (m_mouse) m_mouse->paintFeedback(painter);
}

void PlotClient::mousePressEvent(QMouseEvent* event) {
    if (m_mouse) m_mouse->mouseEvent(*event);
}

void PlotClient::mouseReleaseEvent(QMouseEvent* event) {
    if (m_mouse) m_mouse->mouseEvent(*event);
}

void PlotClient::mouseMoveEvent(QMouseEvent* event) {
    if (m_mouse) m_mouse->mouseEvent(*event);
}

void PlotClient::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_mouse) m_mouse->mouseEvent(*event);
}

void PlotClient::wheelEvent(QWheelEvent* event) {
    if (m_mouse) m_mouse->wheelEvent(*event);
}
