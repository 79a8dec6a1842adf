// The data cursor on the plot client: when the pointer rests, a tooltip names the drawn point
// nearest it (see core/DataCursor.h), or nothing is shown. It only watches the client's tooltip
// events, so the mouse handling of the annotations is untouched.
#pragma once

#include <QObject>

class QWidget;
struct ClientWndProc;

class DataCursorTip final : public QObject {
    Q_OBJECT
  public:
    DataCursorTip(QWidget& client, ClientWndProc& proc);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& m_client;
    ClientWndProc& m_proc;
};
