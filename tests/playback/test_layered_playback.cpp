// Playback in two layers: the largest picture looks as a single playback draws it, to a step or two
// of a colour channel on a few smoothed edges; pictures it must not split are drawn exactly so.
#include "LargestPlot.h"
#include "platform/qt/LayeredPlayback.h"
#include "platform/qt/Playback.h"
#include "plot/render/makemetafile.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr QSize kSize(1000, 750);

template <class Play> QImage played(const Recording& r, QImage::Format format, Play play) {
    QImage image(kSize, format);
    image.fill(Qt::white);
    QPainter p(&image);
    play(p, r, viewingScale(kSize.width(), 500), viewingScale(kSize.height(), 375), kSize.height());
    return image.convertToFormat(QImage::Format_RGB32);
}

struct Difference {
    int pels = 0;    // pels that differ in any channel
    int largest = 0; // the largest difference of one channel
};

Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int channel =
                std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                          std::abs(qBlue(p[x]) - qBlue(q[x]))});
            d.pels += channel > 0;
            d.largest = std::max(d.largest, channel);
        }
    }
    return d;
}

Recording largest(int markers, int width) {
    LargestPlotOptions options;
    options.markers_on = markers;
    options.line_width = width;
    return makemetafile(*largestPlot(options));
}

} // namespace

class TestLayeredPlayback : public QObject {
    Q_OBJECT
  private slots:
    void largestPictureLooksTheSame_data();
    void largestPictureLooksTheSame();
    void pictureThatInvertsIsPlayedWhole();
};

void TestLayeredPlayback::largestPictureLooksTheSame_data() {
    QTest::addColumn<int>("markers");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("format");
    QTest::newRow("thick lines, window frame")
        << int(IDM_MARKERS_OFF) << int(IDM_WIDTH_THICK) << int(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("thick lines and markers, bitmap")
        << int(IDM_MARKERS_ON) << int(IDM_WIDTH_THICK) << int(QImage::Format_RGB32);
    QTest::newRow("thin lines and markers, window frame")
        << int(IDM_MARKERS_ON) << int(IDM_WIDTH_THIN) << int(QImage::Format_ARGB32_Premultiplied);
}

void TestLayeredPlayback::largestPictureLooksTheSame() {
    QFETCH(int, markers);
    QFETCH(int, width);
    QFETCH(int, format);
    const Recording r = largest(markers, width);
    const QImage whole = played(r, QImage::Format(format), GpiPlayMetaFile);
    const QImage layered = played(r, QImage::Format(format), playMetaFileInLayers);
    const Difference d = compare(whole, layered);
    QVERIFY2(d.largest <= 2, qPrintable(QString::number(d.largest)));
    QVERIFY2(d.pels < kSize.width() * kSize.height() / 100, qPrintable(QString::number(d.pels)));
}

// Drag feedback inverts what is below it: split, it would invert a transparent layer instead.
void TestLayeredPlayback::pictureThatInvertsIsPlayedWhole() {
    Recording r = largest(IDM_MARKERS_OFF, IDM_WIDTH_THICK);
    gpiop::Box box;
    box.attrs.mix = FM_INVERT;
    box.from = {100, 100};
    box.corner = {400, 300};
    box.control = DRO_FILL;
    r.ops.emplace_back(std::in_place_type<gpiop::Box>, box);
    const QImage whole = played(r, QImage::Format_RGB32, GpiPlayMetaFile);
    QCOMPARE(played(r, QImage::Format_RGB32, playMetaFileInLayers), whole);
}

QTEST_MAIN(TestLayeredPlayback)
#include "test_layered_playback.moc"
