// Playback in two layers: on two cores the largest picture, and a picture of a table's curves, are
// split and look as a single playback draws them, to a step or two of a colour channel on a few
// smoothed edges; pictures it must not split are drawn exactly so, and a bitmap file is always
// drawn in one pass.
#include "LargestPlot.h"
#include "WindowFakes.h"
#include "platform/qt/LayeredPlayback.h"
#include "platform/qt/PictureFile.h"
#include "platform/qt/Playback.h"
#include "platform/win/WinServices.h"
#include "plot/render/makemetafile.h"
#include "plot/table/TableSeries.h"
#include "plot/window/WindowOutputs.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr QSize kSize(1000, 750);

// The picture played whole, or in layers as on a machine with `cores` cores.
QImage played(const Recording& r, QImage::Format format, int cores = 0, Played* how = nullptr) {
    QImage image(kSize, format);
    image.fill(Qt::white);
    QPainter p(&image);
    const FIXED sx = viewingScale(kSize.width(), 500);
    const FIXED sy = viewingScale(kSize.height(), 375);
    if (cores == 0) {
        GpiPlayMetaFile(p, r, sx, sy, kSize.height());
    } else {
        const Played result = playMetaFileInLayers(p, r, sx, sy, kSize.height(), cores);
        if (how) *how = result;
    }
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

// Eight curves of a 100000-point table, each set higher on the page than the one before.
Recording tableCurves() {
    Table table;
    table.rows = 100000;
    std::vector<double>& y = table.columns.emplace_back().values;
    double level = 0;
    for (std::size_t i = 0; i < table.rows; ++i)
        y.push_back(level += (i * 7919 % 13 < 6 ? 1.0 : -1.0));
    table.leftSets = {0};
    const auto plot = makeTablePlot(std::move(table));
    Recording r;
    for (int k = 0; k < 8; ++k) {
        GpiAttrs attrs;
        attrs.color = CLR_BLUE + k;
        const AxisMapping x{AxisMapping::Kind::Linear, 0, 0, 400.0 / 100000, 50};
        const AxisMapping y{AxisMapping::Kind::Linear, 0, -400, 0.1, 40.0 + 30 * k};
        r.ops.push_back(
            gpiop::Series{attrs, tableSeries(plot, 0, x, y), RECTL{50, 40, 450, 340}, true, false});
    }
    return r;
}

} // namespace

class TestLayeredPlayback : public QObject {
    Q_OBJECT
  private slots:
    void largestPictureLooksTheSame_data();
    void largestPictureLooksTheSame();
    void tableCurvesAreSharedOutAndLookTheSame();
    void oneCorePlaysWhole();
    void pictureThatInvertsIsPlayedWhole();
    void bitmapFileIsDrawnInOnePass();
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
    const QImage whole = played(r, QImage::Format(format));
    Played how = Played::Nothing;
    const QImage layered = played(r, QImage::Format(format), 2, &how);
    QCOMPARE(how, Played::TwoLayers); // whatever the machine running the test has
    const Difference d = compare(whole, layered);
    QVERIFY2(d.largest <= 2, qPrintable(QString::number(d.largest)));
    QVERIFY2(d.pels < kSize.width() * kSize.height() / 100, qPrintable(QString::number(d.pels)));
}

// A curve drawn from a summary costs some thousand points whatever its size: a few of them are
// worth a second core, and the worker's share lands in drawing order.
void TestLayeredPlayback::tableCurvesAreSharedOutAndLookTheSame() {
    const Recording r = tableCurves();
    const QImage whole = played(r, QImage::Format_ARGB32_Premultiplied);
    Played how = Played::Nothing;
    const QImage layered = played(r, QImage::Format_ARGB32_Premultiplied, 2, &how);
    QCOMPARE(how, Played::TwoLayers);
    const Difference d = compare(whole, layered);
    QVERIFY2(d.largest <= 2, qPrintable(QString::number(d.largest)));
    QImage blank(kSize, QImage::Format_RGB32);
    blank.fill(Qt::white);
    QVERIFY(compare(whole, blank).pels > 8 * 400);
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
    const QImage whole = played(r, QImage::Format_RGB32);
    Played how = Played::Nothing;
    QCOMPARE(played(r, QImage::Format_RGB32, 2, &how), whole);
    QCOMPARE(how, Played::OnePass);
}

void TestLayeredPlayback::oneCorePlaysWhole() {
    const Recording r = largest(IDM_MARKERS_OFF, IDM_WIDTH_THICK);
    Played how = Played::Nothing;
    QCOMPARE(played(r, QImage::Format_RGB32, 1, &how), played(r, QImage::Format_RGB32));
    QCOMPARE(how, Played::OnePass);
}

// The largest picture (with markers, whose smoothed edges a layer changes) written as a bitmap file:
// the same bytes as a single playback gives, so that one core and two write the same file.
void TestLayeredPlayback::bitmapFileIsDrawnInOnePass() {
    LargestPlotOptions options;
    options.markers_on = IDM_MARKERS_ON;
    const std::unique_ptr<PlotState> state = largestPlot(options);
    FakeHost host;
    RecordingSink messages;
    ClientWndProc proc(*state, host, Recording{}, messages);
    proc.onSize(RECTL{0, 0, kSize.width(), kSize.height()});
    proc.rerecord();
    state->Save_Bitmap = 1; // as option code 130000 asks, with a dialog in place of the batch end

    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("largest.bmp"));
    FileDialogHandler old = setFileDialogHandler([&](FILEDLG& dialog) {
        dialog.lReturn = DID_OK;
        dialog.szFullFile = QFile::encodeName(written).toStdString();
    });
    carryOutPaintOutputs(proc, proc.takePaintOutputs(), 1);
    setFileDialogHandler(std::move(old));

    const QString expected = dir.filePath(QStringLiteral("expected.bmp"));
    std::string error;
    QVERIFY(savePictureFile(proc.hmf, played(proc.hmf, QImage::Format_RGB32),
                            QFile::encodeName(expected).toStdString(), PictureFormat::Bmp, error));
    const QByteArray bytes = contents(written);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(bytes == contents(expected));
}

QTEST_MAIN(TestLayeredPlayback)
#include "test_layered_playback.moc"
