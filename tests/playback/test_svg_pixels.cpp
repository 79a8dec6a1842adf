// The SVG file as a viewer shows it at 100 %: rendered by rsvg-convert at the page's 500 x 375
// pixels, the frame and the grid are single rows of full black, thick lines two rows, and slanted
// lines keep their smoothed edges.
#include "platform/gpi/SvgWriter.h"
#include "sample_pictures.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using namespace playback_test;

namespace {

// Frame, a dotted vertical grid line at x 200, a dotted horizontal one at y 200, a thick solid
// line at y 100 and a slanted line.
Recording straightLines() {
    auto ps = plotSpace();
    HPS h = ps.get();
    GpiSetColor(h, CLR_NEUTRAL);
    GpiSetLineType(h, LINETYPE_ALTERNATE);
    const POINTL grid[] = {{200, 50}, {200, 350}, {50, 200}, {450, 200}};
    GpiPolyLineDisjoint(h, 2, grid);
    GpiPolyLineDisjoint(h, 2, grid + 2);
    GpiSetLineType(h, LINETYPE_SOLID);
    GpiSetColor(h, CLR_BLACK);
    GpiMove(h, {50, 50});
    GpiBox(h, DRO_OUTLINE, {450, 350}, 0, 0);
    GpiSetLineWidth(h, LINEWIDTH_THICK);
    const POINTL thick{400, 100};
    GpiMove(h, {250, 100});
    GpiPolyLine(h, 1, &thick);
    GpiSetLineWidth(h, LINEWIDTH_NORMAL);
    const POINTL slanted{440, 340};
    GpiMove(h, {250, 220});
    GpiPolyLine(h, 1, &slanted);
    return ps->recording;
}

// As rsvg-convert renders it, on white or on a transparent background.
QImage rendered(const std::string& svg, bool onWhite) {
    QTemporaryDir dir;
    const QString svgPath = dir.filePath("picture.svg");
    const QString pngPath = dir.filePath("picture.png");
    std::ofstream(svgPath.toStdString(), std::ios::binary) << svg;
    QStringList arguments{"-w", "500", "-h", "375", "-o", pngPath, svgPath};
    if (onWhite)
        arguments << "-b"
                  << "white";
    QProcess rsvg;
    rsvg.start("rsvg-convert", arguments);
    if (!rsvg.waitForFinished(30000) || rsvg.exitCode() != 0) {
        qWarning("rsvg-convert failed (scripts/install-deps.sh installs it): %s",
                 qPrintable(rsvg.errorString() + rsvg.readAllStandardError()));
        return {};
    }
    return QImage(pngPath);
}

QImage renderAtPageSize(const std::string& svg) {
    return rendered(svg, true).convertToFormat(QImage::Format_Grayscale8);
}

bool black(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 40;
}
bool white(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) > 215;
}

} // namespace

class TestSvgPixels : public QObject {
    Q_OBJECT
  private slots:
    void straightLinesCoverWholePixelsAtFullSize() {
        const QImage image = renderAtPageSize(recordingToSvg(straightLines()));
        QCOMPARE(image.size(), QSize(500, 375));

        // Page row y is pixel row 374 - y: the frame's top (350) is row 24, its bottom (50) row 324,
        // its sides (50, 450) columns 50 and 450.
        for (int x = 60; x <= 440; x += 20) {
            if (x == 200) continue; // the grid line crosses there
            QVERIFY2(black(image, x, 24) && black(image, x, 324), qPrintable(QString::number(x)));
            QVERIFY2(white(image, x, 23) && white(image, x, 25), qPrintable(QString::number(x)));
            QVERIFY2(white(image, x, 323) && white(image, x, 325), qPrintable(QString::number(x)));
        }
        for (int y = 40; y <= 320; y += 20) {
            if (y == 174) continue;
            QVERIFY2(black(image, 50, y) && black(image, 450, y), qPrintable(QString::number(y)));
            QVERIFY2(white(image, 49, y) && white(image, 51, y), qPrintable(QString::number(y)));
            QVERIFY2(white(image, 449, y) && white(image, 451, y), qPrintable(QString::number(y)));
        }

        // The dotted grid: every other pixel black, none grey, nothing beside it.
        int dark = 0;
        for (int y = 30; y < 320; ++y) {
            QVERIFY2(black(image, 200, y) || white(image, 200, y), qPrintable(QString::number(y)));
            dark += black(image, 200, y);
            QVERIFY(white(image, 199, y) && white(image, 201, y));
        }
        QVERIFY(dark > 130 && dark < 160);
        dark = 0;
        for (int x = 60; x < 440; ++x) {
            QVERIFY2(black(image, x, 174) || white(image, x, 174), qPrintable(QString::number(x)));
            dark += black(image, x, 174);
            if (x != 200) QVERIFY(white(image, x, 173) && white(image, x, 175));
        }
        QVERIFY(dark > 175 && dark < 205);

        // The thick line at page y 100 covers the rows on both sides of it, 274 and 275.
        for (int x = 260; x <= 390; x += 10) {
            QVERIFY(black(image, x, 274) && black(image, x, 275));
            QVERIFY(white(image, x, 273) && white(image, x, 276));
        }
    }

    // A viewer's own background, dark or transparent, never shows through the page.
    void pageIsOpaqueWhite() {
        const QImage image =
            rendered(recordingToSvg(straightLines()), false).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(500, 375));
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(499, 0), QPoint(0, 374), QPoint(499, 374), QPoint(100, 100)})
            QCOMPARE(image.pixel(corner), qRgba(255, 255, 255, 255));
    }

    void slantedLinesKeepTheirSmoothedEdges() {
        const QImage image = renderAtPageSize(recordingToSvg(straightLines()));
        QCOMPARE(image.size(), QSize(500, 375));
        int grey = 0;
        for (int y = 30; y < 160; ++y)
            for (int x = 250; x < 440; ++x)
                grey += !black(image, x, y) && !white(image, x, y);
        QVERIFY2(grey > 100, qPrintable(QString::number(grey)));
    }
};

QTEST_APPLESS_MAIN(TestSvgPixels)
#include "test_svg_pixels.moc"
