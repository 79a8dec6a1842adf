// Drives a modal dialog that some action opens: a timer looks for the active modal widget of the
// expected type and hands it to `drive`, which must close it. If none appears in time, whatever is
// modal is rejected so that the test fails instead of hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

template <class T> class ModalDriver {
  public:
    explicit ModalDriver(std::function<void(T&)> drive) {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, drive] {
            if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
                m_poll.stop();
                ++m_seen;
                drive(*dialog);
                m_poll.start();
            }
        });
        m_giveUp.setSingleShot(true);
        QObject::connect(&m_giveUp, &QTimer::timeout, [] {
            if (auto* stray = qobject_cast<QDialog*>(QApplication::activeModalWidget())) stray->reject();
        });
        m_poll.start();
        m_giveUp.start(5000);
    }
    int seen() const { return m_seen; } // dialogs driven so far

  private:
    QTimer m_poll;
    QTimer m_giveUp;
    int m_seen = 0;
};
