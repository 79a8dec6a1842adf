/*
 * Filters the window's drag and drop events, offering a copy for one local file and handing its
 * path to the callback once the drop event is over. The same test runs while dragging and again at
 * the drop, so a file that has vanished in between is refused.
 */
#include "plot/window/FileDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

FileDrop::FileDrop(QWidget& window, std::function<void(const QString&)> dropped)
    : QObject(&window), m_window(window), m_dropped(std::move(dropped)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

QString FileDrop::droppableFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    // A folder or a missing path gives the empty string, which the callers take as a refusal.
    return QFileInfo(path).isFile() ? path : QString();
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_window) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (droppableFile(drag->mimeData()).isEmpty()) {
            drag->ignore();
        } else {
            // Copy, whatever the source proposed, so that a source offering a move has no reason
            // to remove its file.
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppableFile(drop->mimeData());
        if (path.isEmpty()) {
            drop->ignore();
            return true;
        }
        // The path is captured by value below, since the event's data may be gone when the queued
        // call runs.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // After the drop has finished: the plot may end, which must not happen inside the drag.
        QMetaObject::invokeMethod(
            this, [this, path] { m_dropped(path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        return false;
    }
}
