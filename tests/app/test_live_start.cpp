// A file dropped on the window: taken as the next file without the file dialog.
#include "app/startup/DataFileServices.h"
#include "app/startup/StartupLoop.h"
#include "platform/files/PlottedDataFile.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/window/reload/WindowSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

class ScriptedServices final : public StartupServices {
  public:
    std::vector<std::string> reads;
    std::vector<int> opCodes;
    std::string dropOnFirstPlot;         // the first plot stage ends by this drop
    std::shared_ptr<PlotState> dropRead; // the window's read of that file, when it kept one
    std::vector<int> plottedSets;        // the set count each plot stage was given
    std::vector<std::string> plottedTitles;

    bool readFile(PlotState& state, const DataSource& source, int& nset) override {
        reads.push_back(source.name);
        opCodes.push_back(state.op_code);
        nset = 1;
        return true;
    }
    int plotter(PlotState&, int nset, const char*, const char*, const char* title, const DataSource&,
                WindowSession& session) override {
        plottedSets.push_back(nset);
        plottedTitles.emplace_back(title);
        if (dropOnFirstPlot.empty()) return 0;
        session.nextSource = dataSourceNamed(std::exchange(dropOnFirstPlot, std::string()));
        if (dropRead) session.nextPlot = ReadPlot{std::exchange(dropRead, nullptr), {}};
        return 1;
    }
};

// The reading half alone: no plot stage.
class ReadingServices final : public DataFileServices {
  public:
    int plotter(PlotState&, int, const char*, const char*, const char*, const DataSource&,
                WindowSession&) override {
        return 0;
    }
};

} // namespace

class TestLiveStart : public QObject {
    Q_OBJECT
  private slots:
    void droppedFileIsTheNextFile();
    void aFileTheWindowReadIsNotReadAgain();
    void aFileTheWindowReadIsSaidAndGuarded();
};

// The dropped file is plotted as one chosen in the dialog: no dialog opens, and the values of the
// command line give way to the defaults.
void TestLiveStart::droppedFileIsTheNextFile() {
    int dialogs = 0;
    const FileDialogHandler old = setFileDialogHandler([&dialogs](FILEDLG& dialog) {
        ++dialogs;
        dialog.lReturn = DID_CANCEL;
    });
    auto state = std::make_unique<PlotState>();
    ScriptedServices services;
    services.dropOnFirstPlot = "/data/dropped.dat";
    FILEDLG filedlg = initialFileDialog();
    const StartupEnd end = runStartupLoop(*state, {"/data/first.dat", "70"}, services, filedlg);
    setFileDialogHandler(old);

    QCOMPARE(end, StartupEnd::Normal);
    QCOMPARE(dialogs, 0);
    QCOMPARE(services.reads, (std::vector<std::string>{"/data/first.dat", "/data/dropped.dat"}));
    QCOMPARE(services.opCodes, (std::vector<int>{70, 0}));
    QCOMPARE(filedlg.szFullFile, std::string("/data/dropped.dat")); // the next dialog starts there
}

// A file the window has read already goes to the plot stage as the window read it: the start-up
// loop reads only the first file, so a large table is read once, not twice.
void TestLiveStart::aFileTheWindowReadIsNotReadAgain() {
    auto state = std::make_unique<PlotState>();
    ScriptedServices services;
    services.dropOnFirstPlot = "/data/dropped.dat";
    services.dropRead = std::make_shared<PlotState>();
    services.dropRead->nsets = 3;
    std::strcpy(services.dropRead->label[2], "Read by the window");
    services.dropRead->dat[2].npoints = 7;
    FILEDLG filedlg = initialFileDialog();
    const StartupEnd end = runStartupLoop(*state, {"/data/first.dat", "70"}, services, filedlg);

    QCOMPARE(end, StartupEnd::Normal);
    QCOMPARE(services.reads, std::vector<std::string>{"/data/first.dat"});
    QCOMPARE(services.plottedSets, (std::vector<int>{1, 3}));
    QCOMPARE(services.plottedTitles, (std::vector<std::string>{"", "Read by the window"}));
    QCOMPARE(state->dat[2].npoints, 7);
    QCOMPARE(state->op_code, 0); // the dropped file's values are still the defaults
}

// What the reader said of a file the window read is said when it is plotted, as after a read of
// the start-up loop's own, and no picture may then be written over that file.
void TestLiveStart::aFileTheWindowReadIsSaidAndGuarded() {
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath(QStringLiteral("log.csv"))).toStdString();
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("t,v\n0,1\n") > 0);
    file.close();
    std::vector<std::string> boxes;
    const MessageBoxHandler old = setMessageBoxHandler(
        [&boxes](std::string_view text, std::string_view, unsigned long) { boxes.emplace_back(text); });
    auto read = std::make_shared<PlotState>();
    read->nsets = 2;
    ReadingServices services;
    auto state = std::make_unique<PlotState>();
    int nset = 0;
    services.takeReadFile(*state, dataSourceNamed(path),
                          ReadPlot{read, {{"Error In Data Set", "Column v", 0}}}, nset);
    setMessageBoxHandler(old);

    QCOMPARE(nset, 2);
    QCOMPARE(boxes.size(), size_t(1));
    QVERIFY(boxes.front().find("Column v") != std::string::npos);
    std::string error;
    QVERIFY(isPlottedDataFile(path, error));
}

QTEST_APPLESS_MAIN(TestLiveStart)
#include "test_live_start.moc"
