// The busy bar shown over the lower edge of the plot while a long read runs: what is read, that
// Escape gives it up, and a bar that moves to show the program is at work (the readers tell no
// fraction done). It follows the place and size of the widget it is shown over, and belongs to that
// widget's parent, so that it stays enabled while the widget under it is disabled.
#pragma once

#include <QFrame>

class QLabel;

class ReadProgress final : public QFrame {
    Q_OBJECT
  public:
    ReadProgress(QWidget& over, const QString& name);

    QString text() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();

    QWidget& m_over;
    QLabel* m_label;
};
