// A file dropped on the window: taken as the next file without the file dialog.
#include "app/startup/StartupLoop.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/window/reload/WindowSession.h"

#include <QTest>

#include <memory>

namespace {

class ScriptedServices final : public StartupServices {
  public:
    std::vector<std::string> reads;
    std::vector<int> opCodes;
    std::string dropOnFirstPlot; // the first plot stage ends by this drop

    bool readFile(PlotState& state, const DataSource& source, int& nset) override {
        reads.push_back(source.name);
        opCodes.push_back(state.op_code);
        nset = 1;
        return true;
    }
    int plotter(PlotState&, int, const char*, const char*, const char*, const DataSource&,
                WindowSession& session) override {
        if (dropOnFirstPlot.empty()) return 0;
        session.nextSource = dataSourceNamed(std::exchange(dropOnFirstPlot, std::string()));
        return 1;
    }
};

} // namespace

class TestLiveStart : public QObject {
    Q_OBJECT
  private slots:
    void droppedFileIsTheNextFile();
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

QTEST_APPLESS_MAIN(TestLiveStart)
#include "test_live_start.moc"
