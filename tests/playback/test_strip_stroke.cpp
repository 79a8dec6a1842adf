// A smoothed wide run stroked strip by strip is, pixel for pixel, the run stroked whole: dense runs
// with a tall span in every column, a walk, a segment across many strips, a run that starts
// off the image, a wider pen, a hi-DPI image and a clip inside the image. Runs it cannot draw so
// are left to the caller untouched.
#include "DifferingPixels.h"
#include "platform/qt/StripStroke.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Points as a series gives them on pixels: per device column its first, lowest, highest and last
// point, at pixel centres. `height(column, k)` is the k-th of them.
template <class Height> std::vector<QPointF> columns(int from, int count, int step, Height height) {
    std::vector<QPointF> run;
    for (int c = 0; c < count; ++c)
        for (int k = 0; k < 4; ++k)
            run.emplace_back(from + c * step + 0.5, std::floor(height(c, k)) + 0.5);
    return run;
}

std::vector<QPointF> fullHeightZigzag() {
    std::mt19937 random(7);
    return columns(360, 300, 1,
                   [&](int, int k) { return k % 2 ? 700.0 - random() % 20 : 40.0 + random() % 20; });
}

std::vector<QPointF> walk() {
    std::mt19937 random(11);
    std::normal_distribution<double> step(0, 6);
    double level = 375;
    return columns(40, 920, 1, [&](int, int k) {
        if (k == 0) level = std::clamp(level + step(random), 60.0, 690.0);
        return level + (k == 1 ? -std::abs(step(random)) : k == 2 ? std::abs(step(random)) : 0);
    });
}

// A walk with no points over 150 pixels in its middle: the segment over them crosses strips.
std::vector<QPointF> overAHole() {
    std::vector<QPointF> run = walk();
    run.erase(run.begin() + 1400, run.begin() + 2000);
    return run;
}

std::vector<QPointF> startingOffTheImage() {
    std::vector<QPointF> run = walk();
    for (QPointF& p : run)
        p.rx() -= 30;
    return run;
}

QPen pen(double width) {
    QPen pen(QColor(0, 114, 178), width, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    return pen;
}

struct Stroked {
    QImage image;
    bool inStrips = false;
};

// The run stroked into a white image, as the playback strokes a series: in device pixels, with
// smoothed edges, inside `clip`; whole, or in strips where they can be drawn.
Stroked stroked(const std::vector<QPointF>& run, double width, double ratio, QRect clip, bool inStrips,
                QImage::Format format = QImage::Format_ARGB32_Premultiplied,
                Qt::PenStyle style = Qt::SolidLine) {
    Stroked result{QImage(QSize(1000, 750) * ratio, format)};
    result.image.setDevicePixelRatio(ratio);
    result.image.fill(Qt::white);
    QPainter painter(&result.image);
    painter.scale(1 / ratio, 1 / ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(clip);
    QPen line = pen(width);
    line.setStyle(style);
    painter.setPen(line);
    result.inStrips = inStrips && strokeInStrips(painter, run, clip);
    if (!inStrips) painter.drawPolyline(run.data(), static_cast<int>(run.size()));
    return result;
}

} // namespace

class TestStripStroke : public QObject {
    Q_OBJECT
  private slots:
    void equalsTheRunStrokedWhole_data() {
        QTest::addColumn<std::vector<QPointF>>("run");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("clip");
        const QRect frame(50, 30, 920, 690);
        QTest::newRow("a tall span in every column") << fullHeightZigzag() << 1.5 << 1.0 << frame;
        QTest::newRow("a walk") << walk() << 1.5 << 1.0 << frame;
        QTest::newRow("over a hole") << overAHole() << 1.5 << 1.0 << frame;
        QTest::newRow("starting off the image")
            << startingOffTheImage() << 1.5 << 1.0 << QRect(0, 0, 1000, 750);
        QTest::newRow("a pen of 3 pixels") << walk() << 3.0 << 1.0 << frame;
        QTest::newRow("a clip in the middle")
            << fullHeightZigzag() << 1.5 << 1.0 << QRect(333, 200, 201, 301);
        QTest::newRow("at ratio 2") << walk() << 3.0 << 2.0 << QRect(100, 60, 1800, 1380);
    }
    void equalsTheRunStrokedWhole() {
        QFETCH(std::vector<QPointF>, run);
        QFETCH(double, width);
        QFETCH(double, ratio);
        QFETCH(QRect, clip);
        const Stroked strips = stroked(run, width, ratio, clip, true);
        QVERIFY(strips.inStrips);
        const QImage whole = stroked(run, width, ratio, clip, false).image;
        QVERIFY2(strips.image == whole,
                 qPrintable(QStringLiteral("%1 pixels differ").arg(differingPixels(strips.image, whole))));
    }

    void leavesToTheCallerWhatItCannotDraw_data() {
        QTest::addColumn<std::vector<QPointF>>("run");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("style");
        std::vector<QPointF> backwards = walk();
        std::swap(backwards[300], backwards[900]);
        const std::vector<QPointF> sparse = columns(40, 200, 4, [](int c, int) { return 300.0 + c; });
        constexpr int kSolid = Qt::SolidLine;
        QTest::newRow("x going back") << backwards << int(QImage::Format_ARGB32_Premultiplied) << kSolid;
        QTest::newRow("under two points per column")
            << sparse << int(QImage::Format_ARGB32_Premultiplied) << kSolid;
        const std::vector<QPointF> all = walk();
        const std::vector<QPointF> few(all.begin(), all.begin() + 200);
        QTest::newRow("too few points") << few << int(QImage::Format_ARGB32_Premultiplied) << kSolid;
        QTest::newRow("an image of 24 bits") << walk() << int(QImage::Format_RGB888) << kSolid;
        QTest::newRow("a dashed line")
            << all << int(QImage::Format_ARGB32_Premultiplied) << int(Qt::DashLine);
    }
    void leavesToTheCallerWhatItCannotDraw() {
        QFETCH(std::vector<QPointF>, run);
        QFETCH(int, format);
        QFETCH(int, style);
        const Stroked strips =
            stroked(run, 1.5, 1, QRect(0, 0, 1000, 750), true, QImage::Format(format), Qt::PenStyle(style));
        QVERIFY(!strips.inStrips);
        QImage white(strips.image.size(), strips.image.format());
        white.fill(Qt::white);
        QCOMPARE(strips.image, white);
    }
};

QTEST_MAIN(TestStripStroke)
#include "test_strip_stroke.moc"
