// The About box: the program title with the icon, the credit lines, the date line and OK; a
// modal box without a title bar, centred on the screen.
#pragma once

#include <QDialog>

class AboutBox final : public QDialog {
    Q_OBJECT
  public:
    AboutBox(QWidget* owner, const char* title);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// Shows the box with `title` on its title line and returns when it is closed.
void DisplayAbout(QWidget* owner, const char* title);
