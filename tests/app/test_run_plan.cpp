// Where a run goes: batch runs whose only output is an SVG file stay in the launcher, everything
// else goes to the toolkit on a platform that can start, and a run that nothing can carry ends
// with one line. The display situation comes from DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM,
// as the launcher reads them, or as the toolkit's program probes them.
#include "app/display/DisplayProbe.h"
#include "app/launch/BatchSvgRun.h"
#include "app/launch/DisplaySituation.h"
#include "app/launch/ProgramsOnQt.h"
#include "app/launch/RunPlan.h"
#include "app/startup/ProgramCommandLine.h"
#include "plot/PlotState.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

// QTest rows carry Qt string lists while the command line reader takes standard strings; each
// argument is converted as UTF-8 and keeps its place, since the positional form gives arguments
// their meaning by order.
std::vector<std::string> toArgs(const QStringList& list) {
    std::vector<std::string> args;
    for (const QString& arg : list)
        args.push_back(arg.toStdString());
    return args;
}

// Goes through the same three steps for each row: parse the arguments, build the state they ask
// for, then plan from both and the situation. The situation is handed in, so the rows do not
// depend on the displays of the machine running the test.
RunPlan planOf(const QStringList& args, const DisplaySituation& situation) {
    const ProgramCommandLine commandLine = readProgramCommandLine(toArgs(args), stdout, stderr);
    return planRun(commandLine, *stateBeforeReading(commandLine), situation);
}

// The variables as the launcher reads them: nothing probed.
DisplaySituation variables(const char* display, const char* wayland, const char* platform) {
    // The probe results stay without a value here, which differs from false: an unprobed ":0"
    // still plans a window on the toolkit, while a display probed as unreachable sends the run
    // offscreen.
    DisplaySituation situation;
    situation.display = display;
    situation.waylandDisplay = wayland;
    situation.platform = platform;
    return situation;
}

// The situation the toolkit's program finds: every probe answered. "xcb" and "offscreen" are
// installed; a row may add the Wayland platform.
DisplaySituation probed(const char* display, const char* wayland, const char* platform, bool xThere,
                        bool waylandThere) {
    DisplaySituation situation = variables(display, wayland, platform);
    situation.xReachable = xThere;
    situation.waylandReachable = waylandThere;
    // With both devices absent, the eglfs and linuxfb rows fail for want of a device. The two
    // names must stay in the platform list below, or those rows would end with "no such platform"
    // instead.
    situation.framebuffer = false;
    situation.displayDevice = false;
    situation.platforms = {"xcb", "offscreen", "minimal", "linuxfb", "eglfs"};
    return situation;
}

// The second argument is the option code, read digit by digit. In 110000 the leading 1 asks for a
// batch run and the next 1 for a metafile; kBitmapBatch has 3 in that second place, for a bitmap
// file. The last argument names the output.
const QStringList kSvgBatch = {"plot.dat", "110000", "360", "0", "0", "0", "0", "out.svg"};
const QStringList kSvgFromStandardInput = {"-", "110000", "360", "0", "0", "0", "0", "out.svg"};
const QStringList kPdfBatch = {"plot.dat", "110000", "360", "0", "0", "0", "0", "out.pdf"};
const QStringList kBitmapBatch = {"plot.dat", "130000", "360", "0", "0", "0", "0", "out.bmp"};
const QStringList kWindow = {"plot.dat"};

} // namespace

// QTest keeps row values in QVariant, so the types of its columns must be known to Qt's meta-type
// system. The macro has to stand outside any namespace and ahead of the columns that use the type.
Q_DECLARE_METATYPE(RunPlace)
Q_DECLARE_METATYPE(DisplaySituation)

class TestRunPlan : public QObject {
    Q_OBJECT
  private slots:
    void chosenByOptionCodeAndName_data();
    void chosenByOptionCodeAndName();
    void placeAndPlatform_data();
    void placeAndPlatform();
    void theEnvironmentIsReadAsItIs();
    void aDisplayNobodyServesIsNotReachable();
    void theProbeKeepsAFreshDisplayFromResetting();
    void theToolkitIsLookedForWithoutProc();
};

// Each row puts one option code and one output name into an otherwise fixed command line. The
// expected value is true where the launcher can carry the run itself.
void TestRunPlan::chosenByOptionCodeAndName_data() {
    QTest::addColumn<QString>("opCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("expected");
    QTest::newRow("metafile digit, .svg") << "110000"
                                          << "out.svg" << true;
    QTest::newRow("metafile digit, any other name") << "110000"
                                                    << "picture.dat" << true;
    // An empty name does not send the run to the toolkit: there is no output that would need it.
    // The same holds for 100000, which asks for a batch run and no output.
    QTest::newRow("metafile digit, no name: nothing to write") << "110000"
                                                               << "" << true;
    QTest::newRow("batch with no output at all") << "100000"
                                                 << "" << true;
    QTest::newRow("line and interpolation digits") << "110376"
                                                   << "OUT.SVG" << true;
    // Only the low six digits count: 1110000 without its seventh digit is 110000, the plain
    // metafile batch.
    QTest::newRow("digits above the sixth are ignored") << "1110000"
                                                        << "out.svg" << true;
    // With the metafile digit set, the ending of the name decides. The .pdf, .png and .bmp endings
    // lead away from the launcher in either case of letters, while a name such as picture.dat
    // stays with SVG.
    QTest::newRow("named for PDF") << "110000"
                                   << "out.pdf" << false;
    QTest::newRow("named for PDF, upper case") << "110000"
                                               << "OUT.PDF" << false;
    QTest::newRow("named for PNG") << "110000"
                                   << "out.png" << false;
    QTest::newRow("named for the bitmap") << "110000"
                                          << "out.Bmp" << false;
    // 10000 has the metafile digit but a zero in the batch place, so an .svg name alone does not
    // make a batch run.
    QTest::newRow("not a batch run") << "10000"
                                     << "out.svg" << false;
    // The sign is not dropped before the digits are read; otherwise this would pass as 110000.
    QTest::newRow("negative code") << "-110000"
                                   << "out.svg" << false;
    // The thousands digit asks for the clipboard, 1 for a metafile and 3 for a bitmap. Either one
    // rules the launcher out, even when an SVG file is asked for as well, as 111000 shows.
    QTest::newRow("metafile to the clipboard") << "101000"
                                               << "" << false;
    QTest::newRow("bitmap to the clipboard") << "103000"
                                             << "" << false;
    QTest::newRow("SVG file and clipboard") << "111000"
                                            << "out.svg" << false;
    // The bitmap digit outweighs the name: 130000 is refused here although the output ends in
    // .svg.
    QTest::newRow("bitmap file") << "130000"
                                 << "out.svg" << false;
}

void TestRunPlan::chosenByOptionCodeAndName() {
    QFETCH(QString, opCode);
    QFETCH(QString, output);
    QFETCH(bool, expected);
    // The code and the name go in as the second and eighth arguments, the places the positional
    // form gives them. The test makes no plot.dat, because the choice is made on the state before
    // reading.
    const std::vector<std::string> args = {"plot.dat", opCode.toStdString(), "360", "0", "0", "0",
                                           "0",        output.toStdString()};
    QCOMPARE(isBatchSvgRun(*stateBeforeReading(readProgramCommandLine(args, stdout, stderr))), expected);
}

// The first rows leave the probe results unset, as in the launcher; the later ones have them
// answered, as in the toolkit's program. The same arguments can therefore plan differently, so a
// new row must start from the matching helper.
void TestRunPlan::placeAndPlatform_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<DisplaySituation>("situation");
    QTest::addColumn<RunPlace>("place");
    QTest::addColumn<QString>("platform"); // empty: not checked (the launcher's plan)
    QTest::addColumn<bool>("boxes");
    QTest::addColumn<QString>("message"); // the line holds this; empty: no line

    using P = RunPlace;
    // offscreenWithX sets DISPLAY and asks for offscreen at once, to show that the platform asked
    // for wins over a display that is there.
    const DisplaySituation none = variables("", "", ""), x = variables(":0", "", ""),
                           waylandOnly = variables("", "wayland-0", ""),
                           offscreenWithX = variables(":0", "", "offscreen");

    // The launcher reads the variables and probes nothing.
    QTest::newRow("launcher: SVG batch without a display")
        << kSvgBatch << none << P::Here << "" << false << "";
    // The place and the boxes are decided apart: a display does not move this batch out of the
    // launcher, but it does turn boxes on.
    QTest::newRow("launcher: SVG batch with an X display") << kSvgBatch << x << P::Here << "" << true << "";
    QTest::newRow("launcher: SVG batch in a Wayland-only session")
        << kSvgBatch << waylandOnly << P::Here << "" << true << "";
    // Standard input changes the place: the batch that stays here when it reads plot.dat goes to
    // the toolkit once a display is there. The next rows show it staying here when there is no
    // display or offscreen is asked for.
    QTest::newRow("launcher: SVG batch from standard input with a display")
        << kSvgFromStandardInput << x << P::Toolkit << "" << true << "";
    QTest::newRow("launcher: SVG batch from standard input in a Wayland-only session")
        << kSvgFromStandardInput << waylandOnly << P::Toolkit << "" << true << "";
    QTest::newRow("launcher: SVG batch from standard input without a display")
        << kSvgFromStandardInput << none << P::Here << "" << false << "";
    QTest::newRow("launcher: SVG batch from standard input, offscreen asked for")
        << kSvgFromStandardInput << offscreenWithX << P::Here << "offscreen" << false << "";
    // The named form turns boxes off even with a display, so this run stays here where its
    // positional twin goes to the toolkit.
    QTest::newRow("launcher: named SVG from standard input with a display")
        << QStringList{"-", "-o", "out.svg"} << x << P::Here << "offscreen" << false << "";
    QTest::newRow("launcher: PDF batch without a display")
        << kPdfBatch << none << P::Toolkit << "offscreen" << false << "";
    QTest::newRow("launcher: named PNG with a display")
        << QStringList{"plot.dat", "-o", "out.png"} << x << P::Toolkit << "offscreen" << false << "";
    QTest::newRow("launcher: window with an X display") << kWindow << x << P::Toolkit << "" << true << "";
    QTest::newRow("launcher: no file and no display")
        << QStringList{} << none << P::End << "" << false
        << "no data file given, and no display to choose one on; try 'orbinax --help'";
    // A lone -- ends the options and leaves no file behind it, so the run has nothing to read and
    // no display to choose a file on.
    QTest::newRow("launcher: -- and no display")
        << QStringList{"--"} << none << P::End << "" << false << "try 'orbinax --help'";

    // The toolkit's program probes the displays before it starts Qt.
    QTest::newRow("X display reachable")
        << kWindow << probed(":0", "", "", true, false) << P::Toolkit << "xcb" << true << "";
    // DISPLAY is set, but the probe found no server behind it. Since no platform was asked for by
    // name, the plan turns to offscreen without a line.
    QTest::newRow("DISPLAY names no server, batch PDF")
        << kPdfBatch << probed(":9", "", "", false, false) << P::Toolkit << "offscreen" << false << "";
    QTest::newRow("DISPLAY names no server, window")
        << kWindow << probed(":9", "", "", false, false) << P::Toolkit << "offscreen" << false << "";
    QTest::newRow("DISPLAY names no server, no file") << QStringList{} << probed(":9", "", "", false, false)
                                                      << P::End << "" << false << "no data file given";
    // The Wayland display answers, but the platform list has no entry for it. A window run ends
    // there, while the batch run in the next row can still write its file offscreen.
    QTest::newRow("Wayland-only session, window, no Wayland platform")
        << kWindow << probed("", "wayland-0", "", false, true) << P::End << "" << false
        << "the display platform wayland cannot start: the toolkit has no such platform; nothing can be "
           "shown";
    QTest::newRow("Wayland-only session, bitmap batch, no Wayland platform")
        << kBitmapBatch << probed("", "wayland-0", "", false, true) << P::Toolkit << "offscreen" << false
        << "the display platform wayland cannot start: the toolkit has no such platform; carrying on "
           "offscreen";
    // The list gains "wayland-generic" while the plan is expected to say "wayland", so the check
    // for an installed platform must accept more than an exact match of names.
    DisplaySituation withWayland = probed("", "wayland-0", "", false, true);
    withWayland.platforms.push_back("wayland-generic");
    QTest::newRow("Wayland-only session, window")
        << kWindow << withWayland << P::Toolkit << "wayland" << true << "";
    // A platform asked for by name that cannot start gives a line with the reason. A batch run
    // then carries on offscreen; the window run in the next row ends.
    QTest::newRow("xcb asked for without a display, batch")
        << kPdfBatch << probed("", "", "xcb", false, false) << P::Toolkit << "offscreen" << false
        << "the display platform xcb cannot start: DISPLAY is not set; carrying on offscreen";
    QTest::newRow("xcb asked for without a display, window")
        << kWindow << probed("", "", "xcb", false, false) << P::End << "" << false << "DISPLAY is not set";
    // Here DISPLAY is set but nothing answers, so the reason differs from the one for an unset
    // DISPLAY. The two must stay apart for the line to point at the right cause.
    QTest::newRow("xcb asked for, the display unreachable")
        << kBitmapBatch << probed(":9", "", "xcb", false, false) << P::Toolkit << "offscreen" << false
        << "no X display is reachable";
    QTest::newRow("xcb asked for with a display")
        << kWindow << probed(":0", "", "xcb", true, false) << P::Toolkit << "xcb" << true << "";
    QTest::newRow("wayland asked for without a display")
        << kPdfBatch << probed("", "", "wayland", false, false) << P::Toolkit << "offscreen" << false
        << "the display platform wayland cannot start";
    QTest::newRow("eglfs without a display device") << kWindow << probed("", "", "eglfs", false, false)
                                                    << P::End << "" << false << "there is no display device";
    QTest::newRow("linuxfb without a framebuffer")
        << kPdfBatch << probed("", "", "linuxfb", false, false) << P::Toolkit << "offscreen" << false
        << "there is no framebuffer device";
    // The X display is reachable, yet the plan does not switch to xcb: an unknown platform falls
    // back to offscreen, never to another display.
    QTest::newRow("a platform the toolkit does not have")
        << kPdfBatch << probed(":0", "", "bogus", true, false) << P::Toolkit << "offscreen" << false
        << "the display platform bogus cannot start: the toolkit has no such platform";
    // The platforms in the list are tried in order. This window run goes on where plain xcb ended,
    // because offscreen was itself asked for as the second choice; the line still says why the
    // first was passed over.
    QTest::newRow("xcb;offscreen without a display: the second")
        << kWindow << probed("", "", "xcb;offscreen", false, false) << P::Toolkit << "offscreen" << false
        << "cannot start: DISPLAY is not set; carrying on with offscreen";
    QTest::newRow("xcb;offscreen with a display: the first")
        << kWindow << probed(":0", "", "xcb;offscreen", true, false) << P::Toolkit << "xcb" << true << "";
    // What follows the colon is not part of the name looked up among the platforms, but it must
    // reach the plan unchanged. A reachable display does not turn boxes on for an offscreen run.
    QTest::newRow("offscreen with its options")
        << kPdfBatch << probed(":0", "", "offscreen:fontengine=freetype", true, false) << P::Toolkit
        << "offscreen:fontengine=freetype" << false << "";
}

void TestRunPlan::placeAndPlatform() {
    QFETCH(QStringList, args);
    QFETCH(DisplaySituation, situation);
    QFETCH(RunPlace, place);
    QFETCH(QString, platform);
    QFETCH(bool, boxes);
    QFETCH(QString, message);
    const RunPlan plan = planOf(args, situation);
    QCOMPARE(plan.place, place);
    if (!platform.isEmpty()) QCOMPARE(QString::fromStdString(plan.platform), platform);
    // A run that ends has no use for boxes, so the value in those rows is a placeholder and is not
    // compared.
    if (place != RunPlace::End) QCOMPARE(plan.boxes, boxes);
    // An empty expected message is a claim of its own: the plan must say nothing. Testing it with
    // contains would pass for any text, as each string contains the empty one.
    if (message.isEmpty())
        QVERIFY2(plan.message.empty(), plan.message.c_str());
    else
        QVERIFY2(QString::fromStdString(plan.message).contains(message), plan.message.c_str());
}

void TestRunPlan::theEnvironmentIsReadAsItIs() {
    // The variables belong to the whole process, so they are put back before the first check: a
    // failing QCOMPARE leaves the function at once and would otherwise hand the changed values to
    // later tests.
    const QByteArray saved[] = {qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM")};
    qputenv("DISPLAY", ":7");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    const DisplaySituation situation = readDisplaySituation();
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    for (int i = 0; i < 3; ++i) {
        // A null array means the variable was not set, which is different from set but empty;
        // putting back an empty value would leave it defined.
        if (saved[i].isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], saved[i]);
    }
    QCOMPARE(situation.display, std::string(":7"));
    QVERIFY(situation.waylandDisplay.empty());
    QCOMPARE(situation.platform, std::string("xcb;offscreen"));
    QVERIFY(!situation.xReachable.has_value()); // the launcher probes nothing
}

// Each name leads nowhere: a display number without a server, a missing socket and a framebuffer
// path that does not exist. The probe must answer false for all three, not leave them unset, since
// unset means not probed.
void TestRunPlan::aDisplayNobodyServesIsNotReachable() {
    DisplaySituation situation = variables(":9999", "no-such-socket", "linuxfb:fb=/nonexistent/fb0");
    const ProbeConnection connection = probeDisplays(situation);
    // The connection is empty when no X server answered, so a caller has to test it before relying
    // on it.
    QVERIFY(!connection);
    QCOMPARE(situation.xReachable, std::optional<bool>(false));
    QCOMPARE(situation.waylandReachable, std::optional<bool>(false));
    QCOMPARE(situation.framebuffer, std::optional<bool>(false));
    // The helper leaves the platform list empty, so offscreen can only have been put there by the
    // probe.
    QVERIFY(std::find(situation.platforms.begin(), situation.platforms.end(), "offscreen") !=
            situation.platforms.end());
}

namespace {

constexpr const char* kMarkName = "ORBINAX_PROBE_MARK";

// The 0 asks the server to create the atom if the name is new, so finding the atom proves nothing
// about the mark; the property does. The reply is allocated by xcb and freed here, and a failed
// request gives XCB_ATOM_NONE.
xcb_atom_t markAtom(xcb_connection_t* connection) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(kMarkName), kMarkName), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Takes the root of the first screen. The connection must be free of errors, which both callers
// check first. The setup data belongs to the connection and is not freed.
xcb_window_t rootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Leaves a property on the root window that lives as long as the server does not reset.
void markRootWindow(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        const std::uint32_t value = 1;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, rootOf(connection), markAtom(connection),
                            XCB_ATOM_CARDINAL, 32, 1, &value);
        // xcb only queues the property change. Waiting for the reply to a later request makes sure
        // the server has handled it before the disconnect, which could otherwise drop it unsent.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    // xcb_connect returns an object even when it fails, so it is released on both paths.
    xcb_disconnect(connection);
}

// Looks through a connection of its own, made after the marking client has left, so what it finds
// is what the server kept between clients.
bool rootWindowIsMarked(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    bool marked = false;
    if (xcb_connection_has_error(connection) == 0) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, rootOf(connection), markAtom(connection),
                                                    XCB_ATOM_CARDINAL, 0, 1),
                                   nullptr);
        // For a property that does not exist the server still replies, with the type none. A reply
        // alone is therefore no proof, and the type is compared too.
        marked = reply && reply->type == XCB_ATOM_CARDINAL;
        std::free(reply);
    }
    xcb_disconnect(connection);
    return marked;
}

} // namespace

// An X server resets when its last client leaves. While the probe's connection is held, the
// clients that come and go after it (here one that marks the root window) leave the server as it
// was, so the connection Qt makes next finds it there and unchanged.
void TestRunPlan::theProbeKeepsAFreshDisplayFromResetting() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) QSKIP("Xvfb is not installed");
    QProcess server;
    // With -displayfd 1 the server picks a free display number and writes it to its standard
    // output, so the test cannot collide with a display already in use and learns when the server
    // is ready.
    server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "64x64x24"});
    QVERIFY(server.waitForStarted());
    // Output may arrive in pieces, so this waits for a whole line. It also stops when 10 seconds
    // pass without output or the server ends; the line is then empty and the check below fails.
    while (!server.canReadLine() && server.waitForReadyRead(10000)) {
    }
    const QByteArray number = server.readLine().trimmed();
    QVERIFY2(!number.isEmpty(), "Xvfb said no display number");

    DisplaySituation situation = variables((":" + number).constData(), "", "xcb");
    ProbeConnection connection = probeDisplays(situation);
    QCOMPARE(situation.xReachable, std::optional<bool>(true));
    QVERIFY(connection);
    markRootWindow(situation.display);
    QVERIFY(rootWindowIsMarked(situation.display));
    // The probe's connection has to live until the mark has been checked. Released earlier, the
    // marking client would be the last one to leave, and the reset would take the property with
    // it.
    connection.reset();
    server.kill();
    server.waitForFinished();
}

// Without /proc the program's own folder is unknown: the folder it was started from and the
// installed prefix are tried.
void TestRunPlan::theToolkitIsLookedForWithoutProc() {
    // The first argument is the program's own folder and the second the name it was started by.
    // With the folder known, the toolkit is looked for beside the program first, then in libexec
    // next to that folder.
    const std::vector<std::string> withProc = toolkitPlaces("/opt/o/bin", "orbinax");
    QCOMPARE(withProc.front(), std::string("/opt/o/bin/orbinax-toolkit"));
    QCOMPARE(withProc.at(1), std::string("/opt/o/bin/../libexec/orbinax/orbinax-toolkit"));

    // The folder is now taken from the start name: /usr/bin/orbinax gives /usr/bin, followed by
    // the same two places. The last entry is the installed prefix, which must be an absolute path
    // so that it does not depend on the current folder.
    const std::vector<std::string> withoutProc = toolkitPlaces("", "/usr/bin/orbinax");
    QCOMPARE(withoutProc.front(), std::string("/usr/bin/orbinax-toolkit"));
    QCOMPARE(withoutProc.at(1), std::string("/usr/bin/../libexec/orbinax/orbinax-toolkit"));
    QVERIFY(withoutProc.back().ends_with("/libexec/orbinax/orbinax-toolkit"));
    QVERIFY(withoutProc.back().front() == '/');

    // A name without a slash was found through PATH and tells no folder, so no place is made up
    // from it.
    const std::vector<std::string> fromPath = toolkitPlaces("", "orbinax");
    QCOMPARE(fromPath.size(), size_t(1)); // the installed prefix alone
}

// No application object is created, so these tests run without a display; the Xvfb process is
// driven by blocking waits, which need no event loop.
QTEST_APPLESS_MAIN(TestRunPlan)
#include "test_run_plan.moc"
