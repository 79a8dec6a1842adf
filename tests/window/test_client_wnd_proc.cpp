// The window procedure without a window: every menu command's state change and its rescale,
// re-record and repaint steps, the paint sequence with its scale, playback message and pending
// outputs, and the size handling.
#include "WindowFakes.h"

#include "platform/win/WinServices.h"
#include "plot/render/legend.h"
#include "plot/render/makemetafile.h"
#include "plot/window/core/MenuTable.h"

#include <QTest>

#include <cstring>
#include <functional>
#include <map>

namespace {

// Drives ClientWndProc without a window: a test sends it commands, sizes and paints, then reads
// the plot state, the calls noted by the fake host and the playbacks noted by the fake surface. A
// command changes the state and may then rescale the axes, record the picture anew and invalidate
// the window. A paint plays the existing recording scaled to the client size, so a size has to be
// set before the scale means anything. Each test builds its own fixture, so no state or view
// history passes from one test to the next.
struct Fixture {
    std::unique_ptr<PlotState> state = smallPlot();
    FakeHost host;
    RecordingSink scaling; // what the commands' scaling says
    // Members are built in the order they are declared, so state, host and scaling have to stand
    // above proc, which is built from them. The recording made here does not count:
    // recording_count is still 0 until a command records again.
    ClientWndProc proc{*state, host, makemetafile(*state), scaling};
};

// Records the message boxes a paint shows directly, for one test.
struct MessageRecorder {
    std::vector<std::pair<std::string, std::string>> boxes; // title, text
    MessageBoxHandler old;
    MessageRecorder() {
        // The handler receives the text before the title, while boxes stores the title first. It
        // captures this, so it must not stay installed after the recorder is gone.
        old = setMessageBoxHandler([this](std::string_view text, std::string_view title, unsigned long) {
            boxes.emplace_back(std::string(title), std::string(text));
        });
    }
    // A failed QCOMPARE returns from the test early, and the destructor still runs then and puts
    // the previous handler back.
    ~MessageRecorder() { setMessageBoxHandler(old); }
};

// The commands of the window's menu by id, with their texts.
std::map<int, std::string> menuCommands() {
    std::map<int, std::string> commands;
    // A lambda cannot name itself, so it is held in a std::function captured by reference, through
    // which it calls itself for nested submenus. Submenu titles are descended into but not
    // collected, even where they have an id.
    std::function<void(const std::vector<MenuItem>&)> collect = [&](const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            if (item.isSubmenu())
                collect(item.items);
            else if (!item.isSeparator())
                commands[item.id] = item.text;
        }
    };
    collect(plotMenu());
    return commands;
}

constexpr float kUnscaled = 12345.0f; // an X grid step no scaling chooses for the fixture's data

} // namespace

class TestClientWndProc : public QObject {
    Q_OBJECT
  private slots:
    void commandTable();
    void commandsOutsideTheTableDoNothing();
    void markersOffKeepsMarkersOnlyLines();
    void modifyWithoutNewLimitsIsNoStepOfTheViews();
    void polarAndAxisCommands();
    void exitAndAnotherFileSetTheResult();
    void logAxisRefusedForNegativeData();
    void timeAxisRefusedBeyondTheCalendar_data();
    void timeAxisRefusedBeyondTheCalendar();
    void sizeInvalidatesWithoutRecording();
    void clearStyleRecordsForEachSize();
    void styleScalesTheRightAxisBesideALogAxis();
    void paintScalesToTheClient_data();
    void paintScalesToTheClient();
    void failedPlaybackIsReportedOnEveryPaint();
    void pendingOutputsLeaveWithThePaint();
    void bitmapFileRequestLeavesWithThePaint();
    void legendClickHidesAndShowsItsSet();
    void legendClickElsewhereDoesNothing();
    void showAllSetsAndHomeShowEverySet();
    void legendCommandTurnsOverWhatIsShown();
};

namespace {

POINTL centreOfEntry(const PlotState& state, std::size_t entry) {
    const RECTL area = legendLayout(state).entries.at(entry).area;
    return {(area.xLeft + area.xRight) / 2, (area.yBottom + area.yTop) / 2};
}

} // namespace

// Every row of the command table: its own effect, then rescale, re-record and repaint.
void TestClientWndProc::commandTable() {
    struct Row {
        int id;
        int PlotState::*field; // the option the command sets, or nullptr
        int value;
        int PlotState::*field2; // a second option, or nullptr
        int value2;
        std::uint32_t PlotState::*flag; // an output request the command sets, or nullptr
        bool rescale, rerecord, repaint;
        const char* call;          // the host call it makes, or nullptr
        bool movesTheView = false; // writes the zoomed limits and grid steps, without a rescale
    };
    using S = PlotState;
    // Expected values from the window procedure's command table.
    const Row rows[] = {
        {IDM_ABOUT, nullptr, 0, nullptr, 0, nullptr, false, false, false, "about:ORBINAX/2  for OS/2  v1.2"},
        {IDM_COPY_META, nullptr, 0, nullptr, 0, nullptr, false, false, false, "CopyMetafile"},
        {IDM_COPY_BITMAP, nullptr, 0, nullptr, 0, &S::Copy_Bitmap, false, false, true, nullptr},
        {IDM_ANNOTATE, nullptr, 0, nullptr, 0, nullptr, false, true, true, "annotate"},
        {IDM_LABEL_AUTO, &S::labl_cnvt, 210, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_LABEL_SCI, &S::labl_cnvt, 211, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_LABEL_FIXED, &S::labl_cnvt, 212, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_LABEL_NONE, &S::labl_cnvt, 213, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_INTERP_LINE, &S::interpolation, 301, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_INTERP_SMOOTH, &S::interpolation, 302, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_INTERP_SPLINE, &S::interpolation, 303, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_MARKERS_ON, &S::markers_on, 304, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_MARKERS_OFF, &S::markers_on, 305, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_FILE_ANOTHER, nullptr, 0, nullptr, 0, nullptr, false, false, false, "selectAnotherFile"},
        {IDM_EXIT, &S::return_value, 0, nullptr, 0, nullptr, false, false, false, "quit"},
        {IDM_SAVE_DATA, nullptr, 0, nullptr, 0, nullptr, false, false, false, "saveData"},
        {IDM_SAVE_META, nullptr, 0, nullptr, 0, nullptr, false, false, false, "saveMetafileAs"},
        {IDM_SAVE_BITMAP, nullptr, 0, nullptr, 0, &S::Save_Bitmap, false, false, true, nullptr},
        {IDM_SAVE_TRANSPOSED, nullptr, 0, nullptr, 0, nullptr, false, false, false, "saveTransposed"},
        {IDM_LINE_SOLID, &S::line_type, 501, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_LINE_AUTO, &S::line_type, 502, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_COLOR_AUTO, &S::line_color, 601, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_COLOR_BLACK, &S::line_color, 603, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_LINE_NONE, &S::line_vis, 604, &S::markers_on, 304, nullptr, false, true, true, nullptr},
        {IDM_LINE_RESTORE, &S::line_vis, 605, &S::markers_on, 305, nullptr, false, true, true, nullptr},
        {IDM_WIDTH_THICK, &S::line_width, 701, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_WIDTH_THIN, &S::line_width, 702, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_X_LINEAR, &S::xlog, 801, nullptr, 0, nullptr, true, true, true, nullptr},
        {IDM_X_LOG, &S::xlog, 802, nullptr, 0, nullptr, true, true, true, nullptr},
        {IDM_X_DB, &S::xlog, 805, nullptr, 0, nullptr, true, true, true, nullptr},
        {IDM_Y_LINEAR, &S::ylog, 803, nullptr, 0, nullptr, true, true, true, nullptr},
        {IDM_Y_LOG, &S::ylog, 804, nullptr, 0, nullptr, true, true, true, nullptr},
        {IDM_Y_DB, &S::ylog, 806, nullptr, 0, nullptr, true, true, true, nullptr},
        {IDM_POLAR_CCW, &S::ylog, 810, &S::xlog, 801, nullptr, true, true, true, nullptr},
        {IDM_POLAR_CW, &S::ylog, 811, &S::xlog, 801, nullptr, true, true, true, nullptr},
        {IDM_MODIFY, nullptr, 0, nullptr, 0, nullptr, false, true, true, "modify"},
        {IDM_HELP, nullptr, 0, nullptr, 0, nullptr, false, false, false, "help"},
        {IDM_RELOAD, nullptr, 0, nullptr, 0, nullptr, false, false, false, "reload"},
        {IDM_RELOAD_ON_CHANGE, nullptr, 0, nullptr, 0, nullptr, false, false, false, "reloadOnChange"},
        {IDM_ZOOM_IN, nullptr, 0, nullptr, 0, nullptr, false, true, true, nullptr, true},
        {IDM_ZOOM_OUT, nullptr, 0, nullptr, 0, nullptr, false, true, true, nullptr, true},
        {IDM_VIEW_BACK, nullptr, 0, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_VIEW_FORWARD, nullptr, 0, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_VIEW_HOME, nullptr, 0, nullptr, 0, nullptr, true, true, true, nullptr},
        {IDM_FIT_Y, nullptr, 0, nullptr, 0, nullptr, false, true, true, nullptr, true},
        // From the decibel X every row starts on, a time axis scales the linear one.
        {IDM_TIME_AXIS, &S::xlog, 801, nullptr, 0, nullptr, false, true, true, nullptr, true},
        {IDM_LEGEND, nullptr, 0, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_SHOW_ALL_SETS, nullptr, 0, nullptr, 0, nullptr, false, true, true, nullptr},
        {IDM_CLEAR_STYLE, nullptr, 0, nullptr, 0, nullptr, false, true, true, nullptr},
    };
    // Each row is named after its menu text; every command of the menu has a row.
    const std::map<int, std::string> menu = menuCommands();
    QCOMPARE(std::size(rows), menu.size());
    for (const Row& row : rows) {
        Fixture f;
        const auto command = menu.find(row.id);
        QVERIFY2(command != menu.end(), qPrintable(QString::number(row.id)));
        const QByteArray name = command->second.c_str();
        f.state->xgrid = kUnscaled;
        f.state->return_value = 7;
        // Options start away from every value: a command must set its value even when in force.
        f.state->labl_cnvt = f.state->interpolation = f.state->markers_on = f.state->line_type = 0;
        f.state->line_color = f.state->line_vis = f.state->line_width = 0;
        f.state->xlog = IDM_X_DB;
        const Recording before = f.proc.hmf;

        f.proc.onCommand(row.id);

        if (row.field) QVERIFY2((*f.state).*row.field == row.value, name);
        if (row.field2) QVERIFY2((*f.state).*row.field2 == row.value2, name);
        if (row.flag) QVERIFY2((*f.state).*row.flag == 1u, name);
        QVERIFY2((f.state->xgrid != kUnscaled) == (row.rescale || row.movesTheView), name);
        QVERIFY2((f.proc.recording_count == 1) == row.rerecord, name);
        QVERIFY2((f.host.invalidations == 1) == row.repaint, name);
        QVERIFY2(row.repaint || f.host.invalidations == 0, name);
        const std::vector<std::string> expectedCalls =
            row.call ? std::vector<std::string>{row.call} : std::vector<std::string>{};
        QVERIFY2(f.host.calls == expectedCalls, name);
        QCOMPARE(commandSteps(row.id), (CommandSteps{row.rescale, row.rerecord, row.repaint}));
        if (!row.rerecord) QVERIFY2(f.proc.hmf == before, name);
    }
}

void TestClientWndProc::commandsOutsideTheTableDoNothing() {
    // Submenu titles and ids no item carries.
    for (int id : {0, int(IDM_EDIT), int(IDM_INTERP), int(IDM_FILE), int(IDM_LINE), 999, -1, 65535}) {
        Fixture f;
        f.state->xgrid = kUnscaled;
        f.proc.onCommand(id);
        QCOMPARE(f.proc.recording_count, 0L);
        QCOMPARE(f.host.invalidations, 0);
        QVERIFY(f.host.calls.empty());
        QCOMPARE(f.state->xgrid, kUnscaled);
        // A default CommandSteps stands for no rescale, no new recording and no repaint.
        QCOMPARE(commandSteps(id), CommandSteps{});
    }
}

void TestClientWndProc::modifyWithoutNewLimitsIsNoStepOfTheViews() {
    Fixture f;
    f.proc.onCommand(IDM_ZOOM_IN);
    f.proc.onCommand(IDM_MODIFY); // the fake dialog changes nothing
    QCOMPARE(f.host.calls, std::vector<std::string>{"modify"});
    f.proc.onCommand(IDM_VIEW_BACK);
    // Zooming in made one step, so a single Back leaves the zoom. Had Modify added a step for its
    // unchanged limits, Back would have landed on the zoomed view and isZoomed() would still be
    // true.
    QVERIFY(!f.proc.view.isZoomed());
}

void TestClientWndProc::markersOffKeepsMarkersOnlyLines() {
    Fixture f;
    f.proc.onCommand(IDM_LINE_NONE);
    f.proc.onCommand(IDM_MARKERS_OFF);
    // IDM_LINE_NONE set line_vis to 604 and switched the markers on (304). IDM_MARKERS_OFF then
    // writes markers_on alone, so line_vis stays at 604 until IDM_LINE_RESTORE.
    QCOMPARE(f.state->line_vis, int(IDM_LINE_NONE));
    QCOMPARE(f.state->markers_on, int(IDM_MARKERS_OFF));
    f.proc.onCommand(IDM_LINE_RESTORE);
    QCOMPARE(f.state->line_vis, int(IDM_LINE_RESTORE));
    QCOMPARE(f.state->markers_on, int(IDM_MARKERS_OFF));
}

void TestClientWndProc::polarAndAxisCommands() {
    Fixture f;
    // X is made logarithmic first, so that the linear X found after the polar command is that
    // command's doing.
    f.proc.onCommand(IDM_X_LOG);
    f.proc.onCommand(IDM_POLAR_CW);
    QCOMPARE(f.state->xlog, int(IDM_X_LINEAR));
    // The polar form is kept in ylog, in the same field as the linear, log and dB kinds of Y. That
    // is why an X command leaves it in force and a Y command replaces it.
    QCOMPARE(f.state->ylog, int(IDM_POLAR_CW));
    f.proc.onCommand(IDM_X_DB); // an X axis command keeps the polar form
    QCOMPARE(f.state->xlog, int(IDM_X_DB));
    QCOMPARE(f.state->ylog, int(IDM_POLAR_CW));
    f.proc.onCommand(IDM_Y_LOG); // a Y axis command leaves it
    QCOMPARE(f.state->ylog, int(IDM_Y_LOG));

    // The new recording shows the new axis kind: different from the linear one.
    Fixture linear;
    QVERIFY(!(f.proc.hmf == linear.proc.hmf));
}

void TestClientWndProc::exitAndAnotherFileSetTheResult() {
    Fixture f;
    f.state->return_value = 1; // as a scaling failure leaves it
    f.proc.onCommand(IDM_EXIT);
    QCOMPARE(f.state->return_value, 0);
    // Another file ends the window only once the host has one read and accepted.
    f.proc.onCommand(IDM_FILE_ANOTHER);
    QCOMPARE(f.state->return_value, 0);
    QCOMPARE(f.host.calls, (std::vector<std::string>{"quit", "selectAnotherFile"}));
}

void TestClientWndProc::logAxisRefusedForNegativeData() {
    Fixture f;
    f.state->dat[0].y[0] = -5.0f;
    RecordingSink quiet;
    // Scales again now that the data has a negative value. The separate sink keeps whatever this
    // call says out of f.scaling, where exactly one message is expected later.
    autoscale(*f.state, quiet);
    f.proc.onCommand(IDM_Y_LOG);
    // The command first asks for a log axis, and the refusal puts ylog back to linear, so the
    // state never stays on a kind the data cannot be drawn with.
    QCOMPARE(f.state->ylog, int(IDM_Y_LINEAR));
    QCOMPARE(f.scaling.messages.size(), size_t(1));
    QCOMPARE(f.scaling.messages[0].text, std::string("Cannot Plot Log/dB Scale. Negative or zero Y value"));
    // A refusal does not cut the command short: the picture is still recorded once and the window
    // invalidated once.
    QCOMPARE(f.proc.recording_count, 1L);
    QCOMPARE(f.host.invalidations, 1);
}

// X in milliseconds since 1970 lies beyond the calendar: Time Axis says so and stays off, from a
// linear X (whose scale stays) as from a logarithmic one (which is scaled anew).
void TestClientWndProc::timeAxisRefusedBeyondTheCalendar_data() {
    QTest::addColumn<float>("firstX");
    QTest::addColumn<int>("xlog");
    QTest::addColumn<bool>("timeAxis");
    QTest::newRow("seconds") << 1.7e9f << int(IDM_X_LINEAR) << true;
    QTest::newRow("milliseconds") << 1.7e12f << int(IDM_X_LINEAR) << false;
    QTest::newRow("milliseconds on a log X") << 1.7e12f << int(IDM_X_LOG) << false;
}
void TestClientWndProc::timeAxisRefusedBeyondTheCalendar() {
    QFETCH(float, firstX);
    QFETCH(int, xlog);
    QFETCH(bool, timeAxis);
    Fixture f;
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 4; ++i)
            f.state->dat[s].x[i] = firstX + float(i) * firstX / 1000;
    f.state->xlog = xlog;
    RecordingSink quiet;
    autoscale(*f.state, quiet);
    f.proc.onCommand(IDM_TIME_AXIS);
    QCOMPARE(f.state->time_axis, timeAxis);
    QCOMPARE(f.state->xlog, int(IDM_X_LINEAR));
    QCOMPARE(f.scaling.messages.size(), size_t(timeAxis ? 0 : 1));
    if (!timeAxis)
        QCOMPARE(
            f.scaling.messages[0].text,
            std::string("Cannot Plot Time Axis. X values beyond the calendar (milliseconds, not seconds?)"));
}

void TestClientWndProc::sizeInvalidatesWithoutRecording() {
    Fixture f;
    // RECTL lists left, bottom, right and top, so the last two numbers are the client's width and
    // height when the origin is 0, 0.
    f.proc.onSize(RECTL{0, 0, 492, 375});
    QCOMPARE(f.proc.cx, 492L);
    QCOMPARE(f.proc.cy, 375L);
    QCOMPARE(f.host.invalidations, 1);
    FakeSurface surface;
    f.proc.onPaint(surface);
    f.proc.onSize(RECTL{0, 0, 1000, 200});
    f.proc.onPaint(surface);
    // Two paints at two sizes share one recording, because the size goes into the playback scale
    // and not into the recording.
    QCOMPARE(f.proc.recording_count, 0L);
    QCOMPARE(surface.plays, 2);
}

// The clear style's texts are sized for the client, so a new size records anew; the menu item
// toggles the style, and a file gets a recording made for the page.
void TestClientWndProc::clearStyleRecordsForEachSize() {
    Fixture f;
    f.proc.devicePixelRatio = 2;
    f.proc.onSize(RECTL{0, 0, 1000, 200});
    QCOMPARE(f.proc.recording_count, 0L);
    f.proc.onCommand(IDM_CLEAR_STYLE);
    QCOMPARE(f.state->style, PlotStyle::Clear);
    QCOMPARE(f.proc.recording_count, 1L);
    QCOMPARE(f.proc.hmf, makemetafile(*f.state, targetGeometry(1000, 200, 2)));
    f.proc.onSize(RECTL{0, 0, 300, 600});
    QCOMPARE(f.proc.recording_count, 2L);
    QCOMPARE(f.proc.hmf, makemetafile(*f.state, targetGeometry(300, 600, 2)));
    f.proc.onSize(RECTL{0, 0, 300, 600}); // the same size: nothing to record
    QCOMPARE(f.proc.recording_count, 2L);
    QCOMPARE(f.proc.fileRecording(), makemetafile(*f.state));
    QVERIFY(!(f.proc.fileRecording() == f.proc.hmf));

    f.proc.onCommand(IDM_CLEAR_STYLE);
    QCOMPARE(f.state->style, PlotStyle::Classic);
    f.proc.onSize(RECTL{0, 0, 500, 375});
    QCOMPARE(f.proc.recording_count, 3L);
    QCOMPARE(f.proc.fileRecording(), f.proc.hmf);
}

// Beside a logarithmic left axis the right axis has a scale of its own only in the clear style, so
// the style's menu item scales it anew, each way.
void TestClientWndProc::styleScalesTheRightAxisBesideALogAxis() {
    Fixture f;
    f.state->dat[1].y_axis_no = 1; // 3, 6, 9, 12
    f.proc.onCommand(IDM_Y_LOG);
    QCOMPARE(f.state->rt_axis, 0);
    f.proc.onCommand(IDM_CLEAR_STYLE);
    QCOMPARE(f.state->rt_axis, 1);
    QCOMPARE(f.state->ymin1, 2.0); // 3 down the 1-2-5 series
    QCOMPARE(f.state->ymax1, 12.0);
    f.proc.onCommand(IDM_CLEAR_STYLE);
    QCOMPARE(f.state->rt_axis, 0);
}

void TestClientWndProc::paintScalesToTheClient_data() {
    QTest::addColumn<int>("cx");
    QTest::addColumn<int>("cy");
    // QTest stops on a value whose type differs from its column's, so the rows write these numbers
    // with an L.
    QTest::addColumn<long>("transformX");
    QTest::addColumn<long>("transformY");
    // (cx * 65536) / 500 and (cy * 65536) / 375, truncated.
    QTest::newRow("page size") << 500 << 375 << 65536L << 65536L;
    // 492 * 65536 is 32243712, and a 500th of that is 64487.42, cut to 64487. 65536 stands for a
    // scale of 1, so this is about 0.984.
    QTest::newRow("492 wide") << 492 << 375 << 64487L << 65536L;
    // The two directions scale on their own, here 2 and about 0.53, without keeping the page's
    // proportions. 200 * 65536 / 375 is 34952.53, which rounding to nearest would have made 34953.
    QTest::newRow("stretched") << 1000 << 200 << 131072L << 34952L;
    // The client size is the number being divided, so a size of zero gives a scale of zero and no
    // division by zero. The paint still fills once.
    QTest::newRow("minimised") << 0 << 0 << 0L << 0L;
}

void TestClientWndProc::paintScalesToTheClient() {
    QFETCH(int, cx);
    QFETCH(int, cy);
    QFETCH(long, transformX);
    QFETCH(long, transformY);
    Fixture f;
    f.proc.onSize(RECTL{0, 0, cx, cy});
    FakeSurface surface;
    f.proc.onPaint(surface);
    QCOMPARE(f.proc.transform_x, transformX);
    QCOMPARE(f.proc.transform_y, transformY);
    // The first pair of checks reads the scale the procedure keeps, this pair the scale that
    // reached the playback.
    QCOMPARE(surface.transform_x, transformX);
    QCOMPARE(surface.transform_y, transformY);
    QCOMPARE(surface.fills.size(), size_t(1));
    QCOMPARE(surface.fills[0].xRight, cx);
    QCOMPARE(surface.fills[0].yTop, cy);
}

void TestClientWndProc::failedPlaybackIsReportedOnEveryPaint() {
    Fixture f;
    f.proc.onSize(RECTL{0, 0, 500, 375});
    MessageRecorder messages;
    FakeSurface surface;
    surface.result = 0;
    // The low 16 bits are the code, shown in hexadecimal as 1234, and the high 16 bits are the
    // severity, 4.
    surface.error = 0x00041234;
    f.proc.onPaint(surface);
    f.proc.onPaint(surface);
    // The failure is not remembered between paints, so two failed paints give two boxes.
    QCOMPARE(messages.boxes.size(), size_t(2));
    QCOMPARE(messages.boxes[0].first, std::string("ORBINAX/2"));
    QCOMPARE(messages.boxes[0].second, std::string("Error playing Metafile.Code=1234 Severity=4 return=0"));

    surface.result = 1;
    surface.error = 0;
    f.proc.onPaint(surface);
    // Still the two boxes from before: a playback that returns 1 shows none. The text in errormsg
    // is written afresh all the same, with the new code and return value.
    QCOMPARE(messages.boxes.size(), size_t(2));
    QCOMPARE(f.proc.errormsg, std::string("Error playing Metafile.Code=0 Severity=0 return=1"));
}

void TestClientWndProc::pendingOutputsLeaveWithThePaint() {
    Fixture f;
    f.proc.onSize(RECTL{0, 0, 500, 375});
    f.state->Copy_Meta = 1;
    f.state->Copy_Bitmap = 1;
    FakeSurface surface;
    // The paint takes the requests out of the state and returns them, in the order metafile copy,
    // bitmap copy, bitmap file. Clearing the flags as they are taken means that a later paint does
    // not ask for the same output again.
    QCOMPARE(f.proc.onPaint(surface), (PaintOutputs{true, true, false}));
    QVERIFY(f.host.calls.empty()); // carried out by the window, after the paint
    QCOMPARE(f.state->Copy_Meta, 0u);
    QCOMPARE(f.state->Copy_Bitmap, 0u);
    // The pending outputs add no playback of their own during the paint; the one counted here
    // draws the window.
    QCOMPARE(surface.plays, 1);

    QCOMPARE(f.proc.onPaint(surface), PaintOutputs{}); // nothing pending any more
}

void TestClientWndProc::bitmapFileRequestLeavesWithThePaint() {
    Fixture f;
    f.proc.onSize(RECTL{0, 0, 500, 375});
    f.state->Save_Bitmap = 1;
    FakeSurface surface;
    QCOMPARE(f.proc.onPaint(surface), (PaintOutputs{false, false, true}));
    QCOMPARE(f.state->Save_Bitmap, 0u);
    QCOMPARE(surface.plays, 1);
    QCOMPARE(surface.fills.size(), size_t(1));
}

// A click on an entry hides its set at the same scale, a second shows it again.
void TestClientWndProc::legendClickHidesAndShowsItsSet() {
    Fixture f;
    f.state->legend = LegendChoice::Shown;
    f.proc.rerecord();
    const Recording shown = f.proc.hmf;
    // Data a new scale would follow: the click must not scale.
    const double ymax = f.state->ymax;
    f.state->dat[1].y[3] = 1000;

    QVERIFY(f.proc.clickLegend(centreOfEntry(*f.state, 1)));
    QVERIFY(f.state->isSetHidden(1) && !f.state->isSetHidden(0));
    QCOMPARE(f.state->ymax, ymax);
    QCOMPARE(f.proc.recording_count, 2L);
    QCOMPARE(f.host.invalidations, 1);
    QVERIFY(!(f.proc.hmf == shown));
    QVERIFY(legendLayout(*f.state).entries[1].hidden);

    QVERIFY(f.proc.clickLegend(centreOfEntry(*f.state, 1)));
    QVERIFY(!f.state->isSetHidden(1));
    QCOMPARE(f.state->ymax, ymax);
    QCOMPARE(f.host.invalidations, 2);
}

void TestClientWndProc::legendClickElsewhereDoesNothing() {
    Fixture f;
    f.state->legend = LegendChoice::Shown;
    const POINTL onEntry = centreOfEntry(*f.state, 0);
    const RECTL box = legendLayout(*f.state).box;
    // Outside the box, and on the box's frame above the first entry.
    for (const POINTL page : {POINTL{box.xLeft - 2, onEntry.y}, POINTL{onEntry.x, box.yTop}, POINTL{250, 60}})
        QVERIFY(!f.proc.clickLegend(page));
    // Where the entry was, once the legend is turned off.
    f.state->legend = LegendChoice::Hidden;
    QVERIFY(!f.proc.clickLegend(onEntry));
    QVERIFY(f.state->hiddenSets.empty() || !f.state->isSetHidden(0));
    QCOMPARE(f.proc.recording_count, 0L);
    QCOMPARE(f.host.invalidations, 0);
}

void TestClientWndProc::showAllSetsAndHomeShowEverySet() {
    Fixture f;
    f.state->legend = LegendChoice::Shown;
    const double ymax = f.state->ymax;
    f.state->dat[1].y[3] = 1000;
    QVERIFY(f.proc.clickLegend(centreOfEntry(*f.state, 0)));
    QVERIFY(f.proc.clickLegend(centreOfEntry(*f.state, 1)));
    f.proc.onCommand(IDM_SHOW_ALL_SETS);
    QVERIFY(!f.state->isSetHidden(0) && !f.state->isSetHidden(1));
    QCOMPARE(f.state->ymax, ymax); // the scale stays

    QVERIFY(f.proc.clickLegend(centreOfEntry(*f.state, 1)));
    f.proc.onCommand(IDM_VIEW_HOME);
    QVERIFY(!f.state->isSetHidden(1));
    QVERIFY(f.state->ymax >= 1000); // Home scales anew, with every set
}

// The Legend command turns the legend off where it is shown, by the style or by a choice, and on
// where it is not.
void TestClientWndProc::legendCommandTurnsOverWhatIsShown() {
    Fixture f;
    QVERIFY(!legendShown(*f.state)); // the classic style has none
    f.proc.onCommand(IDM_LEGEND);
    QCOMPARE(f.state->legend, LegendChoice::Shown);
    QVERIFY(legendLayout(*f.state).shown());
    f.proc.onCommand(IDM_LEGEND);
    QCOMPARE(f.state->legend, LegendChoice::Hidden);

    Fixture clear;
    clear.state->style = PlotStyle::Clear;
    QVERIFY(legendShown(*clear.state));
    clear.proc.onCommand(IDM_LEGEND);
    QCOMPARE(clear.state->legend, LegendChoice::Hidden);
    QVERIFY(!legendShown(*clear.state));
}

QTEST_APPLESS_MAIN(TestClientWndProc)
#include "test_client_wnd_proc.moc"
