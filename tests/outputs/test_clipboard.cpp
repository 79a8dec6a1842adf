// The clipboard: the picture as an SVG image with the page as pels beside it, or as a bitmap
// image, each copy replacing the other.
#include "platform/gpi/Gpi.h"
#include "platform/gpi/SvgWriter.h"
#include "platform/qt/Clipboard.h"
#include "platform/win/WinServices.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

namespace {

Recording sampleRecording() {
    auto ps = GpiCreatePS({500, 375});
    GpiSetColor(ps.get(), CLR_RED);
    GpiMove(ps.get(), {50, 50});
    const POINTL corner{450, 350};
    GpiBox(ps.get(), DRO_OUTLINE, corner, 0, 0);
    GpiCharStringAt(ps.get(), {100, 200}, 5, "Volts");
    return ps->recording;
}

QImage sampleImage() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 4, qRgb(255, 0, 0));
    return image;
}

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT
    std::vector<std::string> m_messages;
  private slots:
    void init() {
        m_messages.clear();
        setMessageBoxHandler([this](std::string_view text, std::string_view title, unsigned long) {
            m_messages.push_back(std::string(title) + ": " + std::string(text));
        });
    }
    void cleanup() { setMessageBoxHandler({}); }

    // The SVG picture, and beside it the page as pels for programs that paste only bitmaps.
    void metafileGoesOnAsSvgAndAsThePage() {
        const Recording hmf = sampleRecording();
        QVERIFY(CopyMetafile(hmf));
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(held);
        QCOMPARE(held->data("image/svg+xml"), QByteArray::fromStdString(recordingToSvg(hmf)));
        QVERIFY(held->hasImage());
        const QImage page = qvariant_cast<QImage>(held->imageData()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(page.size(), QSize(500, 375));
        QCOMPARE(page.pixel(5, 5), qRgb(255, 255, 255));
        // The red frame's top edge, page y 350, lies about row 25.
        int red = 0;
        for (int y = 20; y <= 30; ++y)
            red += page.pixel(250, y) == qRgb(255, 0, 0);
        QVERIFY(red > 0);
        QVERIFY(m_messages.empty());
    }

    void eachCopyReplacesTheOther() {
        QVERIFY(CopyMetafile(sampleRecording()));
        QVERIFY(copyBitmapToClipboard(sampleImage()));
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(held->hasImage());
        QVERIFY(!held->hasFormat("image/svg+xml"));
        QCOMPARE(qvariant_cast<QImage>(held->imageData()).convertToFormat(QImage::Format_RGB32),
                 sampleImage());

        QVERIFY(CopyMetafile(sampleRecording()));
        held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(held->hasFormat("image/svg+xml"));
        QCOMPARE(qvariant_cast<QImage>(held->imageData()).size(),
                 QSize(500, 375)); // the page, not the bitmap
        QVERIFY(m_messages.empty());
    }

    void handingOverOffX11DoesNothing() {
        // Only an X11 clipboard dies with its process; elsewhere nothing is started or waited for.
        QVERIFY(CopyMetafile(sampleRecording()));
        QElapsedTimer timer;
        timer.start();
        keepClipboardAfterExit();
        QVERIFY(timer.elapsed() < 1000);
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));
    }
};

QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
