// Right-axis sets beside a logarithmic or decibel left axis in the clear style, drawn as the window
// shows them: a classic example and a table, read, scaled, recorded and played back at twice the
// page size. The PNGs land in build/pictures/ to be looked at; the test checks that the right-axis
// curve is drawn in its colour, or that a set the axis cannot show leaves the curve out.
#include "platform/qt/Playback.h"
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/reader/DataReader.h"
#include "plot/render/makemetafile.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "plot/window/core/PlotPreparation.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>

namespace {

// A low-pass filter's power gain beside its input impedance (positive, over two decades) and its
// phase (negative: no logarithmic or decibel axis can show it).
std::string filterTable() {
    std::string text = "frequency,gain,impedance,phase\n";
    for (int k = 0; k <= 30; ++k) {
        const double f = 10.0 * std::pow(10.0, k / 10.0);
        const double r = f / 1000.0;
        text += std::to_string(f) + "," + std::to_string(1.0 / (1.0 + r * r * r * r)) + "," +
                std::to_string(50.0 + f / 2.0) + "," + std::to_string(-std::atan(r) * 114.6) + "\n";
    }
    return text;
}

struct PictureCase {
    const char* name;
    const char* example; // a classic example, or null for the filter table
    int xlog;
    int ylog;
    bool rightCurveShown; // false: every right-axis set is left out with a note
};

constexpr PictureCase kCases[] = {
    {"clear-bode-log-x-db-y", "bode.dat", IDM_X_LOG, IDM_Y_DB, false},
    {"clear-bode-log-y", "bode.dat", IDM_X_LOG, IDM_Y_LOG, false},
    {"clear-voltage-log-y", "voltage.dat", IDM_X_LINEAR, IDM_Y_LOG, true},
    {"clear-voltage-db-y", "voltage.dat", IDM_X_LINEAR, IDM_Y_DB, true},
    {"clear-table-log-x-log-y", nullptr, IDM_X_LOG, IDM_Y_LOG, true},
    {"clear-table-log-x-db-y", nullptr, IDM_X_LOG, IDM_Y_DB, true},
};

// Pixels of the right-axis curve: red, the colour of the second set, and of the third.
int reddishPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qRed(line[x]) > 150 && qGreen(line[x]) < 100 && qBlue(line[x]) < 100) ++count;
    }
    return count;
}

} // namespace

class TestRightAxisPictures : public QObject {
    Q_OBJECT
  private slots:
    void drawsTheRightAxisOfItsOwn_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }

    void drawsTheRightAxisOfItsOwn() {
        QFETCH(int, index);
        const PictureCase& c = kCases[index];
        RecordingSink messages;
        auto state = std::make_unique<PlotState>();
        int nsets = 0;
        if (c.example) {
            static DataReader reader;
            const QByteArray path = QByteArray(ORBINAX_SOURCE_DIR "/examples/") + c.example;
            const ReadResult read = reader.readFile(*state, path.constData(), messages);
            QVERIFY(read.accepted);
            nsets = read.nsets;
        } else {
            TableOptions options;
            options.rightAxis = {"impedance", "phase"};
            TableReadResult read = readTable(filterTable(), options);
            QVERIFY(read.refusal.empty());
            state->table = makeTablePlot(std::move(read.table));
        }
        state->start_options.style = StyleChoice::Clear;
        PlotChoices choices;
        choices.xlog = c.xlog;
        choices.ylog = c.ylog;
        QVERIFY(preparePlot(*state, nsets, choices, messages));
        QCOMPARE(messages.messages, std::vector<RecordingSink::Message>());
        QCOMPARE(state->rt_axis, c.rightCurveShown ? 1 : 0);

        const Recording hmf = makemetafile(*state);
        QImage image(1000, 750, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QVERIFY(GpiPlayMetaFile(painter, hmf, viewingScale(1000, 500), viewingScale(750, 375), 750));
        painter.end();
        QCOMPARE(reddishPixels(image) > 200, c.rightCurveShown);

        QDir().mkpath(ORBINAX_BINARY_DIR "/pictures");
        QVERIFY(image.save(QStringLiteral(ORBINAX_BINARY_DIR "/pictures/%1.png").arg(c.name)));
    }
};

QTEST_MAIN(TestRightAxisPictures)
#include "test_right_axis_pictures.moc"
