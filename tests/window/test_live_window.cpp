// The plot window around a data file on disk, offscreen: the View menu, F5 and its refusal, Reload
// on Change with files written in place, renamed over, refused, removed and written again, changed
// before the window opened, behind a link pointed elsewhere, or beside it in its folder; check
// marks that follow the state, dropped files, and the data cursor's tooltip. Reads run while the
// window goes on: held at their start, they show the busy bar, take no command, and Escape or
// closing the window gives them up. Every wait is for a condition: where something must not
// happen, for the watch to have looked at the change and have no look due.
#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/table/TablePlot.h"
#include "plot/window/BackgroundRead.h"
#include "plot/window/FileReloader.h"
#include "plot/window/FileWatch.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/ReadProgress.h"
#include "plot/window/reload/PlotReload.h"
#include "plot/window/reload/WindowSession.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QByteArray kFirst = "\"Time (s)\"\n\"Voltage\"\n\"Run 7\"\n0 1.5\n1 1.7\n2 1.6\n3 2.1\n***\n###\n";
const QByteArray kSecond = "\"Time (s)\"\n\"Voltage\"\n\"Run 8\"\n0 15\n1 17\n2 16\n3 21\n4 30\n***\n###\n";
const QByteArray kThird = "\"Time (s)\"\n\"Voltage\"\n\"Run 9\"\n0 5\n1 7\n2 6\n***\n###\n";

QByteArray tooManyPoints() {
    QByteArray text = "\"x\"\n\"y\"\n\"t\"\n";
    for (int i = 0; i < 1250; ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number(i % 7) + '\n';
    return text + "***\n###\n";
}

void writeInPlace(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

// As editors and many programs save: a new file renamed over the old one.
void writeByRename(const QString& path, const QByteArray& text) {
    writeInPlace(path + QStringLiteral(".new"), text);
    QVERIFY(std::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                        QFile::encodeName(path).constData()) == 0);
}

QAction* findAction(QWidget& window, int id) {
    for (QAction* action : window.findChildren<QAction*>())
        if (!action->menu() && action->data().toInt() == id) return action;
    return nullptr;
}

// Message boxes and file dialogs, counted instead of shown.
struct Modals {
    QStringList boxes; // "title|text"
    int fileDialogs = 0;
    MessageBoxHandler oldBox =
        setMessageBoxHandler([this](std::string_view text, std::string_view title, unsigned long) {
            boxes << QString::fromUtf8(title.data(), qsizetype(title.size())) + QLatin1Char('|') +
                         QString::fromUtf8(text.data(), qsizetype(text.size()));
        });
    FileDialogHandler oldDialog = setFileDialogHandler([this](FILEDLG& dialog) {
        ++fileDialogs;
        dialog.lReturn = DID_CANCEL;
    });
    ~Modals() {
        setMessageBoxHandler(std::move(oldBox));
        setFileDialogHandler(std::move(oldDialog));
    }
};

// A window on a data file, as the program opens it: read first, the window after.
struct LiveWindow {
    struct Unread {}; // the test puts the file in place, reads it and opens the window
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("run.dat"));
    std::unique_ptr<PlotState> state;
    WindowSession session; // what the start-up loop keeps for the run
    std::unique_ptr<PlotWindow> window;

    explicit LiveWindow(bool watch = false) {
        writeInPlace(path, kFirst);
        read();
        open(watch);
    }
    explicit LiveWindow(Unread) {}
    void read() {
        const auto defaults = std::make_unique<PlotState>();
        state =
            std::move(readFreshPlot(dataSourceNamed(QFile::encodeName(path).constData()), *defaults).state);
    }
    void open(bool watch) {
        state->start_options.watch = watch; // --watch
        std::strcpy(state->szTitle, "ORBINAX/2  for OS/2  v1.2");
        window = std::make_unique<PlotWindow>(
            *state, makemetafile(*state), dataSourceNamed(QFile::encodeName(path).toStdString()), session);
        window->showAtStartPosition();
        (void)QTest::qWaitFor([this] { return !window->client().frame().isNull(); });
    }
    FileReloader& reloader() { return window->reloader(); }
    const FileWatch& watch() { return *window->reloader().watch(); }
    int taken() { return window->reloader().reloadsTaken(); }
    // The watch has looked more than `looks` times and has no look due: what it saw is dealt with.
    bool settledAfter(int looks) {
        return QTest::qWaitFor([&] { return watch().looks() > looks && !watch().lookDue(); }, 3000);
    }
    // A file written beside the data file: once the watch has dealt with it, it has dealt with
    // everything that came before it too.
    bool probe() {
        const int looks = watch().looks();
        writeInPlace(dir.filePath(QStringLiteral("notes.txt")), "probe\n");
        return settledAfter(looks);
    }
    bool checked(int id) { return findAction(*window, id)->isChecked(); }
};

// Holds every read the window starts at its beginning, as a slow disk or a large file would, until
// the test opens the gate; once a read is held, `whileHeld` runs in the window's event loop, which
// is then the wait for the read.
class HeldReads {
  public:
    HeldReads() {
        BackgroundRead::setGateForTesting([gate = m_gate] {
            ++gate->entered;
            QMetaObject::invokeMethod(
                qApp, [gate] { gate->whileHeld(); }, Qt::QueuedConnection);
            while (!gate->open)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++gate->left;
        });
    }
    ~HeldReads() {
        open();
        BackgroundRead::setGateForTesting({});
    }
    void whileHeld(std::function<void()> action) { m_gate->whileHeld = std::move(action); }
    void open() { m_gate->open = true; }
    int entered() const { return m_gate->entered; } // reads that came to the gate
    int left() const { return m_gate->left; }       // reads that went on past it

  private:
    struct Gate {
        std::function<void()> whileHeld = [] {};
        std::atomic<bool> open = false;
        std::atomic<int> entered = 0;
        std::atomic<int> left = 0;
    };
    std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
};

// The window's commands are back and no read is left over.
bool idle(PlotWindow& window) {
    return !window.reads().running() && !window.reads().progress() && window.menuBar()->isEnabled() &&
           window.client().isEnabled() && window.acceptDrops();
}

} // namespace

using WindowStep = std::function<void(LiveWindow&)>;

class TestLiveWindow : public QObject {
    Q_OBJECT
  private slots:
    void viewMenuBetweenPlotAndAbout();
    void f5ReloadsAndKeepsTheOptions();
    void f5RefusalShowsTheReasonOnceAndKeepsThePlot();
    void standardInputReloadsItsKeptText();
    void reloadOnChangeFollowsTheFile();
    void aGrownTableIsReloadedFromItsNewRows();
    void refusedReloadOnChangeSaysSoInTheTitle();
    void watchedWindowTurnsReloadOnChangeOff();
    void reloadOnChangeWaitsForAnOpenDialog();
    void changeBeforeTheWindowOpensIsShown();
    void linkPointedElsewhereIsFollowed();
    void changeWhileUnreadableIsShownOnceReadable();
    void anotherFileInTheFolderIsLeftAlone();
    void checkMarksFollowTheState();
    void droppedFiles();
    void anotherFileKeepsThePlotUntilOneIsTaken();
    void aPipeChosenInTheWindowIsReadWithoutFreezingIt();
    void aSlowFileChosenInTheWindowIsReadWhileItGoesOn();
    void escapeGivesTheReadUpAndKeepsThePlot_data();
    void escapeGivesTheReadUpAndKeepsThePlot();
    void closingTheWindowGivesTheReadUp();
    void reloadOnChangeWaitsForARead();
    void dataCursorTooltip();
};

void TestLiveWindow::viewMenuBetweenPlotAndAbout() {
    LiveWindow w;
    QStringList bar;
    for (QAction* action : w.window->menuBar()->actions())
        bar << action->text();
    QCOMPARE(bar, (QStringList{"&File", "&Edit", "&Interpolation", "&Line ", "&Plot", "&View", "&About",
                               "&Help"}));
    QMenu* view = w.window->menuBar()->actions().at(5)->menu();
    QVERIFY(view);
    // Reload, Reload on Change, then the zoom and history items after a separator, Time Axis after
    // another, and the legend's and Clear Style after a third.
    QCOMPARE(view->actions().size(), 15);
    QVERIFY(view->actions().at(2)->isSeparator());
    QCOMPARE(view->actions().at(0)->text(), QStringLiteral("&Reload"));
    QCOMPARE(view->actions().at(0)->data().toInt(), int(IDM_RELOAD));
    QCOMPARE(view->actions().at(0)->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(view->actions().at(1)->text(), QStringLiteral("Reload on &Change"));
    QCOMPARE(view->actions().at(1)->data().toInt(), int(IDM_RELOAD_ON_CHANGE));
    QVERIFY(view->actions().at(1)->isCheckable());
    QVERIFY(!view->actions().at(1)->isChecked()); // off by default
    QVERIFY(!view->actions().at(0)->isCheckable());
}

void TestLiveWindow::f5ReloadsAndKeepsTheOptions() {
    LiveWindow w;
    Modals modals;
    findAction(*w.window, IDM_WIDTH_THIN)->trigger();
    findAction(*w.window, IDM_Y_LOG)->trigger();
    findAction(*w.window, IDM_CLEAR_STYLE)->trigger();
    w.state->ptlBoxStart[0] = {100, 100};
    const QSize size = w.window->size();
    const QImage before = w.window->client().frame();

    writeInPlace(w.path, kSecond);
    QTest::keyClick(w.window.get(), Qt::Key_F5);
    QCOMPARE(w.reloader().reloadsTaken(), 1);
    QCOMPARE(w.state->dat[0].npoints, 5);
    QCOMPARE(w.state->label[2], "Run 8");
    QCOMPARE(w.state->line_width, int(IDM_WIDTH_THIN));
    QCOMPARE(w.state->ylog, int(IDM_Y_LOG));
    QCOMPARE(w.state->ptlBoxStart[0].x, 100);
    QVERIFY(w.state->ymax >= 30.0f); // scaled anew
    QCOMPARE(w.window->size(), size);
    QVERIFY(QTest::qWaitFor([&] { return w.window->client().frame() != before; }));
    QVERIFY(w.checked(IDM_WIDTH_THIN) && w.checked(IDM_Y_LOG) && w.checked(IDM_CLEAR_STYLE));
    QCOMPARE(w.state->style, PlotStyle::Clear);
    QVERIFY(modals.boxes.isEmpty());
}

void TestLiveWindow::f5RefusalShowsTheReasonOnceAndKeepsThePlot() {
    LiveWindow w;
    Modals modals;
    const int recordings = int(w.window->proc().recording_count);
    writeInPlace(w.path, tooManyPoints());
    QTest::keyClick(w.window.get(), Qt::Key_F5);
    QCOMPARE(modals.boxes, QStringList{"ORBINAX/2 Error. Restarting|Too many data points in a data set"});
    QCOMPARE(modals.fileDialogs, 0);
    QCOMPARE(w.reloader().reloadsTaken(), 0);
    QCOMPARE(w.state->dat[0].npoints, 4);
    QCOMPARE(w.state->label[2], "Run 7");
    QCOMPARE(int(w.window->proc().recording_count), recordings);
    QCOMPARE(w.window->windowTitle(), w.path);

    // A missing file is refused with the reader's own message as well.
    QFile::remove(w.path);
    findAction(*w.window, IDM_RELOAD)->trigger();
    QCOMPARE(modals.boxes.size(), 2);
    QCOMPARE(modals.boxes.last(), QStringLiteral("File Access Error|Can't open input data file"));
    QCOMPARE(modals.fileDialogs, 0);
}

// Standard input gives its data once: F5 reads the kept text again, never a file named as the
// window's title or as the command line named the stream, and Reload on Change has no file to follow.
void TestLiveWindow::standardInputReloadsItsKeptText() {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    writeInPlace(QStringLiteral("(standard input)"), kSecond);
    writeInPlace(QStringLiteral("-"), kThird);
    const DataSource source{.name = "-",
                            .title = "(standard input)",
                            .stream = true,
                            .keptText = std::make_shared<const std::string>(kFirst.toStdString()),
                            .tableOptions = {}};
    const auto defaults = std::make_unique<PlotState>();
    const std::unique_ptr<PlotState> state = std::move(readFreshPlot(source, *defaults).state);
    QVERIFY(state);
    WindowSession session;
    PlotWindow window(*state, makemetafile(*state), source, session);
    Modals modals;

    findAction(window, IDM_RELOAD)->trigger();
    QCOMPARE(window.reloader().reloadsTaken(), 1);
    QCOMPARE(state->label[2], "Run 7");
    QCOMPARE(state->dat[0].npoints, 4);
    QCOMPARE(window.windowTitle(), QStringLiteral("(standard input)"));
    QVERIFY(modals.boxes.isEmpty());

    QAction* onChange = findAction(window, IDM_RELOAD_ON_CHANGE);
    QVERIFY(!onChange->isEnabled());
    window.toggleReloadOnChange();
    QVERIFY(!session.reloadOnChange);
    QVERIFY(QDir::setCurrent(before));
}

void TestLiveWindow::reloadOnChangeFollowsTheFile() {
    LiveWindow w;
    Modals modals;
    findAction(*w.window, IDM_RELOAD_ON_CHANGE)->trigger();
    QVERIFY(w.session.reloadOnChange);
    QVERIFY(w.checked(IDM_RELOAD_ON_CHANGE));
    // Nothing changed yet: the first look finds the version in force, and nothing is due.
    QVERIFY(w.settledAfter(0));
    QCOMPARE(w.reloader().reloadsTaken(), 0);

    writeInPlace(w.path, kSecond);
    QVERIFY(QTest::qWaitFor([&] { return w.reloader().reloadsTaken() == 1; }, 3000));
    QCOMPARE(w.state->label[2], "Run 8");

    writeByRename(w.path, kThird);
    QVERIFY(QTest::qWaitFor([&] { return w.reloader().reloadsTaken() == 2; }, 3000));
    QCOMPARE(w.state->label[2], "Run 9");

    // Reading the file causes no change of its own: no further reload comes.
    QVERIFY(w.probe());
    QCOMPARE(w.reloader().reloadsTaken(), 2);

    // Gone for a while, then back. No reload comes while it is away: it is looked for again.
    const int looks = w.watch().looks();
    QFile::remove(w.path);
    QVERIFY(QTest::qWaitFor([&] { return w.watch().looks() > looks && w.watch().lookDue(); }, 3000));
    QCOMPARE(w.reloader().reloadsTaken(), 2);
    QCOMPARE(w.state->label[2], "Run 9"); // the plot stays while the file is away
    writeInPlace(w.path, kFirst);
    QVERIFY(QTest::qWaitFor([&] { return w.reloader().reloadsTaken() == 3; }, 3000));
    QCOMPARE(w.state->label[2], "Run 7");

    // Turned off: no watch is left to follow changes.
    findAction(*w.window, IDM_RELOAD_ON_CHANGE)->trigger();
    QVERIFY(!w.checked(IDM_RELOAD_ON_CHANGE));
    QVERIFY(!w.reloader().watch());
    QVERIFY(modals.boxes.isEmpty());
    QCOMPARE(modals.fileDialogs, 0);
}

// A logger's table that only grew: Reload on Change reads the new rows alone and shows them. The
// first field, changed in place well before the end, is not read again.
void TestLiveWindow::aGrownTableIsReloadedFromItsNewRows() {
    LiveWindow w{LiveWindow::Unread{}};
    w.path = w.dir.filePath(QStringLiteral("log.csv"));
    QByteArray text = "time,volts\n";
    for (int row = 0; row < 40; ++row)
        text += QByteArray::number(row) + ',' + QByteArray::number(row % 7) + '\n';
    writeInPlace(w.path, text);
    w.read();
    w.open(true);
    QVERIFY(w.settledAfter(0));

    text[11] = '9';
    writeInPlace(w.path, text + "40,8\n41,5\n");
    QVERIFY(QTest::qWaitFor([&] { return w.taken() == 1; }, 3000));
    QCOMPARE(w.state->table->table.rows, size_t(42));
    QCOMPARE(w.state->table->x()[0], 0.0);
    QCOMPARE(w.state->table->y(w.state->table->sets.front())[40], 8.0);
}

void TestLiveWindow::refusedReloadOnChangeSaysSoInTheTitle() {
    LiveWindow w(true); // --watch
    Modals modals;
    QVERIFY(w.checked(IDM_RELOAD_ON_CHANGE));
    const QImage before = w.window->client().frame();

    writeInPlace(w.path, tooManyPoints());
    const QString refused = w.path + QStringLiteral(" (not reloaded: Too many data points in a data set)");
    QVERIFY(QTest::qWaitFor([&] { return w.window->windowTitle() == refused; }, 3000));
    QVERIFY(modals.boxes.isEmpty()); // nobody asked: no box
    QCOMPARE(modals.fileDialogs, 0);
    QCOMPARE(w.state->label[2], "Run 7");
    QCOMPARE(w.window->client().frame(), before);

    writeInPlace(w.path, kSecond);
    QVERIFY(QTest::qWaitFor([&] { return w.reloader().reloadsTaken() == 1; }, 3000));
    QCOMPARE(w.window->windowTitle(), w.path);
}

// --watch only opens the window with Reload on Change on: the menu item still turns it off.
void TestLiveWindow::watchedWindowTurnsReloadOnChangeOff() {
    LiveWindow w(true); // --watch
    QVERIFY(w.checked(IDM_RELOAD_ON_CHANGE));
    findAction(*w.window, IDM_RELOAD_ON_CHANGE)->trigger();
    QVERIFY(!w.checked(IDM_RELOAD_ON_CHANGE));
    QVERIFY(!w.session.reloadOnChange);
    findAction(*w.window, IDM_RELOAD_ON_CHANGE)->trigger();
    QVERIFY(w.checked(IDM_RELOAD_ON_CHANGE));
    QVERIFY(w.session.reloadOnChange);
}

// A dialog works on the plot state: the reload comes after it has closed.
void TestLiveWindow::reloadOnChangeWaitsForAnOpenDialog() {
    LiveWindow w(true);
    QDialog dialog(w.window.get());
    bool askedTwice = false;
    int takenWhileOpen = -1;
    QTimer::singleShot(0, &dialog, [&] {
        writeInPlace(w.path, kSecond);
        // The watch asks for the reload, is put off, and asks again.
        askedTwice = QTest::qWaitFor([&] { return w.watch().reloadsAsked() >= 2; }, 3000);
        takenWhileOpen = w.reloader().reloadsTaken();
        dialog.accept();
    });
    dialog.exec();
    QVERIFY(askedTwice);
    QCOMPARE(takenWhileOpen, 0);
    QVERIFY(QTest::qWaitFor([&] { return w.reloader().reloadsTaken() == 1; }, 3000));
    QCOMPARE(w.state->label[2], "Run 8");
}

// The file changed after it was read and before the window opened (while the toolkit starts): the
// window shows the new version.
void TestLiveWindow::changeBeforeTheWindowOpensIsShown() {
    LiveWindow w{LiveWindow::Unread{}};
    writeInPlace(w.path, kFirst);
    w.read();
    writeInPlace(w.path, kSecond);
    w.open(true);
    QVERIFY(QTest::qWaitFor([&] { return w.taken() == 1; }, 3000));
    QCOMPARE(w.state->label[2], "Run 8");
}

// The data file is a link to the latest run in another folder: pointed at the next run, the window
// shows it, and edits to that run are followed.
void TestLiveWindow::linkPointedElsewhereIsFollowed() {
    LiveWindow w{LiveWindow::Unread{}};
    QVERIFY(QDir(w.dir.path()).mkpath(QStringLiteral("runs")));
    const QString run7 = w.dir.filePath(QStringLiteral("runs/7.dat"));
    const QString run8 = w.dir.filePath(QStringLiteral("runs/8.dat"));
    writeInPlace(run7, kFirst);
    writeInPlace(run8, kSecond);
    QVERIFY(QFile::link(run7, w.path));
    w.read();
    w.open(true);
    QVERIFY(w.settledAfter(0));

    QVERIFY(QFile::remove(w.path));
    QVERIFY(QFile::link(run8, w.path));
    QVERIFY(QTest::qWaitFor([&] { return w.taken() == 1; }, 3000));
    QCOMPARE(w.state->label[2], "Run 8");

    writeInPlace(run8, kThird);
    QVERIFY(QTest::qWaitFor([&] { return w.taken() == 2; }, 3000));
    QCOMPARE(w.state->label[2], "Run 9");
}

// Written while it could not be read: refused then, and shown once it can be read again.
void TestLiveWindow::changeWhileUnreadableIsShownOnceReadable() {
    if (::geteuid() == 0) QSKIP("permissions do not keep the superuser from reading a file");
    LiveWindow w(true);
    const QByteArray local = QFile::encodeName(w.path);
    QVERIFY(w.settledAfter(0));
    QCOMPARE(::chmod(local.constData(), 0200), 0);
    writeInPlace(w.path, kSecond);
    const QString refused = w.path + QStringLiteral(" (not reloaded: Can't open input data file)");
    QVERIFY(QTest::qWaitFor([&] { return w.window->windowTitle() == refused; }, 3000));
    QCOMPARE(w.taken(), 0);

    QCOMPARE(::chmod(local.constData(), 0644), 0);
    QVERIFY(QTest::qWaitFor([&] { return w.taken() == 1; }, 3000));
    QCOMPARE(w.state->label[2], "Run 8");
    QCOMPARE(w.window->windowTitle(), w.path);
}

void TestLiveWindow::anotherFileInTheFolderIsLeftAlone() {
    LiveWindow w(true);
    QVERIFY(w.settledAfter(0));
    const int looks = w.watch().looks();
    writeInPlace(w.dir.filePath(QStringLiteral("other.dat")), kSecond);
    writeByRename(w.dir.filePath(QStringLiteral("third.dat")), kThird);
    QVERIFY(w.settledAfter(looks));
    QCOMPARE(w.taken(), 0);
    QCOMPARE(w.state->label[2], "Run 7");
}

void TestLiveWindow::checkMarksFollowTheState() {
    LiveWindow w;
    Modals modals;
    QVERIFY(w.checked(IDM_X_LINEAR) && w.checked(IDM_LABEL_AUTO) && w.checked(IDM_INTERP_LINE));
    QVERIFY(!w.checked(IDM_Y_LOG));

    findAction(*w.window, IDM_Y_LOG)->trigger();
    QVERIFY(w.checked(IDM_Y_LOG) && !w.checked(IDM_Y_LINEAR));
    findAction(*w.window, IDM_X_DB)->trigger(); // refused for X = 0: the mark stays on X Linear
    QVERIFY(w.checked(IDM_X_LINEAR) && !w.checked(IDM_X_DB));

    findAction(*w.window, IDM_LINE_NONE)->trigger();
    QVERIFY(w.checked(IDM_LINE_NONE) && w.checked(IDM_MARKERS_ON));
    QVERIFY(!w.checked(IDM_INTERP_LINE) && !w.checked(IDM_MARKERS_OFF));
    findAction(*w.window, IDM_LINE_RESTORE)->trigger();
    QVERIFY(w.checked(IDM_INTERP_LINE) && w.checked(IDM_MARKERS_OFF) && !w.checked(IDM_LINE_RESTORE));

    // Choosing the item in force keeps its mark; polar forms are the Y kind.
    findAction(*w.window, IDM_Y_LOG)->trigger();
    QVERIFY(w.checked(IDM_Y_LOG));
    findAction(*w.window, IDM_POLAR_CW)->trigger();
    QVERIFY(w.checked(IDM_POLAR_CW) && w.checked(IDM_X_LINEAR) && !w.checked(IDM_Y_LINEAR));

    // A state changed outside the menu shows at the next repaint, a reload's included.
    w.state->labl_cnvt = IDM_LABEL_FIXED;
    QTest::keyClick(w.window.get(), Qt::Key_F5);
    QVERIFY(w.checked(IDM_LABEL_FIXED) && !w.checked(IDM_LABEL_AUTO));
}

void TestLiveWindow::droppedFiles() {
    LiveWindow w;
    Modals modals;
    const QString other = w.dir.filePath(QStringLiteral("other.dat"));
    writeInPlace(other, kSecond);
    const QString bad = w.dir.filePath(QStringLiteral("bad.dat"));
    writeInPlace(bad, tooManyPoints());

    auto drag = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.window.get(), &enter);
        return enter.isAccepted();
    };
    QVERIFY(drag({QUrl::fromLocalFile(other)}));
    QVERIFY(!drag({QUrl::fromLocalFile(other), QUrl::fromLocalFile(bad)}));
    QVERIFY(!drag({QUrl::fromLocalFile(w.dir.path())}));
    QVERIFY(!drag({QUrl(QStringLiteral("https://example.org/run.dat"))}));
    QVERIFY(!drag({}));

    auto drop = [&](const QString& file) {
        QVERIFY(drag({QUrl::fromLocalFile(file)})); // a drop ends a drag that entered the window
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.window.get(), &event);
    };
    // A file the reader refuses says why, and the plot stays. The drop is carried out after the
    // drag has ended.
    drop(bad);
    QVERIFY(QTest::qWaitFor([&] { return !modals.boxes.isEmpty(); }, 3000));
    QCOMPARE(modals.boxes, QStringList{"ORBINAX/2 Error. Restarting|Too many data points in a data set"});
    QVERIFY(!w.session.nextSource);
    QCOMPARE(w.state->return_value, 0);

    // A data file ends this plot as "Select Another File to Plot" does, naming the next file.
    drop(other);
    QVERIFY(QTest::qWaitFor([&] { return w.session.nextSource.has_value(); }, 3000));
    QCOMPARE(QString::fromStdString(w.session.nextSource->name), other);
    // The window hands its read on, so the file is not read a second time before it is plotted.
    QVERIFY(w.session.nextPlot && w.session.nextPlot->state);
    QCOMPARE(QByteArray(w.session.nextPlot->state->label[2]), QByteArray("Run 8"));
    QCOMPARE(w.session.nextPlot->state->dat[0].npoints, 5);
    QCOMPARE(w.state->return_value, 1);
    QCOMPARE(modals.fileDialogs, 0);
}

// "Select Another File to Plot" ends the window only with a file read and accepted: Cancel and a
// refused file keep the plot in force and its window.
void TestLiveWindow::anotherFileKeepsThePlotUntilOneIsTaken() {
    LiveWindow w;
    Modals modals;
    const QString other = w.dir.filePath(QStringLiteral("other.dat"));
    writeInPlace(other, kSecond);
    const QString bad = w.dir.filePath(QStringLiteral("bad.dat"));
    writeInPlace(bad, tooManyPoints());
    FILEDLG record; // the run's record
    w.session.fileDialog = &record;
    QStringList answers{QString(), bad, other}; // Cancel first
    const FileDialogHandler old = setFileDialogHandler([&answers](FILEDLG& dialog) {
        const QString answer = answers.takeFirst();
        dialog.lReturn = answer.isEmpty() ? DID_CANCEL : DID_OK;
        if (!answer.isEmpty()) dialog.szFullFile = QFile::encodeName(answer).toStdString();
    });
    QAction* another = findAction(*w.window, IDM_FILE_ANOTHER);

    another->trigger(); // Cancel
    QVERIFY(w.window->isVisible());
    QCOMPARE(w.state->return_value, 0);
    QVERIFY(!w.session.nextSource);
    QCOMPARE(w.state->label[2], "Run 7");

    another->trigger(); // a file the reader refuses
    QCOMPARE(modals.boxes, QStringList{"ORBINAX/2 Error. Restarting|Too many data points in a data set"});
    QVERIFY(w.window->isVisible());
    QCOMPARE(w.state->return_value, 0);
    QVERIFY(!w.session.nextSource);

    another->trigger(); // a file that is taken: the start-up loop plots it next
    QCOMPARE(w.state->return_value, 1);
    QVERIFY(w.session.nextSource);
    QCOMPARE(QString::fromStdString(w.session.nextSource->name), other);
    QCOMPARE(QString::fromStdString(record.szFullFile), other); // the next dialog opens there
    QVERIFY(answers.isEmpty());
    setFileDialogHandler(old);
}

// A FIFO whose writer comes late: the window goes on handling events while it waits, and the
// start-up loop gets the text the pipe gave, kept.
void TestLiveWindow::aPipeChosenInTheWindowIsReadWithoutFreezingIt() {
    LiveWindow w;
    Modals modals;
    const std::string fifo = QFile::encodeName(w.dir.filePath(QStringLiteral("late.fifo"))).toStdString();
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    const FileDialogHandler old = setFileDialogHandler([&fifo](FILEDLG& dialog) {
        dialog.lReturn = DID_OK;
        dialog.szFullFile = fifo;
    });
    std::atomic<bool> eventsHandled = false;
    QTimer::singleShot(0, [&eventsHandled] { eventsHandled = true; });
    std::thread writer([&] {
        // The writer comes only once the window has handled an event while waiting for it.
        for (int i = 0; i < 500 && !eventsHandled; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::FILE* pipe = std::fopen(fifo.c_str(), "wb");
        if (!pipe) return;
        std::fwrite(kSecond.constData(), 1, std::size_t(kSecond.size()), pipe);
        std::fclose(pipe);
    });
    findAction(*w.window, IDM_FILE_ANOTHER)->trigger();
    writer.join();
    setFileDialogHandler(old);
    QVERIFY(eventsHandled);
    QVERIFY(w.session.nextSource && w.session.nextSource->keptText);
    QCOMPARE(QByteArray::fromStdString(*w.session.nextSource->keptText), kSecond);
    QCOMPARE(w.state->return_value, 1);
    QVERIFY(modals.boxes.isEmpty());
}

// A regular file that is slow to read: the window paints, takes no command, and shows the busy bar
// once the read has run for half a second; the file read is the one the start-up loop plots next.
void TestLiveWindow::aSlowFileChosenInTheWindowIsReadWhileItGoesOn() {
    LiveWindow w;
    Modals modals;
    const QString other = w.dir.filePath(QStringLiteral("other.dat"));
    writeInPlace(other, kSecond);
    int dialogs = 0;
    const FileDialogHandler old = setFileDialogHandler([&](FILEDLG& dialog) {
        ++dialogs;
        dialog.lReturn = DID_OK;
        dialog.szFullFile = QFile::encodeName(other).toStdString();
    });
    HeldReads held;
    bool commandsOff = false;
    bool quietAtFirst = false;
    bool repainted = false;
    bool barShown = false;
    bool barEnabled = false;
    QString barText;
    held.whileHeld([&] {
        commandsOff =
            !w.window->menuBar()->isEnabled() && !w.window->client().isEnabled() && !w.window->acceptDrops();
        quietAtFirst = w.window->reads().progress() == nullptr;
        // Neither F5 nor Ctrl+O starts a read over the one held.
        QTest::keyClick(w.window.get(), Qt::Key_F5);
        QTest::keyClick(w.window.get(), Qt::Key_O, Qt::ControlModifier);
        const QSize before = w.window->client().frame().size();
        w.window->resize(w.window->size() + QSize(60, 40));
        repainted = QTest::qWaitFor([&] { return w.window->client().frame().size() != before; });
        barShown = QTest::qWaitFor([&] { return w.window->reads().progress() != nullptr; });
        if (barShown) barText = w.window->reads().progress()->text();
        barEnabled = barShown && w.window->reads().progress()->isEnabled(); // moving, not greyed
        held.open();
    });
    findAction(*w.window, IDM_FILE_ANOTHER)->trigger();
    setFileDialogHandler(old);
    QVERIFY(commandsOff);
    QVERIFY(quietAtFirst);
    QVERIFY(repainted);
    QVERIFY(barShown);
    QVERIFY(barEnabled);
    QCOMPARE(barText, QStringLiteral("Reading other.dat (Esc cancels)"));
    QCOMPARE(held.entered(), 1);
    QCOMPARE(dialogs, 1);
    QCOMPARE(w.reloader().reloadsTaken(), 0);
    QVERIFY(idle(*w.window));
    QVERIFY(w.session.nextSource);
    QCOMPARE(QString::fromStdString(w.session.nextSource->name), other);
    QCOMPARE(w.state->return_value, 1);
    QVERIFY(modals.boxes.isEmpty());
}

// Escape while a read runs: the plot in force stays as it was, and the read given up, once it ends,
// changes nothing; the next read is taken as usual.
void TestLiveWindow::escapeGivesTheReadUpAndKeepsThePlot_data() {
    QTest::addColumn<WindowStep>("startRead");
    QTest::newRow("F5") << WindowStep([](LiveWindow& w) { QTest::keyClick(w.window.get(), Qt::Key_F5); });
    QTest::newRow("another file") << WindowStep([](LiveWindow& w) {
        const QString other = w.dir.filePath(QStringLiteral("other.dat"));
        writeInPlace(other, kThird);
        const FileDialogHandler old = setFileDialogHandler([&other](FILEDLG& dialog) {
            dialog.lReturn = DID_OK;
            dialog.szFullFile = QFile::encodeName(other).toStdString();
        });
        findAction(*w.window, IDM_FILE_ANOTHER)->trigger();
        setFileDialogHandler(old);
    });
    QTest::newRow("reload on change") << WindowStep([](LiveWindow& w) {
        findAction(*w.window, IDM_RELOAD_ON_CHANGE)->trigger(); // finds the file changed and reads it
        QVERIFY(
            QTest::qWaitFor([&] { return w.watch().reloadsAsked() == 1 && !w.window->reads().running(); }));
    });
}

void TestLiveWindow::escapeGivesTheReadUpAndKeepsThePlot() {
    QFETCH(WindowStep, startRead);
    LiveWindow w;
    Modals modals;
    const QImage picture = w.window->client().frame();
    writeInPlace(w.path, kSecond);
    HeldReads held;
    bool barShown = false;
    held.whileHeld([&] {
        barShown = QTest::qWaitFor([&] { return w.window->reads().progress() != nullptr; });
        QTest::keyClick(w.window.get(), Qt::Key_Escape);
    });
    startRead(w);
    QVERIFY(barShown);
    QCOMPARE(held.entered(), 1);
    QVERIFY(idle(*w.window));
    QCOMPARE(w.reloader().reloadsTaken(), 0);
    QCOMPARE(w.state->label[2], "Run 7");
    QCOMPARE(w.state->dat[0].npoints, 4);
    QCOMPARE(w.window->windowTitle(), w.path);
    QCOMPARE(w.state->return_value, 0);
    QVERIFY(!w.session.nextSource);
    QVERIFY(modals.boxes.isEmpty());

    held.whileHeld([] {});
    held.open();
    QVERIFY(QTest::qWaitFor([&] { return held.left() == 1; }));
    QTest::keyClick(w.window.get(), Qt::Key_F5);
    QCOMPARE(w.reloader().reloadsTaken(), 1);
    QCOMPARE(w.state->label[2], "Run 8");
    QVERIFY(QTest::qWaitFor([&] { return w.window->client().frame() != picture; }));
    QVERIFY(modals.boxes.isEmpty());
}

// Closing the window while a read runs ends the window at once; the window may be gone before the
// read ends, which then touches nothing of it.
void TestLiveWindow::closingTheWindowGivesTheReadUp() {
    LiveWindow w;
    Modals modals;
    writeInPlace(w.path, kSecond);
    HeldReads held;
    held.whileHeld([&] { w.window->close(); });
    QTest::keyClick(w.window.get(), Qt::Key_F5);
    QVERIFY(!w.window->isVisible());
    w.window->exec(); // ends at once: the window was closed
    QCOMPARE(w.reloader().reloadsTaken(), 0);
    QCOMPARE(w.state->label[2], "Run 7");
    QCOMPARE(w.state->return_value, 0);
    w.window.reset();
    held.open();
    QVERIFY(QTest::qWaitFor([&] { return held.left() == 1; }));
    QCOMPARE(w.state->label[2], "Run 7");
    QVERIFY(modals.boxes.isEmpty());
}

// A change seen while F5's read runs waits for it: one read at a time, and the change is read after.
void TestLiveWindow::reloadOnChangeWaitsForARead() {
    LiveWindow w(true);
    QVERIFY(w.settledAfter(0));
    HeldReads held;
    int readsWhileHeld = -1;
    held.whileHeld([&] {
        const int asked = w.watch().reloadsAsked();
        writeInPlace(w.path, kSecond);
        // The watch asks for the reload, is put off, and asks again.
        if (QTest::qWaitFor([&] { return w.watch().reloadsAsked() >= asked + 2; }, 3000))
            readsWhileHeld = held.entered();
        held.whileHeld([] {});
        held.open();
    });
    QTest::keyClick(w.window.get(), Qt::Key_F5);
    QCOMPARE(readsWhileHeld, 1);
    QVERIFY(
        QTest::qWaitFor([&] { return w.state->label[2] == std::string("Run 8") && idle(*w.window); }, 3000));
}

void TestLiveWindow::dataCursorTooltip() {
    LiveWindow w;
    PlotClient& client = w.window->client();
    const PlotState& s = *w.state;
    // The point (2, 1.6): the frame spans 400 x 300 page units from (50, 50) of the 500 x 375 page.
    const double pageX = 50 + (2.0 - s.xmin) * 400 / (double(s.xmax) - s.xmin);
    const double pageY = 50 + (1.6 - double(s.ymin)) * 300 / (double(s.ymax) - s.ymin);
    const QPoint at(int(pageX * client.width() / 500.0) + 3,
                    int(client.height() - pageY * client.height() / 375.0));

    QHelpEvent near(QEvent::ToolTip, at, client.mapToGlobal(at));
    QApplication::sendEvent(&client, &near);
    QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000));
    QCOMPARE(QToolTip::text(), QStringLiteral("Set 1\nX = 2\nY1 = 1.6"));

    const QPoint away(at.x() + 30, 20);
    QHelpEvent far(QEvent::ToolTip, away, client.mapToGlobal(away));
    QApplication::sendEvent(&client, &far);
    QVERIFY(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

QTEST_MAIN(TestLiveWindow)
#include "test_live_window.moc"
