// The plot window on a screen of twice the usual pixel density (QT_SCALE_FACTOR=2, offscreen): the
// picture is painted in device pixels with its lines twice as wide, while the bitmap outputs keep
// the client's size in logical pels.
#include "WindowFakes.h"

#include "app/reader/DataReader.h"
#include "plot/render/makemetafile.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/WindowOutputs.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

class TestHiDpiWindow : public QObject {
    Q_OBJECT
  private slots:
    void pictureIsDrawnInDevicePixels() {
        auto state = smallPlot();
        PlotWindow window(*state, makemetafile(*state), "/data/run7.dat", readDataFile);
        window.showAtStartPosition();
        QVERIFY(QTest::qWaitFor([&] { return !window.client().frame().isNull(); }));
        const QImage frame = window.client().frame();
        QCOMPARE(frame.devicePixelRatio(), 2.0);
        QCOMPARE(frame.size(), window.client().size() * 2);

        // The frame's top edge (page y 350) and left edge (page x 50): 2 device pixels of full
        // black, and no grey beside them.
        const QSize client = window.client().size();
        auto darkAndGrey = [&](QPoint from, QPoint step) { // over 14 device pixels
            QPair<int, int> counts;
            for (int i = 0; i < 14; ++i, from += step) {
                const int v = qGray(frame.pixel(from));
                counts.first += v < 40;
                counts.second += v >= 40 && v <= 215;
            }
            return counts;
        };
        const int topEdge = 2 * (client.height() - 1 - 350 * client.height() / 375);
        // Page x 55 and page y 55 lie between the edges and the first grid lines.
        QCOMPARE(darkAndGrey({2 * (55 * client.width() / 500), topEdge - 6}, {0, 1}),
                 (QPair<int, int>(2, 0)));
        const int leftEdge = 2 * (50 * client.width() / 500);
        const int row55 = 2 * (client.height() - 1 - 55 * client.height() / 375);
        QCOMPARE(darkAndGrey({leftEdge - 6, row55}, {1, 0}), (QPair<int, int>(2, 0)));

        // The bitmap copy: the client's logical size, as the bitmap file has it too.
        state->Copy_Bitmap = 1;
        QVERIFY(!carryOutPaintOutputs(window.proc(), window.proc().takePaintOutputs()));
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(held && held->hasImage());
        QCOMPARE(qvariant_cast<QImage>(held->imageData()).size(), client);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHiDpiWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi_window.moc"
