// The plot window on a screen of twice the usual pixel density (QT_SCALE_FACTOR=2, offscreen): the
// picture is painted in device pixels with its lines and markers twice as wide, and the bitmap
// outputs have the pixels the window shows.
#include "WindowFakes.h"

#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/WindowOutputs.h"
#include "plot/window/reload/WindowSession.h"

#include "platform/qt/Playback.h"
#include "platform/win/WinServices.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

class TestHiDpiWindow : public QObject {
    Q_OBJECT
  private slots:
    void pictureIsDrawnInDevicePixels() {
        auto state = smallPlot();
        WindowSession session;
        PlotWindow window(*state, makemetafile(*state), dataSourceNamed("/data/run7.dat"), session);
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

        // The bitmap copy and the bitmap file: the window's device pixels, the picture it shows.
        state->Copy_Bitmap = 1;
        QVERIFY(!carryOutPaintOutputs(window.proc(), window.proc().takePaintOutputs(), 2));
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(held && held->hasImage());
        const QImage copied = qvariant_cast<QImage>(held->imageData());
        QCOMPARE(copied.size(), client * 2);
        QImage shown = frame.convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), shown);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("run7.png"));
        const FileDialogHandler old = setFileDialogHandler([&](FILEDLG& dialog) {
            dialog.lReturn = DID_OK;
            dialog.szFullFile = QFile::encodeName(path).toStdString();
        });
        state->Save_Bitmap = 1;
        QVERIFY(carryOutPaintOutputs(window.proc(), window.proc().takePaintOutputs(), 2));
        setFileDialogHandler(old);
        QCOMPARE(QImageReader(path).size(), client * 2);
    }

    // Markers cover as many device pixels as on a window of twice the size at the usual density.
    void markersScaleLikeThePens() {
        auto state = smallPlot();
        state->line_vis = IDM_LINE_NONE;
        const Recording without = makemetafile(*state);
        state->markers_on = IDM_MARKERS_ON;
        const Recording with = makemetafile(*state);
        auto ink = [&](const Recording& hmf, double ratio) {
            QImage image(QSize(500, 375) * 2, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            const QSize logical = QSize(1000, 750) / ratio;
            GpiPlayMetaFile(painter, hmf, viewingScale(logical.width(), 500),
                            viewingScale(logical.height(), 375), logical.height());
            painter.end();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixel(x, y) != qRgb(255, 255, 255);
            return count;
        };
        // The markers' pixels: the picture with them less the picture without.
        const int dense = ink(with, 2) - ink(without, 2);
        const int plain = ink(with, 1) - ink(without, 1);
        QVERIFY2(plain > 0 && std::abs(dense - plain) * 10 < plain,
                 qPrintable(QStringLiteral("%1 device pixels against %2").arg(dense).arg(plain)));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHiDpiWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hidpi_window.moc"
