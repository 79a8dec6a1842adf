// A curve drawn from a table's summary: with hard edges, pixel for pixel the polyline of every one
// of a million points, at several window sizes and on a hi-DPI image; its spikes and gaps; its clip;
// and its markers, drawn only while few points are in view.
#include "DifferingPixels.h"
#include "platform/gpi/Appearance.h"
#include "platform/qt/PdfWriter.h"
#include "platform/qt/Playback.h"
#include "plot/table/TableSeries.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <random>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kStart = 1.7e9; // X of the first point: seconds, as Unix time
constexpr std::size_t kPoints = 300000;
constexpr std::size_t kWideGap = 150000; // first of 3000 missing points in a row
constexpr std::size_t kSpike = 210123;   // a single sample far above its neighbours

// A random walk of 300000 points, a thousandth of a second apart, with single-sample spikes,
// a few missing points and one long run of them.
std::shared_ptr<const TablePlot> randomWalk() {
    Table table;
    table.rows = kPoints;
    table.columns.resize(2);
    std::vector<double>& x = table.columns[0].values;
    std::vector<double>& y = table.columns[1].values;
    std::mt19937_64 random(20261218);
    std::normal_distribution<double> step(0, 1);
    double level = 0;
    for (std::size_t i = 0; i < table.rows; ++i) {
        level = std::clamp(level + step(random), -900.0, 900.0);
        double v = level;
        if (random() % 5000 == 0) v += random() % 2 ? 300 : -300;
        if (random() % 20000 == 0 || (i >= kWideGap && i < kWideGap + 3000)) v = kNaN;
        x.push_back(kStart + static_cast<double>(i) * 0.001);
        y.push_back(i == kSpike ? 1150.0 : v);
    }
    table.xColumn = 0;
    table.leftSets = {1};
    return makeTablePlot(std::move(table));
}

// X from kStart over 300 s onto page x 40 to 480; Y from -1200 to 1200 onto page y 40 to 340.
const AxisMapping kX{AxisMapping::Kind::Linear, 0, kStart, 440.0 / 300, 40};
const AxisMapping kY{AxisMapping::Kind::Linear, 0, -1200, 0.125, 40};
const RECTL kFrame{30, 30, 490, 360};

Recording seriesPicture(std::shared_ptr<const SeriesSource> source, RECTL clip, bool line, bool markers) {
    Recording recording;
    GpiAttrs attrs;
    attrs.color = CLR_BLACK;
    attrs.marker = 7;
    recording.ops.push_back(gpiop::Series{attrs, std::move(source), clip, line, markers});
    return recording;
}

QImage blank(QSize size, double ratio) {
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

QImage played(const Recording& recording, QSize size, double ratio = 1) {
    QImage image = blank(size, ratio);
    QPainter painter(&image);
    GpiPlayMetaFile(painter, recording, viewingScale(size.width(), 500), viewingScale(size.height(), 375),
                    size.height(), Edges::Hard);
    return image;
}

// The device pixel columns the frame covers, from the pixel of its left edge to that of its right
// edge, cut in data X.
struct DeviceColumns {
    int left;            // device x of the first column's left edge
    PixelColumns inData; // the same columns in data X
};
DeviceColumns deviceColumns(QSize size, double ratio) {
    const double sx = viewingScale(size.width(), 500) / 65536.0;
    const auto edge = [&](double page) {
        return static_cast<int>(std::round(std::floor(page * sx + 0.5) * ratio));
    };
    const int left = edge(kFrame.xLeft);
    const int right = edge(kFrame.xRight) + static_cast<int>(ratio);
    return {left, {kX.value(left / (sx * ratio)), kX.value(right / (sx * ratio)), right - left}};
}

// Where a point lands in device pixels, as the playback maps it: in the middle of the pixel column
// its X falls in, and of the pixel row its Y falls in; at their corner for a line two device pixels
// wide.
QPointF devicePoint(const DeviceColumns& columns, double x, double y, QSize size, double ratio) {
    const double sy = viewingScale(size.height(), 375) / 65536.0 * ratio;
    const double centre = ratio == 2 ? 0 : 0.5;
    return {columns.left + columns.inData.columnOf(x) + centre,
            std::floor(size.height() * ratio - kY.page(y) * sy) + centre};
}

// Every point of the walk as one polyline per unbroken run, in the pen the playback uses.
QImage everyPointDrawn(const TablePlot& plot, QSize size, double ratio) {
    QImage image = blank(size, ratio);
    QPainter painter(&image);
    painter.scale(1 / ratio, 1 / ratio);
    QPen pen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    pen.setWidthF(ratio == 1 ? 1 + 1.0 / 1024 : std::round(ratio));
    painter.setPen(pen);
    const auto xs = plot.x();
    const auto ys = plot.y(plot.sets[0]);
    const DeviceColumns columns = deviceColumns(size, ratio);
    std::vector<QPointF> run;
    const double dot = std::round(ratio); // a point between two gaps: a square of the line's width
    const auto drawRun = [&] {
        if (run.size() == 1)
            painter.fillRect(QRectF(run[0] - QPointF(dot, dot) / 2, QSizeF(dot, dot)), Qt::black);
        else if (!run.empty())
            painter.drawPolyline(run.data(), static_cast<int>(run.size()));
        run.clear();
    };
    for (std::size_t i = 0; i < ys.size(); ++i) {
        if (std::isnan(ys[i]))
            drawRun();
        else if (const QPointF p = devicePoint(columns, xs[i], ys[i], size, ratio);
                 run.empty() || run.back() != p)
            run.push_back(p);
    }
    drawRun();
    return image;
}

bool isInk(const QImage& image, QPointF devicePoint) {
    return image.pixel(int(std::floor(devicePoint.x())), int(std::floor(devicePoint.y()))) !=
           qRgb(255, 255, 255);
}

} // namespace

class TestSeriesPlayback : public QObject {
    Q_OBJECT
  private slots:
    void equalsEveryPointDrawn_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("ratio");
        QTest::newRow("1000x750") << QSize(1000, 750) << 1.0;
        QTest::newRow("641x480") << QSize(641, 480) << 1.0;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0;
        QTest::newRow("700x525 at ratio 2") << QSize(700, 525) << 2.0;
    }
    void equalsEveryPointDrawn() {
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        static const auto plot = randomWalk();
        const QImage image =
            played(seriesPicture(tableSeries(plot, 0, kX, kY), kFrame, true, false), size, ratio);
        const QImage expected = everyPointDrawn(*plot, size, ratio);
        QVERIFY2(image == expected,
                 qPrintable(QStringLiteral("%1 pixels differ").arg(differingPixels(image, expected))));

        const auto page = [&](std::size_t i) {
            return devicePoint(deviceColumns(size, ratio), plot->x()[i], plot->y(plot->sets[0])[i], size,
                               ratio);
        };
        // The spike's own pixel is drawn, well above the walk around it.
        QVERIFY(isInk(image, page(kSpike)));
        // Across the long gap nothing is drawn, at the height where the walk was last.
        const QPointF before = page(kWideGap - 1);
        const QPointF after = page(kWideGap + 3000);
        for (double x = std::floor(before.x()) + 2; x < std::floor(after.x()) - 1; ++x)
            for (int dy = -30; dy <= 30; ++dy)
                QVERIFY(!isInk(image, QPointF(x, before.y() + dy)));
    }

    void drawsOnlyInsideItsFrame() {
        static const auto plot = randomWalk();
        const QSize size(1000, 750);
        const RECTL frame{200, 100, 300, 300};
        const QImage image = played(seriesPicture(tableSeries(plot, 0, kX, kY), frame, true, false), size);
        const QRect inside(QPoint(400, 750 - 601), QPoint(601, 750 - 200));
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (!isInk(image, QPointF(x, y))) continue;
                QVERIFY2(inside.contains(x, y), qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                ++ink;
            }
        QVERIFY(ink > 200);
    }

    void drawsAPointBetweenTwoGaps_data() {
        QTest::addColumn<bool>("smooth");
        QTest::newRow("hard edges") << false;
        QTest::newRow("smooth edges") << true;
    }
    void drawsAPointBetweenTwoGaps() {
        QFETCH(bool, smooth);
        Table table;
        table.rows = 7;
        table.columns.emplace_back().values = {0, 0, kNaN, 100, kNaN, 0, 0};
        table.leftSets = {0};
        // Row i at page x 100 + 50 i; Y 0 at page y 100, 100 at page y 200.
        const AxisMapping x{AxisMapping::Kind::Linear, 0, 0, 50, 100};
        const AxisMapping y{AxisMapping::Kind::Linear, 0, 0, 1, 100};
        const Recording recording =
            seriesPicture(tableSeries(makeTablePlot(std::move(table)), 0, x, y), kFrame, true, false);
        QImage image = blank(QSize(1000, 750), 1);
        QPainter painter(&image);
        GpiPlayMetaFile(painter, recording, viewingScale(1000, 500), viewingScale(750, 375), 750,
                        smooth ? Edges::Smooth : Edges::Hard);
        painter.end();
        QVERIFY(isInk(image, QPointF(500.5, 350.5)));  // the lone point, page (250, 200)
        QVERIFY(!isInk(image, QPointF(460.5, 350.5))); // no line to it
        QVERIFY(!isInk(image, QPointF(400.5, 550.5))); // nor from the point before the gap
        QVERIFY(isInk(image, QPointF(250.5, 550.5)));  // the first two points are joined
    }

    // In a PDF file the curve is asked for in columns of a sixteenth of a unit: its page holds some
    // thousands of pieces of line, not one per point, and they keep their fractions of a unit.
    void pdfPageIsThinnedAndExact() {
        static const auto plot = randomWalk();
        std::string error;
        const QByteArray pdf =
            recordingToPdf(seriesPicture(tableSeries(plot, 0, kX, kY), kFrame, true, false), error);
        QVERIFY2(pdf.startsWith("%PDF-"), error.c_str());
        const qsizetype start = pdf.indexOf("stream\n");
        const qsizetype end = pdf.indexOf("endstream", start);
        QByteArray sized(4, '\0');
        sized[1] = 0x10; // room for 1 MB
        const QByteArray page = qUncompress(sized + pdf.mid(start + 7, end - start - 7));
        int pieces = 0;
        int fractional = 0; // pieces to a point off the half units whole page units would give
        for (const QByteArray& operation : page.split('\n')) {
            if (!operation.endsWith(" l")) continue;
            ++pieces;
            fractional += std::fmod(operation.split(' ')[0].toDouble() * 2, 1.0) != 0;
        }
        QVERIFY2(pieces > 1000 && pieces < 6 * 430 * 16, qPrintable(QString::number(pieces)));
        QVERIFY(fractional > pieces / 2);
    }

    // Markers while at most 2000 points are in the frame, none above that; points outside the
    // frame do not count.
    void drawsMarkersOnlyWhileFewAreInView_data() {
        QTest::addColumn<int>("inView");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("a few") << 20 << true;
        QTest::newRow("2000") << 2000 << true;
        QTest::newRow("2001") << 2001 << false;
    }
    void drawsMarkersOnlyWhileFewAreInView() {
        QFETCH(int, inView);
        QFETCH(bool, drawn);
        Table table;
        table.rows = 5000;
        table.columns.emplace_back().values.assign(table.rows, 100.0);
        table.leftSets = {0};
        // Point i at page x 50 + 400 i / inView: the frame from 50 to 450 holds `inView` of them
        // (the one on its right edge is the frame's last).
        const AxisMapping x{AxisMapping::Kind::Linear, 0, 0, 400.0 / (inView - 1), 50};
        const AxisMapping y{AxisMapping::Kind::Linear, 0, 0, 1, 87.5};
        const RECTL frame{50, 30, 450, 360};
        const auto source = tableSeries(makeTablePlot(std::move(table)), 0, x, y);
        QCOMPARE(source->markers(50, 450, gpiop::Series::kMarkerLimit).empty(), !drawn);
        const QImage image = played(seriesPicture(source, frame, false, true), QSize(1000, 750));
        QCOMPARE(isInk(image, QPointF(100, 375)), drawn);
    }
};

QTEST_MAIN(TestSeriesPlayback)
#include "test_series_playback.moc"
