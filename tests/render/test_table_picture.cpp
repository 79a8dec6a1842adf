// A table drawn through the renderer: its scale and labels in double precision, each set one curve
// drawn from its summary, in the attributes a classic set of the same place gets.
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/render/curves.h"
#include "plot/render/makemetafile.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "render_fixture.h"

#include <QtTest>

#include <cmath>
#include <set>
#include <string>

using namespace render_test;

namespace {

std::unique_ptr<PlotState> tableState(const std::string& text, TableOptions options = {}) {
    auto state = std::make_unique<PlotState>();
    TableReadResult read = readTable(text, options);
    state->table = makeTablePlot(std::move(read.table));
    return state;
}

// Unix time in milliseconds: 1.7e9 s and on, every 0.001 s.
std::string millisecondTable(int rows) {
    std::string text = "time,value\n";
    for (int k = 0; k < rows; ++k)
        text += "1700000000." + std::to_string(1000 + k).substr(1) + "," + std::to_string(k % 7) + "\n";
    return text;
}

std::vector<std::string> textsOf(const Recording& r) {
    std::vector<std::string> texts;
    for (const auto& op : opsOf<gpiop::CharStringAt>(r))
        texts.push_back(op.text);
    return texts;
}

} // namespace

class TestTablePicture : public QObject {
    Q_OBJECT

  private slots:
    void millisecondsStayApartInScaleAndLabels() {
        auto state = tableState(millisecondTable(1000));
        RecordingSink sink;
        autoscale(*state, sink);
        QVERIFY(sink.messages.empty());
        // Limits and step on whole multiples of a 1-2-5 step of the range, not of a float's 128 s.
        QCOMPARE(state->xgrid, 0.1);
        QCOMPARE(state->xmin, 1700000000.0);
        QCOMPARE(state->xmax, 1700000001.0);

        const Recording picture = makemetafile(*state);
        const auto series = opsOf<gpiop::Series>(picture);
        QCOMPARE(series.size(), size_t(1));
        // Every point in its own sixteenth of a unit: evenly spaced along X.
        const std::vector<PagePoint> line = series[0].source->line(50, 450, 400 * 16);
        QCOMPARE(line.size(), size_t(1000));
        for (size_t k = 1; k < line.size(); ++k)
            QVERIFY2(std::fabs((line[k].x - line[k - 1].x) - 0.4) < 1.0 / 16, qPrintable(QString::number(k)));

        // Labels tell the lines apart.
        const auto texts = textsOf(picture);
        for (const char* label : {"1700000000", "1700000000.2", "1700000000.4", "1700000001"})
            QVERIFY2(std::find(texts.begin(), texts.end(), label) != texts.end(), label);
    }

    // A table of date-times is on a time axis; one whose X, asked to be times, lies beyond the
    // calendar (milliseconds since 1970) gets a plain numbered X and the reason.
    void timeAxisOnlyOnTheCalendar_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("timeAxis");
        QTest::newRow("seconds") << QByteArray("t,v\n1766000000,1\n1766000060,2\n") << true;
        QTest::newRow("milliseconds") << QByteArray("t,v\n1766000000000,1\n1766000060000,2\n") << false;
        QTest::newRow("before the calendar") << QByteArray("t,v\n-1e12,1\n0,2\n") << false;
    }
    void timeAxisOnlyOnTheCalendar() {
        QFETCH(QByteArray, text);
        QFETCH(bool, timeAxis);
        auto state = tableState(text.toStdString());
        state->time_axis = true;
        RecordingSink sink;
        autoscale(*state, sink);
        QCOMPARE(state->time_axis, timeAxis);
        QCOMPARE(sink.messages.size(), std::size_t(timeAxis ? 0 : 1));
        // The picture is numbered either way.
        QVERIFY(!textsOf(makemetafile(*state)).empty());
    }

    // A table of one row, or whose only set never moves, is drawn across the middle of the frame
    // instead of refused as a classic file is: a tenth of the value either side (one unit at 0), a
    // tenth of a decade on a logarithmic axis, a second either side of a single date-time.
    void equalValuesAreOpenedAroundThem_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("ylog");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("one row") << QByteArray("t,v\n1766000000,5\n") << int(IDM_Y_LINEAR) << 1766000000.0
                                 << 5.0;
        QTest::newRow("a flat signal")
            << QByteArray("t,v\n1,0\n2,0\n3,0\n") << int(IDM_Y_LINEAR) << 2.0 << 0.0;
        QTest::newRow("one date-time")
            << QByteArray("t,v\n2026-12-16T20:41:07Z,5\n") << int(IDM_Y_LINEAR) << 1797453667.0 << 5.0;
        QTest::newRow("a flat signal on a log axis")
            << QByteArray("t,v\n1,20\n2,20\n") << int(IDM_Y_LOG) << 1.5 << 20.0;
    }
    void equalValuesAreOpenedAroundThem() {
        QFETCH(QByteArray, text);
        QFETCH(int, ylog);
        QFETCH(double, x);
        QFETCH(double, y);
        auto state = tableState(text.toStdString());
        state->ylog = ylog;
        RecordingSink sink;
        autoscale(*state, sink);
        QVERIFY2(sink.messages.empty(), sink.messages.empty() ? "" : sink.messages[0].text.c_str());
        QCOMPARE(state->return_value, 0);
        QCOMPARE(state->ylog, ylog);
        QVERIFY(state->xmin < x && x < state->xmax);
        if (state->isTimeAxis()) QVERIFY(state->xmax - state->xmin <= 10);
        QVERIFY(state->ymin < y && y < state->ymax); // data values on a logarithmic axis too
        const auto series = opsOf<gpiop::Series>(makemetafile(*state));
        QCOMPARE(series.size(), size_t(1));
        QVERIFY(!series[0].source->markers(50, 450, 10).empty());
    }

    void setsTakeTheAttributesOfTheirPlace() {
        TableOptions options;
        options.rightAxis = {"c"};
        auto state = tableState("x,a,b,c\n0,1,2,3\n1,2,3,4\n2,1,5,0\n", options);
        RecordingSink sink;
        autoscale(*state, sink);
        const auto series = opsOf<gpiop::Series>(makemetafile(*state));
        QCOMPARE(series.size(), size_t(3));
        for (int j = 0; j < 3; ++j) {
            QCOMPARE(series[j].attrs.color, curveColor(state->line_color, j));
            QCOMPARE(series[j].attrs.lineType, curveLineType(state->line_type, j));
            QCOMPARE(series[j].clip, (RECTL{50, 50, 450, 350}));
        }
        QVERIFY(!series[0].markers && !series[1].markers);
        QVERIFY(series[2].markers); // the right axis's set shows its markers
        QCOMPARE(series[2].attrs.marker, kRightAxisMarker);
        QCOMPARE(state->rt_axis, 1);
    }

    void classicFilesKeepSingleScale() {
        // The same values as a classic set are stored as floats.
        auto state = linearState();
        addSet(*state, {0.1f, 0.2f, 0.3f}, {1, 2, 3});
        RecordingSink sink;
        autoscale(*state, sink);
        QCOMPARE(state->xgrid, static_cast<double>(0.02f));
        QVERIFY(opsOf<gpiop::Series>(makemetafile(*state)).empty());
    }

    void gapsAndMissingValuesBreakTheLine() {
        auto state = tableState("x,y\n0,1\n1,NA\n2,3\n3,4\n");
        RecordingSink sink;
        autoscale(*state, sink);
        const auto series = opsOf<gpiop::Series>(makemetafile(*state));
        const std::vector<PagePoint> line = series.at(0).source->line(50, 450, 400);
        QVERIFY(std::any_of(line.begin(), line.end(), [](const PagePoint& p) { return std::isnan(p.x); }));
    }
};

QTEST_APPLESS_MAIN(TestTablePicture)
#include "test_table_picture.moc"
