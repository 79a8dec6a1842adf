// The start of a plot stage: defaults set at every start, the scaling failure, and the batch
// outputs that need no window.
#include "WindowFakes.h"

#include "platform/win/WinServices.h"
#include "plot/render/makemetafile.h"
#include "plot/window/core/PlotStart.h"

#include <QTest>

#include <cstdlib>

namespace {

// Stands in for the batch outputs and keeps a log of the requests in order, "copy" for the
// clipboard and "save:" with the path for a file, so a single vector comparison checks which
// outputs ran, with what name and in which order. The two flags are the answers and must be set
// before the start.
class FakeBatchOutputs final : public BatchOutputs {
  public:
    std::vector<std::string> calls;
    bool saveSucceeds = true;
    bool clipboard = true;
    bool hasClipboard() const override { return clipboard; }
    bool CopyMetafile(const Recording&) override {
        calls.push_back("copy");
        return true;
    }
    // The request is logged before its outcome is decided, so a failed save still shows in the
    // log. The error text is filled in only on failure.
    bool saveMetafile(const Recording&, const std::string& path, std::string& error) override {
        calls.push_back("save:" + path);
        if (!saveSucceeds) error = "Cannot write \"" + path + "\": Permission denied";
        return saveSucceeds;
    }
};

// Hands the state its own set count and labels back as arguments, for the tests that look at
// something other than how these arguments are taken over.
PlotStartResult start(PlotState& state, BatchOutputs& outputs, MessageSink& messages) {
    return startPlot(state, state.nsets, state.label[0], state.label[1], state.label[2], outputs, messages);
}

} // namespace

class TestPlotStart : public QObject {
    Q_OBJECT
  private slots:
    void everyStartSetsItsDefaults();
    void unscalableDataAsksForAnotherFile();
    void batchOutputs();
    void failedBatchSaveIsNoSuccess();
    void batchTimeAxisIsTheLinearAxisAsked();
    void interpolationCarriesOverUnlessChosen();
};

// Spoils the fields that an earlier plot may have changed, then checks that the start puts each of
// them back. A field added to the defaults needs both a spoiled value here and a comparison below,
// or a missing reset goes unnoticed.
void TestPlotStart::everyStartSetsItsDefaults() {
    auto state = smallPlot();
    state->xlog = IDM_X_LOG;
    state->markers_on = IDM_MARKERS_ON;
    state->line_vis = IDM_LINE_NONE;
    state->labl_cnvt = IDM_LABEL_SCI;
    state->return_value = 1;
    state->ptlBoxStart[3] = POINTL{100, 100};
    state->ptlBoxEnd[3] = POINTL{200, 150};
    state->charbox[3] = SIZEF{1, 1};
    // The count is kept aside and cleared in the state, so the comparison after the start proves
    // that it came from the argument and not from what the state still held.
    const int nset = state->nsets;
    state->nsets = 0;
    FakeBatchOutputs outputs;
    RecordingSink messages;

    const PlotStartResult started =
        startPlot(*state, nset, state->label[0], state->label[1], state->label[2], outputs, messages);
    QCOMPARE(started.outcome, PlotStart::OpenWindow);
    const Recording& hmf = started.hmf;
    QCOMPARE(state->nsets, nset);
    QCOMPARE(state->xlabel, static_cast<const char*>(state->label[0]));
    QCOMPARE(state->plot_title, static_cast<const char*>(state->label[2]));
    QCOMPARE(state->xlog, int(IDM_X_LINEAR));
    QCOMPARE(state->ylog, int(IDM_Y_LINEAR));
    QCOMPARE(state->markers_on, int(IDM_MARKERS_OFF));
    QCOMPARE(state->line_vis, int(IDM_LINE_RESTORE));
    QCOMPARE(state->labl_cnvt, int(IDM_LABEL_AUTO));
    QCOMPARE(state->return_value, 0);
    // Box 3 back at its default point: (5, 5 + ((2 * 3 * 614400) >> 16)) = (5, 61).
    QCOMPARE(state->ptlBoxStart[3], (POINTL{5, 61}));
    QCOMPARE(state->ptlBoxEnd[3], (POINTL{5, 61}));
    // The height is the 614400 of the box offset above: 6 * 614400 / 65536 is 56.25, cut to 56,
    // and 5 more give 61.
    QCOMPARE(state->charbox[3], (SIZEF{819200, 614400}));
    QVERIFY(!hmf.ops.empty());
    // Equal to a recording made now from the same state, so the start recorded after setting its
    // defaults and not from the spoiled values.
    QVERIFY(hmf == makemetafile(*state));
    QVERIFY(outputs.calls.empty());
}

void TestPlotStart::unscalableDataAsksForAnotherFile() {
    auto state = smallPlot();
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 4; ++i)
            state->dat[s].x[i] = 2.0f; // X range of zero
    // This code and a file name would lead to a save in a run that scales. The empty log below
    // therefore shows that the scaling failure ends the start before any output.
    state->op_code = 110000;
    state->output_name = "never.svg";
    RecordingSink messages;
    FakeBatchOutputs outputs;
    const PlotStartResult result = start(*state, outputs, messages);
    QCOMPARE(result.outcome, PlotStart::Rejected);
    QCOMPARE(state->return_value, 1);
    QVERIFY(outputs.calls.empty());
    QCOMPARE(messages.messages,
             (std::vector<RecordingSink::Message>{
                 {"ORBINAX/2 Error", "Cannot Autoscale. max & min values identical.Select another data file",
                  0}}));
}

// Each row is one whole start. The sign of the code is a device of the table alone: -111000 runs
// as code 111000 with the clipboard missing, so no "copy" is logged, "save:a.svg" still is, and
// the result is BatchFailed.
void TestPlotStart::batchOutputs() {
    struct Row {
        const char* name;
        int code;
        const char* output;
        PlotStart result;
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        // Without a display there is no clipboard: the files are still written, the run fails.
        {"headless 101000 fails", -101000, "", PlotStart::BatchFailed, {}},
        {"headless 111000 writes, then fails", -111000, "a.svg", PlotStart::BatchFailed, {"save:a.svg"}},
        {"headless 103000 fails before the window", -103000, "", PlotStart::BatchFailed, {}},
        {"headless 113000 writes, then fails", -113000, "a.svg", PlotStart::BatchFailed, {"save:a.svg"}},
        {"headless 110000 needs no clipboard", -110000, "a.svg", PlotStart::BatchDone, {"save:a.svg"}},
        {"headless 130000 needs no clipboard", -130000, "b.bmp", PlotStart::OpenWindow, {}},
        {"110000 writes the metafile", 110000, "out.svg", PlotStart::BatchDone, {"save:out.svg"}},
        {"110000 without a name writes nothing", 110000, "", PlotStart::BatchDone, {}},
        {"101000 copies to the clipboard", 101000, "", PlotStart::BatchDone, {"copy"}},
        {"111000 copies, then writes", 111000, "a.pdf", PlotStart::BatchDone, {"copy", "save:a.pdf"}},
        {"10000 is not batch: nothing written", 10000, "out.svg", PlotStart::OpenWindow, {}},
        {"1000 is not batch: the paint copies", 1000, "", PlotStart::OpenWindow, {}},
        {"103000 needs the window for its bitmap", 103000, "", PlotStart::OpenWindow, {}},
        {"130000 needs the window for its bitmap", 130000, "b.bmp", PlotStart::OpenWindow, {}},
        {"100000 batch without outputs", 100000, "", PlotStart::BatchDone, {}},
    };
    for (const Row& row : rows) {
        // A new state and a new log for each row, so that neither defaults nor requests of one row
        // reach the next.
        auto state = smallPlot();
        state->op_code = std::abs(row.code); // a negative code in the table: no display
        state->output_name = row.output;
        FakeBatchOutputs outputs;
        outputs.clipboard = row.code > 0;
        RecordingSink messages;
        const PlotStartResult started = start(*state, outputs, messages);
        // The row's name goes into the failure message, since the line number is the same for all
        // rows.
        QVERIFY2(started.outcome == row.result, row.name);
        QVERIFY2(outputs.calls == row.calls, row.name);
        QVERIFY2(started.hmf == makemetafile(*state), row.name); // a usable recording after a save too
    }
}

// The fake refuses the save, so the path is never opened. The row with the same code in
// batchOutputs ends in BatchDone, which leaves the refused save as the cause of the different
// result.
void TestPlotStart::failedBatchSaveIsNoSuccess() {
    auto state = smallPlot();
    state->op_code = 110000;
    state->output_name = "/nonexistent/out.svg";
    FakeBatchOutputs outputs;
    outputs.saveSucceeds = false;
    RecordingSink messages;
    QCOMPARE(start(*state, outputs, messages).outcome, PlotStart::BatchFailed);
}

// A time axis is a linear X shown as date-times: a batch run that asks for it gets its picture.
void TestPlotStart::batchTimeAxisIsTheLinearAxisAsked() {
    auto state = smallPlot();
    state->op_code = 110000;
    state->output_name = "a.svg";
    // The wish is set in the start options and not on the state's axis, as the start resets the
    // axis fields. isTimeAxis() afterwards shows that the wish outlived that reset.
    state->start_options.timeAxis = true;
    FakeBatchOutputs outputs;
    RecordingSink messages;
    QCOMPARE(start(*state, outputs, messages).outcome, PlotStart::BatchDone);
    QVERIFY(state->isTimeAxis());
}

void TestPlotStart::interpolationCarriesOverUnlessChosen() {
    auto state = smallPlot();
    FakeBatchOutputs outputs;
    RecordingSink messages;
    const struct {
        int code;
        int interpolation;
    } starts[] = {{200, IDM_INTERP_SPLINE},
                  {300, IDM_INTERP_SPLINE},
                  {900, IDM_INTERP_SPLINE},
                  {100, IDM_INTERP_SMOOTH},
                  {0, IDM_INTERP_LINE}};
    // One state goes through all the starts, so the order of the table matters: 200 gives the
    // spline, 300 and 900 still find it, 100 replaces it by the smoothed line and 0 by the
    // straight one.
    for (const auto& next : starts) {
        state->op_code = next.code;
        start(*state, outputs, messages);
        QCOMPARE(state->interpolation, next.interpolation);
    }
}

// Runs without an application object, so no test here may create a widget.
QTEST_APPLESS_MAIN(TestPlotStart)
#include "test_plot_start.moc"
