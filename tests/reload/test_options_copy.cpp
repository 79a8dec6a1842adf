// The options a read on another thread takes with it: a fresh plot read with the copy is read and
// scaled exactly as with the plot in force itself, whatever the user set, refusals included.
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/render/autoscale.h"
#include "plot/window/reload/OptionsCopy.h"
#include "plot/window/reload/PlotReload.h"
#include "plot/window/reload/UserLimits.h"

#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace {

// Voltage on the left axis and current on the right.
const std::string kRun = "\"Time (s)\"\n\"Voltage\"\n\"Run 7\"\naxis_map x,l,r \"Current\"\n"
                         "0 1.5 0.1\n1 1.7 0.2\n2 1.6 0.3\n3 2.1 0.35\n***\n###\n";

DataSource keptRun() {
    return {.name = "-",
            .title = "(standard input)",
            .stream = true,
            .keptText = std::make_shared<const std::string>(kRun),
            .tableOptions = {}};
}

using Setting = std::function<void(PlotState&)>;

} // namespace

class TestOptionsCopy : public QObject {
    Q_OBJECT
  private slots:
    void readsAsThePlotInForce_data();
    void readsAsThePlotInForce();
};

void TestOptionsCopy::readsAsThePlotInForce_data() {
    QTest::addColumn<Setting>("setting");
    QTest::newRow("as first read") << Setting([](PlotState&) {});
    QTest::newRow("logarithmic X, decibel Y") << Setting([](PlotState& s) {
        s.xlog = IDM_X_LOG;
        s.x_offset = 1; // X from 0 is not positive
        s.ylog = IDM_Y_DB;
    });
    QTest::newRow("offsets on every axis") << Setting([](PlotState& s) {
        s.x_offset = 10;
        s.y_offset = -0.5f;
        s.y_offset1 = 2;
    });
    QTest::newRow("polar") << Setting([](PlotState& s) {
        s.ylog = IDM_POLAR_CW;
        s.x_full_polar = 4;
    });
    // The right axis is not scaled beside a logarithmic one: it keeps what the plot in force has.
    QTest::newRow("right axis kept beside a log axis") << Setting([](PlotState& s) {
        s.ylog = IDM_Y_LOG;
        s.ymin1 = -10;
        s.ygrid1 = 4;
        s.ymax1 = 7;
    });
    // The clear style scales it beside a logarithmic one, on its own logarithmic scale.
    QTest::newRow("right axis of its own beside a log axis") << Setting([](PlotState& s) {
        s.ylog = IDM_Y_LOG;
        s.style = PlotStyle::Clear;
    });
    QTest::newRow("log axis refused for values not positive") << Setting([](PlotState& s) {
        s.ylog = IDM_Y_LOG;
        s.y_offset = -3;
    });
}

void TestOptionsCopy::readsAsThePlotInForce() {
    QFETCH(Setting, setting);
    const auto defaults = std::make_unique<PlotState>();
    const std::unique_ptr<PlotState> inForce = std::move(readFreshPlot(keptRun(), *defaults).state);
    QVERIFY(inForce);
    setting(*inForce);
    RecordingSink scaling; // as the menu commands scale; a refusal there is the reload's too
    autoscale(*inForce, scaling);
    setting(*inForce); // what the user set stays set, as it does in the window

    const FreshPlot expected = readFreshPlot(keptRun(), *inForce);
    const FreshPlot copied = readFreshPlot(keptRun(), *optionsCopyOf(*inForce));
    QCOMPARE(bool(copied.state), bool(expected.state));
    QCOMPARE(copied.refusal.has_value(), expected.refusal.has_value());
    if (expected.refusal) {
        QCOMPARE(copied.refusal->title, expected.refusal->title);
        QCOMPARE(copied.refusal->text, expected.refusal->text);
        return;
    }
    QVERIFY(ScaleLimits::of(*copied.state) == ScaleLimits::of(*expected.state));
    QCOMPARE(expected.state->style, inForce->style); // scaled in the style in force
    QCOMPARE(copied.state->ymax1, expected.state->ymax1);
    QCOMPARE(copied.state->rt_axis, expected.state->rt_axis);
    QCOMPARE(copied.state->yscale1, expected.state->yscale1);
    QCOMPARE(copied.state->n_y1_grid, expected.state->n_y1_grid);
    QCOMPARE(copied.state->x_offset, expected.state->x_offset);
    QCOMPARE(copied.state->y_offset1, expected.state->y_offset1);
}

QTEST_APPLESS_MAIN(TestOptionsCopy)
#include "test_options_copy.moc"
