// Every plot kind drawn from a shipped example, the way the window shows it: read, scale, record,
// play back at twice the page size. The PNGs land in build/pictures/ so the pictures can be looked
// at; the test checks that each kind scales without a fallback and draws curves of its colours.
#include "platform/qt/Playback.h"
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/reader/DataReader.h"
#include "plot/render/makemetafile.h"
#include "plot/window/core/PlotPreparation.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

// Runs each example in a fixed table through the whole plotting chain and keeps the result as a
// PNG. A case pairs a data file with the menu codes for scales, interpolation, markers and lines.
// The test reads the file into a fresh PlotState, prepares that state with the codes, records it
// and plays the recording into an image. The order matters: makemetafile works on the state that
// readFile filled and preparePlot scaled, and both are verified first, so a failure ends the case
// before anything is drawn.
struct PictureCase {
    const char* name;
    const char* example;
    int xlog;
    int ylog;
    int interpolation;
    int markers_on;
    int line_vis;
};

// The name serves as test row and as PNG file name, so it must be unique: a repeated one would
// overwrite the earlier picture. Data files may repeat, as bode.dat does for a logarithmic and a
// decibel x axis.
constexpr PictureCase kCases[] = {
    {"linear-dual-axis", "voltage.dat", IDM_X_LINEAR, IDM_Y_LINEAR, IDM_INTERP_LINE, IDM_MARKERS_OFF,
     IDM_LINE_RESTORE},
    {"log-x-db-y", "bode.dat", IDM_X_LOG, IDM_Y_DB, IDM_INTERP_LINE, IDM_MARKERS_OFF, IDM_LINE_RESTORE},
    {"db-x", "bode.dat", IDM_X_DB, IDM_Y_LINEAR, IDM_INTERP_LINE, IDM_MARKERS_OFF, IDM_LINE_RESTORE},
    {"log-y", "decay.dat", IDM_X_LINEAR, IDM_Y_LOG, IDM_INTERP_LINE, IDM_MARKERS_OFF, IDM_LINE_RESTORE},
    {"polar-ccw", "antenna.dat", IDM_X_LINEAR, IDM_POLAR_CCW, IDM_INTERP_LINE, IDM_MARKERS_OFF,
     IDM_LINE_RESTORE},
    {"polar-cw", "antenna.dat", IDM_X_LINEAR, IDM_POLAR_CW, IDM_INTERP_SMOOTH, IDM_MARKERS_OFF,
     IDM_LINE_RESTORE},
    {"markers-only", "multi.dat", IDM_X_LINEAR, IDM_Y_LINEAR, IDM_INTERP_LINE, IDM_MARKERS_ON, IDM_LINE_NONE},
    {"smoothed", "multi.dat", IDM_X_LINEAR, IDM_Y_LINEAR, IDM_INTERP_SMOOTH, IDM_MARKERS_ON,
     IDM_LINE_RESTORE},
    {"cubic-spline", "multi.dat", IDM_X_LINEAR, IDM_Y_LINEAR, IDM_INTERP_SPLINE, IDM_MARKERS_OFF,
     IDM_LINE_RESTORE},
    {"annotated", "annotated.dat", IDM_X_LINEAR, IDM_Y_LINEAR, IDM_INTERP_LINE, IDM_MARKERS_OFF,
     IDM_LINE_RESTORE},
    {"filtered", "filtered.dat", IDM_X_LINEAR, IDM_Y_LINEAR, IDM_INTERP_LINE, IDM_MARKERS_ON,
     IDM_LINE_RESTORE},
    {"transposed", "transposed.dat", IDM_X_LINEAR, IDM_Y_LINEAR, IDM_INTERP_LINE, IDM_MARKERS_OFF,
     IDM_LINE_RESTORE},
};

// Pixels that are neither white nor grey: the curves' colours.
int colouredPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The cast needs 32 bits per pixel, which the caller's Format_RGB32 image has.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Black blended with white keeps its three channels equal, so (90, 90, 90) is passed
            // over while (90, 90, 255) counts.
            if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) ++count;
        }
    }
    return count;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
  private slots:
    void drawsEveryPlotKind_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }

    void drawsEveryPlotKind() {
        QFETCH(int, index);
        const PictureCase& c = kCases[index];
        RecordingSink messages;
        auto state = std::make_unique<PlotState>();
        static DataReader reader;
        const QByteArray path = QByteArray(ORBINAX_SOURCE_DIR "/examples/") + c.example;
        const ReadResult read = reader.readFile(*state, path.constData(), messages);
        QVERIFY(read.accepted);
        PlotChoices choices;
        choices.xlog = c.xlog;
        choices.ylog = c.ylog;
        choices.interpolation = c.interpolation;
        choices.markers_on = c.markers_on;
        choices.line_vis = c.line_vis;
        QVERIFY(preparePlot(*state, read.nsets, choices, messages));
        QCOMPARE(messages.messages, std::vector<RecordingSink::Message>());
        // The scales are read back from the state, so a case that ended on another axis type than
        // the one asked for fails even when no message was sent.
        QCOMPARE(state->xlog, c.xlog);
        QCOMPARE(state->ylog, c.ylog);

        const Recording hmf = makemetafile(*state);
        QImage image(1000, 750, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QVERIFY(GpiPlayMetaFile(painter, hmf, viewingScale(1000, 500), viewingScale(750, 375), 750));
        // Ending the painter completes the drawing before the pixels are counted and saved.
        painter.end();
        // 200 out of 750,000 pixels separates a picture with curves from one that holds just a
        // black frame and labels.
        QVERIFY(colouredPixels(image) > 200);

        QDir().mkpath(ORBINAX_BINARY_DIR "/pictures");
        QVERIFY(image.save(QStringLiteral(ORBINAX_BINARY_DIR "/pictures/%1.png").arg(c.name)));
    }
};

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
