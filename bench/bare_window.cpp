// The floor of showing anything: a Qt window of the plot window's size, titled by the first
// argument, that paints a black bar across its middle and stays until it is closed. The
// start-to-visible comparison waits for that bar as it waits for the plot's frame.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow final : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(QRect(0, height() / 2, width(), 2), Qt::black);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Bare window"));
    window.resize(500, 375);
    window.show();
    return application.exec();
}
