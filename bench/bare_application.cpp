// The floor of any run that starts the toolkit: a Qt application object created and destroyed,
// nothing else. The whole-process comparison measures the batch SVG run against it.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return 0;
}
