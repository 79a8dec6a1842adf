// The clear style's texts as they are played back: the title drawn into windows of three shapes, at
// 1x and at 2x, has letters of one height and one shape, 12 pt at the ratio, however the page is
// stretched; the classic style's title stretches with the window.
#include "platform/qt/Playback.h"
#include "plot/PlotState.h"
#include "plot/render/makemetafile.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstring>

namespace {

struct Ink {
    int width = 0;  // device pixels
    int height = 0; // device pixels
};

// The extent of the dark pixels above the frame: the title's letters alone.
Ink titleInk(PlotStyle style, int width, int height, double ratio) {
    auto state = std::make_unique<PlotState>();
    state->xmin = 0, state->xmax = 10, state->xgrid = 1;
    state->ymin = 0, state->ymax = 10, state->ygrid = 1;
    state->labl_cnvt = IDM_LABEL_NONE;
    std::strcpy(state->label[2], "HHHH");
    state->style = style;
    const Recording r = makemetafile(*state, targetGeometry(width, height, ratio));

    QImage image(QSize(width, height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        GpiPlayMetaFile(painter, r, viewingScale(width, 500), viewingScale(height, 375), height);
    }
    const int frameTop = static_cast<int>(image.height() * (1 - 350.0 / 375)) - 2;
    int left = image.width(), right = -1, top = frameTop, bottom = -1;
    for (int y = 0; y < frameTop; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return {right - left + 1, bottom - top + 1};
}

} // namespace

class TestClearTextPictures : public QObject {
    Q_OBJECT
  private slots:
    void theTitleKeepsItsSizeAndShape_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("ratio");
        for (double ratio : {1.0, 2.0}) {
            const QByteArray at = ratio == 1 ? " at 1x" : " at 2x";
            QTest::newRow("the page" + at) << 500 << 375 << ratio;
            QTest::newRow("wide" + at) << 1200 << 450 << ratio;
            QTest::newRow("tall" + at) << 450 << 900 << ratio;
        }
    }
    void theTitleKeepsItsSizeAndShape() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, ratio);
        const Ink page = titleInk(PlotStyle::Clear, 500, 375, 1);
        const Ink ink = titleInk(PlotStyle::Clear, width, height, ratio);
        // Capitals of 12 pt (16 px) stand about 0.72 em high.
        QVERIFY2(std::abs(page.height - 11.5) <= 1.5, qPrintable(QString::number(page.height)));
        QVERIFY2(std::abs(ink.height - page.height * ratio) <= 1.5 * ratio,
                 qPrintable(QString::number(ink.height)));
        QVERIFY2(std::abs(ink.width - page.width * ratio) <= 2 * ratio,
                 qPrintable(QString::number(ink.width)));
    }

    void theClassicTitleStretchesWithTheWindow() {
        const Ink page = titleInk(PlotStyle::Classic, 500, 375, 1);
        const Ink wide = titleInk(PlotStyle::Classic, 1200, 450, 1);
        QVERIFY(wide.width > 2 * page.width);
    }
};

QTEST_MAIN(TestClearTextPictures)
#include "test_clear_text_pictures.moc"
