// A new file, chosen with Select Another File or dropped on the window, opens with its own
// autoscaled picture through the real start-up loop and window: the last file's zoomed view and
// its history are gone.
#include "app/startup/DataFileServices.h"
#include "app/startup/StartupLoop.h"
#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/picture/PictureStage.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/core/ClientWndProc.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

struct Limits {
    double xmin, xmax, ymin, ymax;
    static Limits of(const PlotState& s) { return {s.xmin, s.xmax, s.ymin, s.ymax}; }
    bool operator==(const Limits&) const = default;
};

// What each window showed when it opened, after which `act` may do something to it.
struct Opened {
    Limits limits;
    bool zoomed;
    bool canGoBack;
};

QAction* findAction(QWidget& window, int id) {
    for (QAction* action : window.findChildren<QAction*>())
        if (!action->menu() && action->data().toInt() == id) return action;
    return nullptr;
}

// The program's reading with a plot stage that opens the real window, offscreen too, and hands
// each window over once it has painted.
class WindowServices final : public DataFileServices {
  public:
    std::vector<Opened> opened;
    std::vector<std::function<void(PlotWindow&)>> acts; // one per window, in turn
    bool gaveUp = false;                                // a window that `act` left open was closed

    int plotter(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
                const DataSource& source, WindowSession& session) override {
        PlotStartResult start = startPlotOnToolkit(state, nset, xlab, ylab, title);
        if (start.outcome != PlotStart::OpenWindow) return 1;
        PlotWindow window(state, std::move(start.hmf), source, session);
        window.showAtStartPosition();
        QTimer::singleShot(0, &window, [&] {
            (void)QTest::qWaitFor([&] { return window.proc().transform_x != 0; });
            opened.push_back(
                {Limits::of(state), window.proc().view.isZoomed(), window.proc().view.canGoBack()});
            const std::size_t k = opened.size() - 1;
            if (k < acts.size())
                acts[k](window);
            else
                findAction(window, IDM_EXIT)->trigger();
        });
        // A window the act did not end would hold the test for ever.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &window, [&] {
            gaveUp = true;
            findAction(window, IDM_EXIT)->trigger();
        });
        giveUp.start(10000);
        window.exec();
        return state.return_value;
    }
};

// Whether the window then shows a zoomed view.
bool zoomIn(PlotWindow& window) {
    findAction(window, IDM_ZOOM_IN)->trigger();
    findAction(window, IDM_ZOOM_IN)->trigger();
    return window.proc().view.isZoomed() && window.proc().view.canGoBack();
}

enum class NewFile { SelectAnother, Dropped };

// Opens `second` in `window` the `way` asked: through the file dialog, or as a drop that ends a drag
// that entered the window.
void openSecond(PlotWindow& window, NewFile way, const QString& second) {
    if (way == NewFile::SelectAnother) {
        findAction(window, IDM_FILE_ANOTHER)->trigger();
        return;
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(second)});
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

} // namespace

class TestNewFileView : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        for (const char* name : {"first.dat", "second.dat"}) {
            QFile file(m_dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\"X\"\n\"Y\"\n\"Run\"\n0 1.5\n1 1.7\n2 1.6\n3 2.1\n4 2.4\n***\n###\n");
        }
    }

    // Each way to open the second file, done to the first file's zoomed window.
    void aNewFileDropsTheView_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Select Another File") << int(NewFile::SelectAnother);
        QTest::newRow("a file dropped on the window") << int(NewFile::Dropped);
    }

    void aNewFileDropsTheView() {
        QFETCH(int, way);
        const QString second = m_dir.filePath("second.dat");
        const FileDialogHandler old = setFileDialogHandler([&](FILEDLG& dialog) {
            dialog.lReturn = DID_OK;
            dialog.szFullFile = QFile::encodeName(second).toStdString();
        });
        WindowServices services;
        bool zoomed = false;
        services.acts = {[&](PlotWindow& window) {
            zoomed = zoomIn(window);
            openSecond(window, static_cast<NewFile>(way), second);
        }};
        const StartupEnd end = run(services);
        setFileDialogHandler(old);

        QCOMPARE(end, StartupEnd::Normal);
        QVERIFY(!services.gaveUp);
        QVERIFY(zoomed);
        QCOMPARE(services.opened.size(), size_t(2));
        // The same data in both files: the second opens with the first's autoscaled picture.
        QCOMPARE(services.opened[1].limits, services.opened[0].limits);
        QVERIFY(!services.opened[1].zoomed);
        QVERIFY(!services.opened[1].canGoBack);
    }

  private:
    StartupEnd run(WindowServices& services) {
        auto state = std::make_unique<PlotState>();
        FILEDLG record = initialFileDialog();
        const std::string first = QFile::encodeName(m_dir.filePath("first.dat")).toStdString();
        return runStartupLoop(*state, {first}, services, record);
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestNewFileView)
#include "test_new_file_view.moc"
