// Data files dropped on the plot window. One local file is offered the drop; anything else (several
// files, a folder, text, a remote address) is refused while it is dragged, with the usual feedback.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

class FileDrop final : public QObject {
    Q_OBJECT
  public:
    // `dropped` receives the local path of a file dropped on `window`.
    FileDrop(QWidget& window, std::function<void(const QString&)> dropped);

    // The one local regular file that the drag carries, or an empty string.
    static QString droppableFile(const class QMimeData* data);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& m_window;
    std::function<void(const QString&)> m_dropped;
};
