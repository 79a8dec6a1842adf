#include "plot/window/DataCursorTip.h"

#include "plot/window/core/ClientWndProc.h"
#include "plot/window/core/DataCursor.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace {
constexpr double kReach = 10; // pixels
} // namespace

DataCursorTip::DataCursorTip(QWidget& client, ClientWndProc& proc)
    : QObject(&client), m_client(client), m_proc(proc) {
    client.installEventFilter(this);
}

bool DataCursorTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_client || event->type() != QEvent::ToolTip) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    // Not while a button is held: the pointer is then moving or sizing an annotation.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return true;
    const ClientScale scale{m_proc.transform_x / 65536.0, m_proc.transform_y / 65536.0, m_client.height()};
    const auto point =
        nearestDrawnPoint(m_proc.state, help->pos().x() + 0.5, help->pos().y() + 0.5, scale, kReach);
    if (!point) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The tip goes when the pointer leaves the point's reach.
    const QRect reach(help->pos() - QPoint(int(kReach), int(kReach)),
                      QSize(2 * int(kReach), 2 * int(kReach)));
    QToolTip::showText(help->globalPos(), QString::fromStdString(dataCursorText(*point)), &m_client, reach);
    return true;
}
