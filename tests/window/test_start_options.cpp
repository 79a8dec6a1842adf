// The named command line's options at the start of a plot: each leaves the plot state, the scale
// and the picture exactly as the menu command of the same meaning leaves them after a default
// start, refusals of a logarithmic axis included.
#include "WindowFakes.h"

#include "plot/MessageSink.h"
#include "plot/render/legend.h"
#include "plot/render/makemetafile.h"
#include "plot/window/core/PlotStart.h"
#include "plot/window/core/ViewNavigator.h"

#include <QTest>

#include <cmath>

// Makes the type storable in a QVariant, which addColumn and QFETCH need to carry whole option
// sets through a test table. It has to stand at global scope, so it cannot move into the anonymous
// namespace below.
Q_DECLARE_METATYPE(StartOptions)

namespace {

// Takes the place of the real outputs that startPlot is handed. Both writes report failure and
// touch neither disk nor clipboard, so no test here leaves a file behind.
class NoBatchOutputs final : public BatchOutputs {
  public:
    bool CopyMetafile(const Recording&) override { return false; }
    bool saveMetafile(const Recording&, const std::string&, std::string&) override { return false; }
    bool hasClipboard() const override { return true; }
};

// What one start leaves behind, gathered so that two runs can be compared. The state sits behind a
// pointer, so references to it stay valid when a Started is moved or returned, and a const Started
// still gives a writable state.
struct Started {
    std::unique_ptr<PlotState> state;
    Recording hmf;
    std::vector<std::string> messages;
};

// The fixture's plot started with `options`, its first set's first Y value set to `firstY`, its
// second set on the right axis when `rightAxis`.
Started startWith(const StartOptions& options, float firstY, bool rightAxis = false) {
    Started started{smallPlot(), {}, {}};
    // The data must be changed before startPlot runs, because the start scales the axes from it
    // and decides there whether a logarithmic Y is refused.
    started.state->dat[0].y[0] = firstY;
    if (rightAxis) started.state->dat[1].y_axis_no = 1;
    started.state->start_options = options;
    NoBatchOutputs outputs;
    RecordingSink messages;
    PlotState& s = *started.state;
    PlotStartResult result = startPlot(s, s.nsets, s.label[0], s.label[1], s.label[2], outputs, messages);
    // QVERIFY returns void from the function it stands in, so it cannot be used in a helper that
    // returns a value. Aborting also keeps later comparisons from running on a plot that never
    // opened.
    if (result.outcome != PlotStart::OpenWindow) qFatal("the fixture did not start");
    started.hmf = std::move(result.hmf);
    for (const RecordingSink::Message& message : messages.messages)
        started.messages.push_back(message.text);
    return started;
}

// The same plot started with defaults, then the menu commands `ids` in this order.
Started startThenCommand(const std::vector<int>& ids, float firstY) {
    Started started = startWith({}, firstY);
    FakeHost host;
    RecordingSink messages;
    // The window procedure takes over the recording of the default start and works on the same
    // state, so each command acts on what the one before it left. Its current recording is taken
    // back once all the commands have run.
    ClientWndProc proc(*started.state, host, std::move(started.hmf), messages);
    for (int id : ids)
        proc.onCommand(id);
    started.hmf = proc.hmf;
    // Drops what the default start said, so that only the messages of the commands are compared
    // with those of a start with options.
    started.messages.clear();
    for (const RecordingSink::Message& message : messages.messages)
        started.messages.push_back(message.text);
    return started;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot of the same name. Renaming one without the other cuts the test off from its rows.
class TestStartOptions : public QObject {
    Q_OBJECT
  private slots:
    void eachOptionActsAsItsMenuCommand_data();
    void eachOptionActsAsItsMenuCommand();
    void nothingGivenChangesNothing();
    void aNewPlotShowsEverySetAndTheLegendByItsStyle();
    void aNewPlotTakesTheStyleAskedForOrItsData();
    void rangesZoomTheFirstPicture_data();
    void rangesZoomTheFirstPicture();
    void aVerticalRangeAloneMovesBothAxesAsAZoom_data();
    void aVerticalRangeAloneMovesBothAxesAsAZoom();
    void bothVerticalRangesEachTakeTheirOwn();
    void aRangeTheAxisCannotShowIsSaid_data();
    void aRangeTheAxisCannotShowIsSaid();
};

void TestStartOptions::eachOptionActsAsItsMenuCommand_data() {
    QTest::addColumn<StartOptions>("options");
    QTest::addColumn<std::vector<int>>("commands");
    QTest::addColumn<float>("firstY"); // the fixture's values are positive; a negative one refuses log Y
    // Adds one row: the options for the start, the menu commands expected to have the same effect,
    // in the order they are given, and the first Y value, which is positive unless the row wants a
    // refusal.
    auto row = [](const char* name, StartOptions options, std::vector<int> commands, float firstY = 2.0f) {
        QTest::newRow(name) << options << commands << firstY;
    };
    row("x log", {.xlog = IDM_X_LOG}, {IDM_X_LOG});
    row("x dB", {.xlog = IDM_X_DB}, {IDM_X_DB});
    row("x linear", {.xlog = IDM_X_LINEAR}, {IDM_X_LINEAR});
    row("time", {.xlog = IDM_X_LINEAR, .timeAxis = true}, {IDM_TIME_AXIS});
    // The menu side goes through a logarithmic X first. The options ask for linear X and time
    // together, so the row passes only if the time command brings X back to linear.
    row("time from a log X", {.xlog = IDM_X_LINEAR, .timeAxis = true}, {IDM_X_LOG, IDM_TIME_AXIS});
    row("y log", {.ylog = IDM_Y_LOG}, {IDM_Y_LOG});
    row("y dB", {.ylog = IDM_Y_DB}, {IDM_Y_DB});
    row("x log and y dB", {.xlog = IDM_X_LOG, .ylog = IDM_Y_DB}, {IDM_X_LOG, IDM_Y_DB});
    row("polar ccw", {.ylog = IDM_POLAR_CCW}, {IDM_POLAR_CCW});
    row("polar cw", {.ylog = IDM_POLAR_CW}, {IDM_POLAR_CW});
    // Polar is chosen through the Y scale field, so it can be combined with a logarithmic X. On
    // the menu side polar comes first and the X scale is applied to a plot that is already polar.
    row("polar with x log: both hold", {.xlog = IDM_X_LOG, .ylog = IDM_POLAR_CCW},
        {IDM_POLAR_CCW, IDM_X_LOG});
    row("y log refused for a negative value", {.ylog = IDM_Y_LOG}, {IDM_Y_LOG}, -5.0f);
    // Only a Y value is negative, so this row pairs an X scale that has no such obstacle with a Y
    // scale that is refused, and compares the result of both together.
    row("y dB refused for a negative value", {.xlog = IDM_X_DB, .ylog = IDM_Y_DB}, {IDM_X_DB, IDM_Y_DB},
        -5.0f);
    row("straight", {.interpolation = IDM_INTERP_LINE}, {IDM_INTERP_LINE});
    row("smoothed", {.interpolation = IDM_INTERP_SMOOTH}, {IDM_INTERP_SMOOTH});
    row("spline", {.interpolation = IDM_INTERP_SPLINE}, {IDM_INTERP_SPLINE});
    // Having no line is passed as an interpolation choice, not as a line type. The comparison
    // therefore covers line_vis and markers_on as well as the interpolation code.
    row("none: markers only", {.interpolation = IDM_LINE_NONE}, {IDM_LINE_NONE});
    row("markers", {.markers = true}, {IDM_MARKERS_ON});
    row("spline with markers", {.interpolation = IDM_INTERP_SPLINE, .markers = true},
        {IDM_INTERP_SPLINE, IDM_MARKERS_ON});
    row("solid lines", {.line_type = IDM_LINE_SOLID}, {IDM_LINE_SOLID});
    row("black", {.line_color = IDM_COLOR_BLACK}, {IDM_COLOR_BLACK});
    row("thin", {.line_width = IDM_WIDTH_THIN}, {IDM_WIDTH_THIN});
    row("scientific labels", {.labl_cnvt = IDM_LABEL_SCI}, {IDM_LABEL_SCI});
    row("fixed labels", {.labl_cnvt = IDM_LABEL_FIXED}, {IDM_LABEL_FIXED});
    row("no labels", {.labl_cnvt = IDM_LABEL_NONE}, {IDM_LABEL_NONE});
    row("legend", {.legend = LegendChoice::Shown}, {IDM_LEGEND});
    // Designated initializers must follow the order in which the fields are declared, while the
    // command list is free to use its own: here Y log comes before X dB. The time axis is left out
    // because its rows pair it with a linear X.
    row("all at once",
        {.xlog = IDM_X_DB,
         .ylog = IDM_Y_LOG,
         .interpolation = IDM_INTERP_SMOOTH,
         .markers = true,
         .line_type = IDM_LINE_SOLID,
         .line_color = IDM_COLOR_BLACK,
         .line_width = IDM_WIDTH_THIN,
         .labl_cnvt = IDM_LABEL_FIXED},
        {IDM_Y_LOG, IDM_X_DB, IDM_INTERP_SMOOTH, IDM_MARKERS_ON, IDM_LINE_SOLID, IDM_COLOR_BLACK,
         IDM_WIDTH_THIN, IDM_LABEL_FIXED});
}

void TestStartOptions::eachOptionActsAsItsMenuCommand() {
    QFETCH(StartOptions, options);
    QFETCH(std::vector<int>, commands);
    QFETCH(float, firstY);
    const Started named = startWith(options, firstY);
    const Started menu = startThenCommand(commands, firstY);
    const PlotState& a = *named.state;
    const PlotState& b = *menu.state;
    // Pointers to members let one loop compare all the integer codes. A new code that a start
    // option can set belongs in this list, or a difference in it shows only if it changes the
    // picture.
    for (int PlotState::*code : {&PlotState::xlog, &PlotState::ylog, &PlotState::interpolation,
                                 &PlotState::markers_on, &PlotState::line_vis, &PlotState::line_type,
                                 &PlotState::line_color, &PlotState::line_width, &PlotState::labl_cnvt})
        QCOMPARE(a.*code, b.*code);
    QCOMPARE(a.isTimeAxis(), b.isTimeAxis());
    QCOMPARE(legendShown(a), legendShown(b));
    for (double PlotState::*limit : {&PlotState::xmin, &PlotState::xmax, &PlotState::ymin, &PlotState::ymax,
                                     &PlotState::xgrid, &PlotState::ygrid})
        QCOMPARE(a.*limit, b.*limit);
    // Compares the texts and their order, so a refusal has to be worded the same way whether it
    // comes from an option or from the menu.
    QCOMPARE(named.messages, menu.messages);
    QVERIFY(named.hmf == menu.hmf);
}

// Both sides start with default options; the second also passes through the window procedure
// without any command. The fixed values at the end pin down two of the defaults themselves, which
// comparing two default starts could not do.
void TestStartOptions::nothingGivenChangesNothing() {
    const Started named = startWith({}, 2.0f);
    const Started plain = startThenCommand({}, 2.0f);
    QVERIFY(named.hmf == plain.hmf);
    QCOMPARE(named.state->xlog, int(IDM_X_LINEAR));
    QCOMPARE(named.state->markers_on, int(IDM_MARKERS_OFF));
}

// What a click on the legend or its menu item chose belongs to the plot before: another file starts
// afresh, and --no-legend holds for it.
void TestStartOptions::aNewPlotShowsEverySetAndTheLegendByItsStyle() {
    // startPlot is called directly here, because the leftovers of an earlier plot must be in the
    // state before the start, and the same state is then started again and again.
    Started started{smallPlot(), {}, {}};
    PlotState& s = *started.state;
    s.hiddenSets = {true, true};
    s.legend = LegendChoice::Shown;
    NoBatchOutputs outputs;
    RecordingSink messages;
    QCOMPARE(startPlot(s, s.nsets, s.label[0], s.label[1], s.label[2], outputs, messages).outcome,
             PlotStart::OpenWindow);
    QVERIFY(!s.isSetHidden(0) && !s.isSetHidden(1));
    QCOMPARE(s.legend, LegendChoice::ByStyle);

    // Two sets in the clear style show it, unless the command line said otherwise.
    s.start_options.style = StyleChoice::Clear;
    QCOMPARE(startPlot(s, s.nsets, s.label[0], s.label[1], s.label[2], outputs, messages).outcome,
             PlotStart::OpenWindow);
    QVERIFY(legendShown(s));
    // The clear style set above is still in start_options, so the legend would be shown by style.
    // The explicit choice has to win over it.
    s.start_options.legend = LegendChoice::Hidden;
    QCOMPARE(startPlot(s, s.nsets, s.label[0], s.label[1], s.label[2], outputs, messages).outcome,
             PlotStart::OpenWindow);
    QVERIFY(!legendShown(s));
}

// The style of the plot before (a menu toggle) is not kept by another file: a classic data file
// starts classic, unless the command line asked for a style.
void TestStartOptions::aNewPlotTakesTheStyleAskedForOrItsData() {
    Started started{smallPlot(), {}, {}};
    PlotState& s = *started.state;
    NoBatchOutputs outputs;
    RecordingSink messages;
    // Starts the same state once more. A failing QCOMPARE returns from the lambda only: the test
    // is marked as failed, but the checks after the call still run.
    const auto start = [&] {
        QCOMPARE(startPlot(s, s.nsets, s.label[0], s.label[1], s.label[2], outputs, messages).outcome,
                 PlotStart::OpenWindow);
    };
    s.style = PlotStyle::Clear;
    start();
    QCOMPARE(s.style, PlotStyle::Classic);
    s.start_options.style = StyleChoice::Clear;
    start();
    QCOMPARE(s.style, PlotStyle::Clear);
    s.start_options.style = StyleChoice::Classic;
    start();
    QCOMPARE(s.style, PlotStyle::Classic);
    // The fixture's data is classic, so starting it cannot show the other case. Calling
    // chosenStyle directly does: ByData follows the flag, while an explicit Classic overrides it.
    QCOMPARE(chosenStyle(StyleChoice::ByData, true), PlotStyle::Clear);
    QCOMPARE(chosenStyle(StyleChoice::Classic, true), PlotStyle::Classic);
}

void TestStartOptions::rangesZoomTheFirstPicture_data() {
    QTest::addColumn<double>("xLo");
    QTest::addColumn<double>("xHi");
    QTest::addColumn<double>("yLo");
    QTest::addColumn<double>("yHi");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<double>("ymin");
    QTest::addColumn<double>("ymax");
    // NaN marks an end that was not given and is to keep its automatic value. With it the table
    // can leave out one end or a whole axis.
    const double automatic = std::nan("");
    // The fixture scales to X 0.8 .. 4 and Y 2 .. 12.
    QTest::newRow("X both ends") << 1.5 << 2.5 << automatic << automatic << 1.5 << 2.5 << 2.0 << 12.0;
    // The missing high end comes from the automatic scale, so X runs from 2 to 4 and Y stays as it
    // was.
    QTest::newRow("X low end") << 2.0 << automatic << automatic << automatic << 2.0 << 4.0 << 2.0 << 12.0;
    QTest::newRow("Y high end") << automatic << automatic << automatic << 10.0 << 0.8 << 4.0 << 2.0 << 10.0;
    // Only the low end is given. 5 lies above the automatic high end of 4, so the range is refused
    // and all four limits stay automatic.
    QTest::newRow("crossed with the automatic end")
        << 5.0 << automatic << automatic << automatic << 0.8 << 4.0 << 2.0 << 12.0;
}

void TestStartOptions::rangesZoomTheFirstPicture() {
    QFETCH(double, xLo);
    QFETCH(double, xHi);
    QFETCH(double, yLo);
    QFETCH(double, yHi);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(double, ymin);
    QFETCH(double, ymax);
    StartOptions options;
    options.xRange = {xLo, xHi};
    options.yRange = {yLo, yHi};
    const Started named = startWith(options, 2.0f);
    const PlotState& s = *named.state;
    // The state holds these limits rounded to float precision, so the expected value is rounded
    // the same way. 0.8 becomes about 0.80000001, which is too far from the double 0.8 for
    // QCOMPARE's tolerance.
    QCOMPARE(double(s.xmin), double(float(xmin)));
    QCOMPARE(double(s.xmax), double(float(xmax)));
    QCOMPARE(double(s.ymin), double(float(ymin)));
    QCOMPARE(double(s.ymax), double(float(ymax)));
    // The same picture as zooming to those limits in the window.
    const Started plain = startThenCommand({}, 2.0f);
    // Exact comparison works here because both sides are the same literals. It is false for the
    // refused row, whose picture must equal that of the default start.
    const bool zoomed = !(xmin == 0.8 && xmax == 4.0 && ymin == 2.0 && ymax == 12.0);
    if (!zoomed) {
        QVERIFY(named.hmf == plain.hmf);
        return;
    }
    ViewNavigator view(*plain.state);
    // A copy of the view before the zoom. The limits have to be turned into page positions on the
    // old scale, since zoomTo changes the state that the view describes.
    const View from = view.shownView();
    const double left = pageXOf(from.x, xmin), right = pageXOf(from.x, xmax);
    const double bottom = pageYOf(from.y1, ymin), top = pageYOf(from.y1, ymax);
    // A rectangle as wide as the frame keeps an axis that is not narrowed exactly.
    view.zoomTo({{left, bottom}, {right, top}, right - left, top - bottom});
    QCOMPARE(double(plain.state->xmin), double(s.xmin));
    QCOMPARE(double(plain.state->xgrid), double(s.xgrid));
    QCOMPARE(double(plain.state->ygrid), double(s.ygrid));
}

void TestStartOptions::aVerticalRangeAloneMovesBothAxesAsAZoom_data() {
    QTest::addColumn<double>("yLo");
    QTest::addColumn<double>("yHi");
    QTest::addColumn<double>("y2Lo");
    QTest::addColumn<double>("y2Hi");
    const double automatic = std::nan("");
    // The fixture scales its left axis to 2 .. 8 and its right one, of the second set, to 3 .. 12.
    QTest::newRow("left") << 3.0 << 7.0 << automatic << automatic;
    QTest::newRow("left low end") << 4.0 << automatic << automatic << automatic;
    QTest::newRow("right") << automatic << automatic << 5.0 << 9.0;
    QTest::newRow("right high end") << automatic << automatic << automatic << 10.0;
}

// The picture a vertical range alone gives is the picture of the window's rectangle zoom over the
// same part of the frame, the other axis moved with it and numbered at round values.
void TestStartOptions::aVerticalRangeAloneMovesBothAxesAsAZoom() {
    QFETCH(double, yLo);
    QFETCH(double, yHi);
    QFETCH(double, y2Lo);
    QFETCH(double, y2Hi);
    StartOptions options;
    options.yRange = {yLo, yHi};
    options.y2Range = {y2Lo, y2Hi};
    const Started named = startWith(options, 2.0f, true);
    QVERIFY(named.messages.empty());

    const Started plain = startWith({}, 2.0f, true);
    ViewNavigator view(*plain.state);
    const View from = view.shownView();
    // Each row fills the ends of one axis only, so any number among the left ends means that the
    // left axis is the one being zoomed.
    const bool left = !std::isnan(yLo) || !std::isnan(yHi);
    const ViewAxis& axis = left ? from.y1 : from.y2;
    const AxisRange& range = left ? options.yRange : options.y2Range;
    // An end that was not given falls on the edge of the frame. For "left low end" the rectangle
    // reaches from 4 up to the axis's own high limit of 8. For "left", 3 to 7 out of 2 to 8 covers
    // the frame from one sixth to five sixths of its height, which on the right axis of 3 to 12 is
    // 4.5 to 10.5.
    const double bottom = pageYOf(axis, std::isnan(range.lo) ? axis.lo : range.lo);
    const double top = pageYOf(axis, std::isnan(range.hi) ? axis.hi : range.hi);
    // A rectangle of no width keeps X.
    QVERIFY(view.zoomTo({{PlotState::ptl.x, bottom}, {PlotState::ptl2.x, top}, 0, top - bottom}));
    QCOMPARE(double(named.state->ymin1), double(plain.state->ymin1));
    QCOMPARE(double(named.state->ygrid1), double(plain.state->ygrid1));
    // The recording in plain still shows the picture before the zoom, so the state is drawn again
    // for the comparison.
    QVERIFY(named.hmf == makemetafile(*plain.state));
}

// With both ranges given, neither axis is moved along with the other: 3 to 7 on the left alone
// would carry the right axis to about 4.5 to 10.5, not 0 to 20. The right range also reaches
// beyond the automatic 3 to 12, so a range can widen an axis as well as narrow it.
void TestStartOptions::bothVerticalRangesEachTakeTheirOwn() {
    StartOptions options;
    options.yRange = {3.0, 7.0};
    options.y2Range = {0.0, 20.0};
    const Started named = startWith(options, 2.0f, true);
    const View shown = ViewNavigator(*named.state).shownView();
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(shown.y1, (ViewAxis{3.0, 7.0, AxisScale::Linear}));
    QCOMPARE(shown.y2, (ViewAxis{0.0, 20.0, AxisScale::Linear}));
}

void TestStartOptions::aRangeTheAxisCannotShowIsSaid_data() {
    QTest::addColumn<int>("ylog");
    QTest::addColumn<int>("xlog");
    QTest::addColumn<double>("xLo");
    QTest::addColumn<double>("xHi");
    QTest::addColumn<QString>("message");
    const double automatic = std::nan("");
    // Table values must have exactly the type of their column, hence the int casts on the command
    // codes and the NaN kept as a double.
    QTest::newRow("not positive on a log axis")
        << 0 << int(IDM_X_LOG) << -1.0 << 100.0
        << "Cannot Show --x-range -1:100. Negative or zero limit on a Log scale";
    // The message names the range after the missing end has been filled in: 5 was given, 4 is the
    // automatic high limit.
    QTest::newRow("crossed with the automatic end")
        << 0 << 0 << 5.0 << automatic << "Cannot Show --x-range 5:4. Low limit not below high limit";
    QTest::newRow("polar") << int(IDM_POLAR_CCW) << 0 << 1.0 << 2.0
                           << "Cannot Show Axis Ranges. A polar plot does not zoom";
}

// The automatic picture, a message, and a batch run that writes nothing.
void TestStartOptions::aRangeTheAxisCannotShowIsSaid() {
    QFETCH(int, ylog);
    QFETCH(int, xlog);
    QFETCH(double, xLo);
    QFETCH(double, xHi);
    QFETCH(QString, message);
    StartOptions options;
    options.ylog = ylog;
    options.xlog = xlog;
    // Started before the ranges are set but with the same scales, so the two pictures can differ
    // only by what the range does.
    const Started automatic = startWith(options, 2.0f);
    options.xRange = {xLo, xHi};
    const Started named = startWith(options, 2.0f);
    // Comparing with a list of one element also checks that the refusal is said once and that
    // nothing else is reported.
    QCOMPARE(named.messages, std::vector<std::string>{message.toStdString()});
    QVERIFY(named.state->startRangeRefused);
    QVERIFY(named.hmf == automatic.hmf);

    // The same state is started a second time. Its start_options still hold the range that was
    // refused, so the batch run meets the same refusal.
    PlotState& s = *named.state;
    s.op_code = 110000; // a batch run that saves the picture
    s.output_name = "out.svg";
    NoBatchOutputs outputs;
    RecordingSink messages;
    QCOMPARE(startPlot(s, s.nsets, s.label[0], s.label[1], s.label[2], outputs, messages).outcome,
             PlotStart::BatchFailed);
}

// Runs the tests without creating an application object, so nothing here may depend on an event
// loop or a real window. The moc output is included below because the class with Q_OBJECT is
// defined in a source file, not in a header.
QTEST_APPLESS_MAIN(TestStartOptions)
#include "test_start_options.moc"
