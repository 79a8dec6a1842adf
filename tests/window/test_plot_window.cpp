// The plot window on the offscreen platform: title, menu, icon and size; commands and repaints;
// resizing without a new recording; the About box, help, and the message box and file dialog
// behind the window services, each answered by the test.
#include "ModalAnswer.h"
#include "WindowFakes.h"

#include "about/AboutBox.h"
#include "platform/widgets/QtWinServices.h"
#include "platform/win/WinServices.h"
#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/window/HelpWindow.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/core/MenuCheckMarks.h"
#include "plot/window/reload/WindowSession.h"

#include <QActionGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The menu bar as lines "text|id" or "text|id|shortcut", separators "-", submenus between "{" and "}".
QStringList describeMenu(const QList<QAction*>& actions) {
    // A submenu's lines are appended in place between its braces, so the flat list keeps the order
    // of the menu at every depth, and one comparison with a list of texts notices an item that was
    // moved, renamed or given another id.
    QStringList lines;
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            lines << QStringLiteral("-");
            continue;
        }
        // An action whose data holds no number reads as 0 here.
        QString line = action->text() + QLatin1Char('|') + QString::number(action->data().toInt());
        // toString() gives the portable form of the keys by default, so the expected texts do not
        // depend on the platform or its language.
        if (!action->shortcut().isEmpty()) line += QLatin1Char('|') + action->shortcut().toString();
        lines << line;
        if (action->menu())
            lines << QStringLiteral("{") << describeMenu(action->menu()->actions()) << QStringLiteral("}");
    }
    return lines;
}

QAction* findAction(QWidget& window, int id) {
    // The search goes through all descendants and so reaches items in nested submenus. Titles of
    // submenus are passed over, because they carry ids too but run no command. Callers use the
    // result without a check, so the id has to be in the menu.
    for (QAction* action : window.findChildren<QAction*>())
        if (!action->menu() && action->data().toInt() == id) return action;
    return nullptr;
}

// A shown window with the state and session it works on. The order of the members matters: the
// window is built from the other two and refers to the state afterwards, so it must be declared
// last, which also makes it the first to be destroyed.
struct OpenWindow {
    std::unique_ptr<PlotState> state = smallPlot();
    WindowSession session;
    PlotWindow window{*state, makemetafile(*state), dataSourceNamed("/data/run7.dat"), session};
    OpenWindow() {
        window.showAtStartPosition();
        // A window that never paints fails the first comparison of its frame.
        (void)QTest::qWaitFor([this] { return !window.client().frame().isNull(); });
    }
    // Waits for the paint pass that follows a change.
    bool framePainted(const QImage& before) {
        // Images are compared by their pixels, so a repaint that gives the same picture does not
        // count and the wait ends with false. The caller must copy the frame before it makes the
        // change; a copy taken later could already hold the new picture.
        return QTest::qWaitFor([&] { return window.client().frame() != before; });
    }
};

} // namespace

class TestPlotWindow : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this once before the first test. The tests that expect real message boxes and
    // file dialogs need these services in place; tests that set a handler of their own put the
    // former one back.
    void initTestCase() { installQtWinServices(); }
    void opensWithTitleMenuIconAndSize();
    void checkMarksMoveWithinTheirGroup();
    void shortcutsRunTheirCommands_data();
    void shortcutsRunTheirCommands();
    void commandChangesThePicture();
    void resizeReplaysWithoutRecording();
    void emptyClientDrawsNothingAndSaysNothing();
    void exitEndsTheLoopAndCloseKeepsTheResult();
    void failedPlaybackShowsItsMessage();
    void invalidationDuringAModalOfAPaintRepaints();
    void aboutBox();
    void helpOpensOnlyWithTheLibrary();
    void messageBoxHasWarningIconAndOneButton();
    void fileDialogOpensWithTheRecord();
    void openDialogWithFiltersTakesANameAsTyped();
    void saveDialogOpensCentredWithItsFilters();
    void bitmapDialogStandsOverThePicture();
    void fileDialogListsProcWithoutReadingFiles();
};

void TestPlotWindow::opensWithTitleMenuIconAndSize() {
    OpenWindow w;
    QCOMPARE(w.window.windowTitle(), QStringLiteral("/data/run7.dat"));
    QVERIFY(!w.window.windowIcon().isNull());
    QCOMPARE(w.window.client().size(), QSize(500, 375));
    // Measured in device-independent pixels, as the image itself has more pixels than the client
    // on a scaled screen.
    QCOMPARE(w.window.client().frame().deviceIndependentSize().toSize(), QSize(500, 375));

    // Every item with its text, mnemonic, id and separator, in order.
    const QStringList expected = {"&File|400",
                                  "{",
                                  "Select &Another File to Plot|401|Ctrl+O",
                                  "-",
                                  "Save Modified &Data As|403",
                                  "Save Mod Data &Transposed|406",
                                  "-",
                                  "Save &Metafile As|404|Ctrl+S",
                                  "Save &Bitmap As|405",
                                  "-",
                                  "&Exit|402|Ctrl+Q",
                                  "}",
                                  "&Edit|200",
                                  "{",
                                  "Copy to Clipbrd as &Metafile|201",
                                  "Copy to Clipbrd as &Bitmap|202|Ctrl+C",
                                  "-",
                                  "&Annotate Plot|203",
                                  "-",
                                  "&Grid Labels|0",
                                  "{",
                                  "&Automatic|210",
                                  "&Scientific|211",
                                  "&Fixed Point|212",
                                  "&No Numbering|213",
                                  "}",
                                  "}",
                                  "&Interpolation|300",
                                  "{",
                                  "Straight &Line|301",
                                  "&Smoothed|302",
                                  "&Cubic Spline|303",
                                  "&None- Markers Only|604",
                                  "-",
                                  "&Restore Line|605",
                                  "&Markers On|304",
                                  "Markers &Off|305",
                                  "}",
                                  "&Line |500",
                                  "{",
                                  "Auto Line &Type|502",
                                  "All &Solid Lines|501",
                                  "-",
                                  "Auto &Color Select|601",
                                  "All &Black|603",
                                  "-",
                                  "Thi&n Line Width|702",
                                  "Thic&k Line Width|701",
                                  "}",
                                  "&Plot|0",
                                  "{",
                                  "X Linear|801",
                                  "X Log|802",
                                  "X dB|805",
                                  "-",
                                  "Y Linear|803",
                                  "Y Log|804",
                                  "Y dB|806",
                                  "-",
                                  "Polar Eng'rg CCW|810",
                                  "Polar Azimuth CW|811",
                                  "-",
                                  "Modify Data/Axes|950",
                                  "}",
                                  "&View|1000",
                                  "{",
                                  "&Reload|1001|F5",
                                  "Reload on &Change|1002",
                                  "-",
                                  "Zoom &In|1010|+",
                                  "Zoom &Out|1011|-",
                                  "&Back|1012|Alt+Left",
                                  "&Forward|1013|Alt+Right",
                                  "&Home|1014|Home",
                                  "&Fit Y to Visible X|1015",
                                  "-",
                                  "&Time Axis|1020",
                                  "-",
                                  "&Legend|1030|Ctrl+L",
                                  "Show &All Sets|1031",
                                  "Clear &Style|1021|Ctrl+T",
                                  "}",
                                  "&About|100",
                                  "&Help|990|F1"};
    QCOMPARE(describeMenu(w.window.menuBar()->actions()), expected);
    // Only the options carry check marks, and the items of one group share one exclusive group.
    QHash<int, QActionGroup*> groups;
    // The map remembers the action group that the first item of each menu group was found in, and
    // later items of that menu group are held against it.
    for (QAction* action : w.window.findChildren<QAction*>()) {
        // A new plot has no view to step back or forward to and no hidden set to show.
        const int command = action->data().toInt();
        // Submenu titles are left out of the exception, so they are expected to be enabled
        // whatever id they carry.
        const bool greyed = !action->menu() && (command == IDM_VIEW_BACK || command == IDM_VIEW_FORWARD ||
                                                command == IDM_SHOW_ALL_SETS);
        QCOMPARE(action->isEnabled(), !greyed);
        const int id = action->data().toInt();
        QCOMPARE(action->isCheckable(), !action->menu() && isCheckableMenuItem(id));
        if (!action->isCheckable()) continue;
        QActionGroup* group = action->actionGroup();
        QVERIFY2(group && group->isExclusive(), qPrintable(QString::number(id)));
        // For the first item of a group the map has no entry and value() returns the item's own
        // action group, so the comparison holds. From the second item on it compares with the
        // group stored by the first.
        QCOMPARE(groups.value(int(menuGroupOf(id)), group), group);
        groups.insert(int(menuGroupOf(id)), group);
    }
    // The checkable items are expected to fall into all menu groups but one, so a group whose
    // items lost their check marks shows up here even though every single item passed the loop.
    QCOMPARE(groups.size(), kMenuGroupCount - 1);
}

void TestPlotWindow::checkMarksMoveWithinTheirGroup() {
    OpenWindow w;
    // The item is looked up again at each call, so the mark is read at that moment.
    const auto marked = [&](int id) { return findAction(w.window, id)->isChecked(); };
    QVERIFY(marked(IDM_Y_LINEAR));
    findAction(w.window, IDM_POLAR_CW)->trigger();
    QVERIFY(marked(IDM_POLAR_CW) && !marked(IDM_Y_LINEAR));
    QVERIFY(marked(IDM_X_LINEAR)); // another group keeps its mark
    // A click on the item in force leaves it marked.
    findAction(w.window, IDM_POLAR_CW)->trigger();
    QVERIFY(marked(IDM_POLAR_CW));
    // A refused kind: the scaling puts the axis back, and the mark with it.
    for (int i = 0; i < 4; ++i)
        w.state->dat[0].y[i] = -1.0f;
    // Every Y of the first set is now negative and has no logarithm, so the scaling has something
    // to report. The empty handler swallows that message; a real box would wait for an answer that
    // nobody gives.
    MessageBoxHandler old = setMessageBoxHandler([](std::string_view, std::string_view, unsigned long) {});
    findAction(w.window, IDM_Y_LOG)->trigger();
    setMessageBoxHandler(std::move(old));
    // The axis falls back to linear and not to the polar kind that was in force before the click,
    // so the mark has to follow the state rather than return to the item that last had it.
    QCOMPARE(w.state->ylog, int(IDM_Y_LINEAR));
    QVERIFY(marked(IDM_Y_LINEAR) && !marked(IDM_Y_LOG));
}

void TestPlotWindow::shortcutsRunTheirCommands_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("id");
    QTest::newRow("Ctrl+O: another file") << QKeySequence(QStringLiteral("Ctrl+O")) << int(IDM_FILE_ANOTHER);
    QTest::newRow("Ctrl+S: save metafile") << QKeySequence(QStringLiteral("Ctrl+S")) << int(IDM_SAVE_META);
    QTest::newRow("Ctrl+C: copy bitmap") << QKeySequence(QStringLiteral("Ctrl+C")) << int(IDM_COPY_BITMAP);
    QTest::newRow("Ctrl+Q: exit") << QKeySequence(QStringLiteral("Ctrl+Q")) << int(IDM_EXIT);
    QTest::newRow("Ctrl+L: legend") << QKeySequence(QStringLiteral("Ctrl+L")) << int(IDM_LEGEND);
}

void TestPlotWindow::shortcutsRunTheirCommands() {
    QFETCH(QKeySequence, keys);
    QFETCH(int, id);
    OpenWindow w;
    w.window.activateWindow();
    // Qt delivers shortcuts to the active window, so keys sent earlier could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Some of these commands ask for a file. The handler cancels at once in place of a dialog that
    // would block the test.
    FileDialogHandler old = setFileDialogHandler([](FILEDLG& dialog) { dialog.lReturn = DID_CANCEL; });
    // The spy counts the action's signal and not what the command does. Two items with the same
    // keys would make the shortcut ambiguous, neither would be triggered, and the count would be
    // 0.
    QSignalSpy triggered(findAction(w.window, id), &QAction::triggered);
    QTest::keySequence(&w.window, keys);
    // Put back before the comparison, because a failed QCOMPARE returns at once and would leave
    // the cancelling handler to the tests that follow.
    setFileDialogHandler(std::move(old));
    QCOMPARE(triggered.count(), 1);
}

void TestPlotWindow::commandChangesThePicture() {
    OpenWindow w;
    const QImage before = w.window.client().frame();
    findAction(w.window, IDM_COLOR_BLACK)->trigger();
    QCOMPARE(w.state->line_color, int(IDM_COLOR_BLACK));
    // The recording handed to the constructor is not counted, so one command that changes the
    // picture gives 1. The suffix is needed because QCOMPARE wants both sides of the same type.
    QCOMPARE(w.window.proc().recording_count, 1L);
    QVERIFY(w.framePainted(before));

    // The second change is measured against the black picture; compared with the first frame, the
    // wait could be satisfied by the colour change alone.
    const QImage black = w.window.client().frame();
    findAction(w.window, IDM_Y_LOG)->trigger();
    QCOMPARE(w.state->ylog, int(IDM_Y_LOG));
    QVERIFY(w.framePainted(black));
}

void TestPlotWindow::resizeReplaysWithoutRecording() {
    OpenWindow w;
    const QImage before = w.window.client().frame();
    // The menu bar keeps its height, so the client grows by the same amounts as the window: from
    // 500 by 375 to 700 by 475.
    w.window.resize(w.window.width() + 200, w.window.height() + 100);
    // The new frame comes with a later paint pass, so the comparison is repeated while events are
    // processed.
    QTRY_COMPARE(w.window.client().frame().deviceIndependentSize().toSize(), w.window.client().size());
    QCOMPARE(w.window.client().size(), QSize(700, 475));
    QCOMPARE(w.window.proc().cx, 700L);
    // The scale is a fraction with 16 binary places: 700 * 65536 / 500 is 91750 after the division
    // drops the rest, or about 1.4 times the width at the start.
    QCOMPARE(w.window.proc().transform_x, (700L * 65536) / 500);
    // Still no new recording: the larger picture is the old recording played at another scale.
    QCOMPARE(w.window.proc().recording_count, 0L);
}

// A client without pels (a window shrunk to its menu bar) has nothing to play into: no picture
// and no playback message until it has a size again.
void TestPlotWindow::emptyClientDrawsNothingAndSaysNothing() {
    // Passes the window procedure's repaint requests on to the client. The procedure needs a host
    // before the client exists, so the pointer is filled in afterwards, and nothing may ask for a
    // repaint until then.
    struct ClientHost : FakeHost {
        PlotClient* client = nullptr;
        void invalidate() override { client->invalidate(); }
    } host;
    auto state = smallPlot();
    RecordingSink scaling;
    ClientWndProc proc(*state, host, makemetafile(*state), scaling);
    // Declared after the procedure it is attached to, so it is destroyed first and does not
    // outlive it.
    PlotClient client;
    host.client = &client;
    client.attach(proc);
    std::vector<std::string> messages;
    // Collects the texts instead of opening boxes, so a playback message from either paint pass is
    // seen at the end of the test without anything blocking.
    const MessageBoxHandler old = setMessageBoxHandler(
        [&](std::string_view text, std::string_view, unsigned long) { messages.emplace_back(text); });

    client.resize(300, 0);
    client.show();
    // Without this the frame would be null simply because no paint had run yet, and the check
    // would prove nothing.
    QCoreApplication::sendPostedEvents(&client); // the paint pass the size queued
    QVERIFY(client.frame().isNull());
    // With a height the same client paints normally, which shows that the empty pass left it
    // usable.
    client.resize(300, 200);
    QTRY_COMPARE(client.frame().deviceIndependentSize().toSize(), QSize(300, 200));
    setMessageBoxHandler(old);
    QVERIFY(messages.empty());
}

void TestPlotWindow::exitEndsTheLoopAndCloseKeepsTheResult() {
    {
        OpenWindow w;
        w.state->return_value = 1;
        // exec() returns only when the loop ends, so the command has to be queued beforehand; a
        // timer of 0 fires as soon as the loop runs. The result is 1 before the command, so the 0
        // afterwards must come from it.
        QTimer::singleShot(0, [&] { findAction(w.window, IDM_EXIT)->trigger(); });
        w.window.exec();
        QCOMPARE(w.state->return_value, 0);
    }
    {
        // A second window, since the first loop has ended. Closing the window ends the loop as
        // Exit does, but must leave the result alone, or a failed run would report success.
        OpenWindow w;
        w.state->return_value = 1; // as a scaling failure leaves it
        QTimer::singleShot(0, [&] { w.window.close(); });
        w.window.exec();
        QCOMPARE(w.state->return_value, 1);
    }
}

void TestPlotWindow::failedPlaybackShowsItsMessage() {
    OpenWindow w;
    w.window.proc().hmf.page = SIZEL{0, 0}; // nothing can be played
    QString title, text;
    // The first function only asks for a repaint; the box is opened later by the paint pass that
    // follows. The second one reads the box while it is open and closes it, as the paint pass is
    // held up until then.
    QVERIFY(answerModal<QMessageBox>([&] { w.window.invalidate(); },
                                     [&](QMessageBox& box) {
                                         title = box.windowTitle();
                                         text = box.text();
                                         box.accept();
                                     }));
    QCOMPARE(title, QStringLiteral("ORBINAX/2"));
    QCOMPARE(text, QStringLiteral("Error playing Metafile.Code=1 Severity=4 return=0"));
}

// A paint that opens a modal box runs its loop inside the paint pass. An invalidation that arrives
// meanwhile cannot paint then; it must get a pass of its own once the box is closed.
void TestPlotWindow::invalidationDuringAModalOfAPaintRepaints() {
    OpenWindow w;
    w.window.proc().hmf.page = SIZEL{0, 0}; // the next paint fails and says so in a box
    QVERIFY(answerModal<QMessageBox>([&] { w.window.invalidate(); },
                                     [&](QMessageBox& box) {
                                         // The failing paint is still waiting for its box at this
                                         // point. The new recording makes the next playback
                                         // possible, but cannot rescue the one in progress.
                                         w.window.proc().rerecord(); // a picture that plays again
                                         w.window.invalidate();
                                         // Gives the queued repaint its chance while the box is
                                         // open. If it were dropped here as a paint within a
                                         // paint, no other event would bring the picture back.
                                         QCoreApplication::processEvents(); // as the box's loop would
                                         box.accept();
                                     }));
    // Looks for any pixel that is not a shade of grey: equal parts such as (128, 128, 128) do not
    // count, (255, 0, 0) does. Background and black drawing therefore cannot pass for the coloured
    // curves.
    auto hasCurves = [&] {
        const QImage frame = w.window.client().frame().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb p = frame.pixel(x, y);
                if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) return true;
            }
        return false;
    };
    // The test asks for no further repaint, so the picture must come from the request made while
    // the box was open.
    QVERIFY(QTest::qWaitFor(hasCurves));
}

void TestPlotWindow::aboutBox() {
    OpenWindow w;
    QStringList texts;
    QRect geometry;
    bool frameless = false;
    QVERIFY(answerModal<AboutBox>([&] { findAction(w.window, IDM_ABOUT)->trigger(); },
                                  [&](AboutBox& box) {
                                      // Labels without text are left out, so the count below
                                      // covers just the lines of text.
                                      for (QLabel* label : box.findChildren<QLabel*>())
                                          if (!label->text().isEmpty()) texts << label->text();
                                      // Position and flags are copied while the box is open,
                                      // because it is not there to be asked after it has closed.
                                      geometry = box.frameGeometry();
                                      frameless = box.windowFlags().testFlag(Qt::FramelessWindowHint);
                                      QPushButton* ok = box.findChild<QPushButton*>();
                                      QVERIFY(ok && ok->text() == QStringLiteral("OK"));
                                      ok->click();
                                  }));
    QVERIFY(texts.contains(QStringLiteral("ORBINAX/2  for OS/2  v1.2")));
    QVERIFY(texts.contains(QStringLiteral("Written by:-")));
    QVERIFY(texts.contains(QStringLiteral("July 1996")));
    QVERIFY(texts.contains(QString(28, QLatin1Char('-'))));
    QCOMPARE(texts.size(), 6); // the title, "Written by:-", two credit lines, the date and the dashes
    QVERIFY(frameless);
    // The full screen is the reference here, including any panels.
    const QPoint screenCentre = w.window.screen()->geometry().center();
    // One pel of tolerance, since the centre of a rectangle is rounded to whole pels and a box of
    // odd size cannot stand exactly in the middle of an even screen.
    QVERIFY(qAbs(geometry.center().x() - screenCentre.x()) <= 1);
    QVERIFY(qAbs(geometry.center().y() - screenCentre.y()) <= 1);
    QCOMPARE(w.window.proc().recording_count, 0L); // closing it changes nothing
}

void TestPlotWindow::helpOpensOnlyWithTheLibrary() {
    OpenWindow w;
    const QString library = helpLibraryPath();
    // A copy left by an earlier run would hide the message about the missing library, and
    // QFile::copy() further down does not overwrite an existing file.
    QFile::remove(library);
    // Finds help windows by their kind among the top-level widgets. Hidden ones are skipped, so a
    // window that was closed but not yet deleted does not count as open.
    auto helpWindows = [] {
        QList<QTextBrowser*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* browser = qobject_cast<QTextBrowser*>(widget); browser && browser->isVisible())
                found << browser;
        return found;
    };
    QString title, text;
    QVERIFY(answerModal<QMessageBox>([&] { findAction(w.window, IDM_HELP)->trigger(); },
                                     [&](QMessageBox& box) {
                                         title = box.windowTitle();
                                         text = box.text();
                                         box.button(QMessageBox::Ok)->click();
                                     }));
    QCOMPARE(title, QStringLiteral("Orbinax/2 Help"));
    // Every place tried, with its reason: beside the program and the installed data folder.
    const QStringList places = helpLibraryPlaces();
    // The first place is the one this test removes and fills itself. The second is checked by its
    // ending alone, because its beginning depends on the installation.
    QCOMPARE(places.size(), 2);
    QCOMPARE(places.front(), library);
    QVERIFY(places.back().endsWith(QLatin1String("share/orbinax/Orbinax2.hlp")));
    for (const QString& place : places)
        QVERIFY2(text.contains(QLatin1Char('"') + place + QStringLiteral("\": No such file")),
                 qPrintable(text));
    QVERIFY(helpWindows().isEmpty());

    QVERIFY(QFile::copy(QStringLiteral(ORBINAX_SOURCE_DIR "/resources/help/Orbinax2.hlp"), library));
    // F1 is a shortcut of the plot window, so that window has to be active again after the message
    // box.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::keyClick(&w.window, Qt::Key_F1);
    QTRY_COMPARE(helpWindows().size(), 1);
    QTextBrowser* help = helpWindows().constFirst();
    QCOMPARE(help->windowTitle(), QStringLiteral("Orbinax/2 Help"));
    const QString contents = help->toPlainText();
    for (const char* topic :
         {"xytransposed", "Select Another File to Plot", "button 2", "OPTIONCODE", "110000"})
        QVERIFY2(contents.contains(QLatin1String(topic)), topic);

    // A link followed, then Help again: the contents page from its top, in the same window.
    QScrollBar* scroll = help->verticalScrollBar();
    // Known to be at the top before the jump, so that a later value above 0 can only come from the
    // link.
    QCOMPARE(scroll->value(), 0);
    help->setSource(QUrl(QStringLiteral("#messages")),
                    QTextDocument::HtmlResource); // as a click on the link does
    QTRY_VERIFY(scroll->value() > 0);
    findAction(w.window, IDM_HELP)->trigger();
    // The list must hold the same object as before: neither a second window nor a new one in place
    // of the first.
    QCOMPARE(helpWindows(), QList<QTextBrowser*>{help});
    QCOMPARE(scroll->value(), 0);
    // The jump must not remain in the history, or Back would lead from the freshly opened contents
    // page to the old place.
    QVERIFY(!help->isBackwardAvailable());

    // Escape closes it.
    QVERIFY(QTest::qWaitForWindowActive(help));
    // Sent to the help window itself, which has to be active; the plot window stays open.
    QTest::keyClick(help, Qt::Key_Escape);
    QTRY_VERIFY(helpWindows().isEmpty());
    // Removes the copy, so that later runs begin without the library.
    QFile::remove(library);
}

void TestPlotWindow::messageBoxHasWarningIconAndOneButton() {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    int buttons = 0;
    // Calls the service directly, with no plot window behind it. The answer copies what it needs
    // from the box before the click, because the box is gone when the call returns.
    QVERIFY(answerModal<QMessageBox>(
        [] { WinMessageBox("Can't open input data file", "File Access Error", MB_OK | MB_ICONEXCLAMATION); },
        [&](QMessageBox& box) {
            icon = box.icon();
            title = box.windowTitle();
            text = box.text();
            buttons = int(box.buttons().size());
            box.button(QMessageBox::Ok)->click();
        }));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(title, QStringLiteral("File Access Error"));
    QCOMPARE(text, QStringLiteral("Can't open input data file"));
    QCOMPARE(buttons, 1);
}

void TestPlotWindow::fileDialogOpensWithTheRecord() {
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("run7.dat"));
    // An empty file is enough, but it has to exist: an open dialog does not accept the name of a
    // missing one. The temporary object closes it at the end of the statement.
    QFile(chosen).open(QIODevice::WriteOnly);

    FILEDLG record;
    record.fl = FDS_CENTER | FDS_OPEN_DIALOG;
    record.pszTitle = "Select data file";
    // A full path gives the dialog its folder and its proposed file at once, so it can be accepted
    // below without typing anything.
    record.szFullFile = chosen.toStdString(); // the file chosen last
    QString title, directory;
    QStringList filters;
    QVERIFY(answerModal<QFileDialog>([&] { WinFileDlg(record); },
                                     [&](QFileDialog& dialog) {
                                         title = dialog.windowTitle();
                                         directory = dialog.directory().absolutePath();
                                         filters = dialog.nameFilters();
                                         // QFileDialog declares accept() as protected, while
                                         // QDialog has it public. The cast gets past that, and as
                                         // the function is virtual the file dialog's own version
                                         // still runs.
                                         static_cast<QDialog&>(dialog).accept(); // as the Open button does
                                     }));
    QCOMPARE(title, QStringLiteral("Select data file"));
    QCOMPARE(directory, QDir(folder.path()).absolutePath());
    QVERIFY(filters.contains(QStringLiteral("*.dat")));
    QCOMPARE(record.lReturn, long(DID_OK));
    QCOMPARE(QString::fromStdString(record.szFullFile), chosen);

    // The same record again, now with a pattern in place of a path: the pattern becomes the first
    // filter, and the record's former OK must be replaced by the cancel.
    record.szFullFile = "*.dat";
    QVERIFY(answerModal<QFileDialog>([&] { WinFileDlg(record); },
                                     [&](QFileDialog& dialog) {
                                         filters = dialog.nameFilters();
                                         dialog.reject();
                                     }));
    QCOMPARE(filters.constFirst(), QStringLiteral("*.dat"));
    QCOMPARE(record.lReturn, long(DID_CANCEL));
}

// The data file dialog offers its filters, the first proposed; a file without extension typed in
// it is that file, not one with the first filter's extension added.
void TestPlotWindow::openDialogWithFiltersTakesANameAsTyped() {
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("run7"));
    QFile(chosen).open(QIODevice::WriteOnly);
    // Both run7 and run7.dat exist, so an extension added by mistake would still open a file
    // without complaint. The difference then shows in the returned name.
    QFile(chosen + QStringLiteral(".dat")).open(QIODevice::WriteOnly);

    FILEDLG record;
    record.fl = FDS_CENTER | FDS_OPEN_DIALOG;
    record.pszTitle = "Select data file";
    record.szFullFile = "*.dat";
    record.filters = {"Data files (*.dat *.csv *.tsv)", "All files (*)"};
    QStringList filters;
    QString proposedFilter;
    QVERIFY(answerModal<QFileDialog>([&] { WinFileDlg(record); },
                                     [&](QFileDialog& dialog) {
                                         filters = dialog.nameFilters();
                                         proposedFilter = dialog.selectedNameFilter();
                                         // The record names no folder, so the answer moves the
                                         // dialog to the test's own one before the name is typed.
                                         dialog.setDirectory(folder.path());
                                         // The object name belongs to Qt's own file dialog. A
                                         // native dialog of the platform has no such child, so the
                                         // test depends on the Qt one being used.
                                         auto* edit =
                                             dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                         QVERIFY(edit);
                                         edit->setText(QStringLiteral("run7"));
                                         QTest::keyClick(edit, Qt::Key_Return); // opens
                                     }));
    QCOMPARE(filters, (QStringList{"Data files (*.dat *.csv *.tsv)", "All files (*)"}));
    QCOMPARE(proposedFilter, QStringLiteral("Data files (*.dat *.csv *.tsv)"));
    QCOMPARE(record.lReturn, long(DID_OK));
    QCOMPARE(QString::fromStdString(record.szFullFile), chosen);
}

// Save Metafile As from the menu: centred on the screen, SVG proposed, and a name typed without
// extension saved with the extension of the filter in use.
void TestPlotWindow::saveDialogOpensCentredWithItsFilters() {
    OpenWindow w;
    QTemporaryDir folder;
    QRect geometry;
    QStringList filters;
    QString proposedFilter;
    // Builds the answer for one save. The results are captured by reference and serve both saves;
    // filter and name are captured by value, because they are parameters of this outer function
    // and are gone when the dialog opens. A null filter leaves the proposed one in force.
    auto answer = [&](const char* filter, const char* name) {
        return [&, filter, name](QFileDialog& dialog) {
            geometry = dialog.frameGeometry();
            filters = dialog.nameFilters();
            proposedFilter = dialog.selectedNameFilter();
            dialog.setDirectory(folder.path());
            if (filter) {
                // As the user picks it: through the filter list.
                auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                QVERIFY(types);
                types->setFocus();
                // Steps down the list until the wanted entry is current. The entry must therefore
                // stand below the starting one and match exactly, or the loop does not end.
                while (types->currentText() != QLatin1String(filter))
                    QTest::keyClick(types, Qt::Key_Down);
            }
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(QString::fromLatin1(name));
            QTest::keyClick(edit, Qt::Key_Return); // saves
        };
    };
    QVERIFY(answerModal<QFileDialog>([&] { findAction(w.window, IDM_SAVE_META)->trigger(); },
                                     answer(nullptr, "plot")));
    QCOMPARE(filters, (QStringList{"SVG picture (*.svg)", "PDF document (*.pdf)", "All files (*)"}));
    QCOMPARE(proposedFilter, QStringLiteral("SVG picture (*.svg)"));
    // Unlike the About box, the dialog is measured against the area that panels leave free.
    const QPoint screenCentre = w.window.screen()->availableGeometry().center();
    // Centred as its size is known before it shows: its frame may add a few pels to one side.
    QVERIFY2((geometry.center() - screenCentre).manhattanLength() <= 6,
             qPrintable(QStringLiteral("dialog centre %1,%2, screen centre %3,%4")
                            .arg(geometry.center().x())
                            .arg(geometry.center().y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
    // The real save runs behind the dialog, so the file is looked for on disk under the name with
    // its added extension.
    QVERIFY(QFile(folder.filePath("plot.svg")).exists());

    QVERIFY(answerModal<QFileDialog>([&] { findAction(w.window, IDM_SAVE_META)->trigger(); },
                                     answer("PDF document (*.pdf)", "plot")));
    QFile pdf(folder.filePath("plot.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these four bytes. The extension alone would not show that the content
    // followed the chosen filter as well.
    QVERIFY(pdf.read(4) == "%PDF");
}

// A bitmap file requested from the start (option code 30000): the window shows the picture before
// the Save Bitmap dialog opens over it.
void TestPlotWindow::bitmapDialogStandsOverThePicture() {
    auto state = smallPlot();
    // Set before the window is built and shown. OpenWindow is no help here, because its
    // constructor shows the window before the test can answer the dialog.
    state->Save_Bitmap = 1;
    WindowSession session;
    PlotWindow window(*state, makemetafile(*state), dataSourceNamed("/data/run7.dat"), session);
    int darkPels = 0;
    QVERIFY(answerModal<QFileDialog>([&] { window.showAtStartPosition(); },
                                     [&](QFileDialog& dialog) {
                                         // The picture is taken while the dialog is open, as the
                                         // order of the two is what is being tested.
                                         const QImage shown = window.client().grab().toImage();
                                         for (int y = 0; y < shown.height(); ++y)
                                             for (int x = 0; x < shown.width(); ++x)
                                                 darkPels += qGray(shown.pixel(x, y)) < 100;
                                         dialog.reject();
                                     }));
    // A pel counts as dark when its grey value is below 100: black gives 0, pure red 87 and pure
    // blue 39, while a white background gives 255. A blank client therefore stays at 0.
    QVERIFY2(darkPels > 1000, qPrintable(QString::number(darkPels))); // frame, grid, curves, texts
    // Cleared although the dialog was cancelled, so the request holds for one dialog and later
    // paints do not open it again.
    QCOMPARE(state->Save_Bitmap, 0u);
}

// Typing a folder name lists it as the user types. Nothing may read the listed files: under /proc
// some never answer (kmsg waits for kernel messages), and the dialog would wait with them. The
// kernel reports every opening of a file in a watched folder; listing one opens none of its files.
void TestPlotWindow::fileDialogListsProcWithoutReadingFiles() {
    QTemporaryDir folder;
    for (const char* name : {"readings", "plot.svg"}) {
        // The file is closed at the end of each pass, before the watch begins, so the test's own
        // openings are not reported. It gets some content, so that anything guessing a type from
        // the content would have something to read.
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("0 1\n***\n###\n");
    }
    // Non-blocking, so that reading the events later ends when the queue is empty instead of
    // waiting for another one.
    const int watch = inotify_init1(IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(folder.path()).constData(), IN_OPEN) >= 0);
    FILEDLG listing;
    listing.fl = FDS_CENTER | FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB;
    listing.szFullFile = (folder.path() + QStringLiteral("/*.svg")).toStdString();
    listing.filters = {"SVG picture (*.svg)", "All files (*)"};
    QString type;
    QVERIFY(answerModal<QFileDialog>([&] { WinFileDlg(listing); },
                                     [&](QFileDialog& dialog) {
                                         // The proposed filter would leave out the file without an
                                         // extension, which is the one whose type cannot be told
                                         // from its name.
                                         dialog.selectNameFilter(QStringLiteral("All files (*)"));
                                         auto* model = dialog.findChild<QFileSystemModel*>();
                                         QVERIFY(model);
                                         const QString readings = folder.filePath(QStringLiteral("readings"));
                                         (void)QTest::qWaitFor([&] {
                                             // The model gathers file details in the background,
                                             // so the type is empty at first. Waiting for it
                                             // ensures that the list has really looked at the file
                                             // before the dialog closes; otherwise an empty event
                                             // list would prove nothing.
                                             type = model->type(model->index(readings));
                                             return !type.isEmpty();
                                         });
                                         dialog.reject();
                                     }));
    QVERIFY(!type.isEmpty()); // the list has shown the file
    QStringList opened;
    // The bytes are read as event structures below, so the buffer needs their alignment.
    alignas(inotify_event) char events[4096];
    // Events differ in length: a fixed head, then a name padded with zeros. For "readings" the
    // head takes 16 bytes and the padded name 16, so the next event starts 32 bytes on. An event
    // without a name concerns the folder itself, which a listing has to open, and is left out.
    for (ssize_t got; (got = read(watch, events, sizeof events)) > 0;)
        for (char* p = events; p < events + got;
             p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
            if (const auto* event = reinterpret_cast<inotify_event*>(p); event->len > 0)
                opened << QString::fromLocal8Bit(event->name);
    close(watch);
    QCOMPARE(opened, QStringList());

    FILEDLG record;
    record.fl = FDS_CENTER | FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB;
    record.pszTitle = "Select Meta O/P File";
    record.szFullFile = "*.svg";
    record.filters = {"SVG picture (*.svg)", "All files (*)"};
    QElapsedTimer clock;
    QVERIFY(answerModal<QFileDialog>(
        [&] { WinFileDlg(record); },
        [&](QFileDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            auto* model = dialog.findChild<QFileSystemModel*>();
            QVERIFY(model);
            // Attached before the typing, because the folder may be loaded while the keys are
            // still being sent.
            QSignalSpy listed(model, &QFileSystemModel::directoryLoaded);
            // Sent key by key as a user would type, so the dialog also reacts to the partial paths
            // on the way.
            QTest::keyClicks(edit, QStringLiteral("/proc/self/"));
            // The file list has looked at every entry of /proc/self.
            QVERIFY(QTest::qWaitFor(
                [&] {
                    // The signal carries the path of the loaded folder. Other folders may be
                    // reported first, so all signals so far are searched; comparing the beginning
                    // accepts the path with or without its final slash.
                    for (const QList<QVariant>& signal : listed)
                        if (signal.at(0).toString().startsWith(QLatin1String("/proc/self"))) return true;
                    return false;
                },
                10000));
            // Started only now, so the time for listing the folder is not counted. The clock is
            // read after the dialog call has returned and so measures the closing, which would
            // drag on if a background read were stuck on a file that does not answer.
            clock.start();
            dialog.reject();
        }));
    QCOMPARE(record.lReturn, long(DID_CANCEL));
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

// Creates the application object that widgets, shortcuts and event loops need before any test
// runs.
QTEST_MAIN(TestPlotWindow)
#include "test_plot_window.moc"
