// The start-up loop: command-line values, the file dialog and its record, the reader and the plot
// stage, and the way back to the file dialog.
#include "app/startup/NamedCommandLine.h"
#include "app/startup/ProgramCommandLine.h"
#include "app/startup/StartupLoop.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/table/TablePlot.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// The reader and the plot stage, scripted: each file name maps to accepted or not, each plot
// stage returns the next scripted result.
class FakeServices final : public StartupServices {
  public:
    std::vector<std::string> reads;
    std::vector<std::string> plots;     // window titles
    std::vector<std::string> keptTexts; // what each stream read gave; "" for a file
    std::vector<int> opCodes;           // op_code each plot stage saw
    std::vector<float> polars;          // x_full_polar each plot stage saw
    std::vector<std::string> outputs;
    std::vector<float> xOffsets;       // x_offset each plot stage saw
    std::vector<StartOptions> starts;  // start_options each plot stage saw
    std::vector<std::string> rejected; // files the reader rejects
    std::vector<std::string> tables;   // files the reader reads as tables: no classic set
    std::vector<std::string> readAs;   // per read: "table X" with the X column asked for, or "classic"
    std::vector<int> plotResults;      // returned in turn; 0 when used up
    std::string captionsSeen;

    bool readFile(PlotState& state, const DataSource& source, int& nset) override {
        reads.push_back(source.name);
        keptTexts.push_back(source.keptText ? *source.keptText : std::string());
        readAs.push_back(source.table ? "table " + source.tableOptions.xColumn : "classic");
        if (std::find(rejected.begin(), rejected.end(), source.name) != rejected.end()) {
            state.err_flag = 1;
            std::strcpy(state.label[0], "left over");
            return false;
        }
        std::strcpy(state.label[0], "X caption");
        nset = 3;
        if (std::find(tables.begin(), tables.end(), source.name) == tables.end()) return true;
        state.table = std::make_shared<const TablePlot>();
        nset = 0;
        return true;
    }
    int plotter(PlotState& state, int nset, const char* xlab, const char*, const char*,
                const DataSource& source, WindowSession&) override {
        plots.push_back(source.title);
        opCodes.push_back(state.op_code);
        polars.push_back(state.x_full_polar);
        outputs.push_back(state.output_name);
        xOffsets.push_back(state.x_offset);
        starts.push_back(state.start_options);
        captionsSeen = xlab;
        if (nset != (state.table ? 0 : 3)) return -1;
        if (plotResults.empty()) return 0;
        const int result = plotResults.front();
        plotResults.erase(plotResults.begin());
        return result;
    }
};

// Answers file dialogs from a list of names ("" = Cancel) and records what each one showed.
struct DialogScript {
    std::vector<std::string> answers;
    std::vector<FILEDLG> shown;
    std::vector<int> errFlagsSeen;
    std::vector<std::string> captionsSeen;
    PlotState* state = nullptr;
    FileDialogHandler old;
    DialogScript() {
        old = setFileDialogHandler([this](FILEDLG& dialog) {
            shown.push_back(dialog);
            errFlagsSeen.push_back(state->err_flag);
            captionsSeen.emplace_back(state->label[0]);
            if (answers.empty() || answers.front().empty()) {
                dialog.lReturn = DID_CANCEL;
            } else {
                dialog.lReturn = DID_OK;
                dialog.szFullFile = answers.front();
            }
            if (!answers.empty()) answers.erase(answers.begin());
        });
    }
    ~DialogScript() { setFileDialogHandler(old); }
};

} // namespace

class TestStartupLoop : public QObject {
    Q_OBJECT
  private slots:
    void commandLine_data();
    void commandLine();
    void noArgumentOpensTheDialogAndCancelEnds();
    void theDialogOffersDataFilesThenAllFiles();
    void anotherFileStartsWithDefaults();
    void rejectedFileLeadsToTheDialog();
    void namedValuesOnTheFirstPassOnly();
    void namedFormWithoutFileAsksForOne();
    void pictureRunNeverAsksAgain();
    void theFirstFileIsReadAsTheNamedFormSays();
    void aTableIsPlottedWithoutClassicSets();
    void standardInputIsTitledSo();
    void commandLineForms();
    void theFirstReadOptionsComeFromTheNamedForm();
    void closedStandardInputIsRefused();
};

void TestStartupLoop::commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("opCode");
    QTest::addColumn<float>("polar");
    QTest::addColumn<float>("xOffset");
    QTest::addColumn<float>("yOffset");
    QTest::addColumn<float>("xModulus");
    QTest::addColumn<float>("yModulus");
    QTest::addColumn<QString>("output");
    QTest::newRow("file only") << QStringList{"a.dat"} << 0 << 360.0f << 0.0f << 0.0f << 0.0f << 0.0f << "";
    QTest::newRow("all eight") << QStringList{"a.dat", "110371", "90", "1.5", "-2", "360", "0.25", "out.svg"}
                               << 110371 << 90.0f << 1.5f << -2.0f << 360.0f << 0.25f << "out.svg";
    QTest::newRow("beyond the eighth ignored")
        << QStringList{"a.dat", "1", "2", "3", "4", "5", "6", "o.pdf", "extra"} << 1 << 2.0f << 3.0f << 4.0f
        << 5.0f << 6.0f << "o.pdf";
    QTest::newRow("polar 0 gives 360")
        << QStringList{"a.dat", "0", "0"} << 0 << 360.0f << 0.0f << 0.0f << 0.0f << 0.0f << "";
    QTest::newRow("polar -90 gives 360")
        << QStringList{"a.dat", "0", "-90"} << 0 << 360.0f << 0.0f << 0.0f << 0.0f << 0.0f << "";
    QTest::newRow("text converts to 0")
        << QStringList{"a.dat", "abc", "abc", "x", "y"} << 0 << 360.0f << 0.0f << 0.0f << 0.0f << 0.0f << "";
    QTest::newRow("leading number taken") << QStringList{"a.dat", "12abc", "45deg", "1e1x"} << 12 << 45.0f
                                          << 10.0f << 0.0f << 0.0f << 0.0f << "";
    QTest::newRow("huge code held at the int range")
        << QStringList{"a.dat", "99999999999"} << 2147483647 << 360.0f << 0.0f << 0.0f << 0.0f << 0.0f << "";
    // Infinity and "not a number" are no numbers to plot with: they count as text.
    QTest::newRow("nan and inf count as text")
        << QStringList{"a.dat", "0", "inf", "nan", "-inf", "NAN", "infinity"} << 0 << 360.0f << 0.0f << 0.0f
        << 0.0f << 0.0f << "";
    QTest::newRow("beyond the float range counts as text")
        << QStringList{"a.dat", "0", "1e39", "1e400", "-1e39"} << 0 << 360.0f << 0.0f << 0.0f << 0.0f << 0.0f
        << "";
    QTest::newRow("offset stored as float")
        << QStringList{"a.dat", "0", "360", "0.1"} << 0 << 360.0f << 0.1f << 0.0f << 0.0f << 0.0f << "";
}

void TestStartupLoop::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(int, opCode);
    QFETCH(float, polar);
    QFETCH(float, xOffset);
    QFETCH(float, yOffset);
    QFETCH(float, xModulus);
    QFETCH(float, yModulus);
    QFETCH(QString, output);
    auto state = std::make_unique<PlotState>();
    state->output_name = "stale";
    state->x_offset = 99;
    std::vector<std::string> list;
    for (const QString& arg : args)
        list.push_back(arg.toStdString());
    takeCommandLine(*state, list);
    QCOMPARE(state->op_code, opCode);
    QCOMPARE(state->x_full_polar, polar);
    QCOMPARE(state->x_offset, xOffset);
    QCOMPARE(state->y_offset, yOffset);
    QCOMPARE(state->x_plot_modulus, xModulus);
    QCOMPARE(state->y_plot_modulus, yModulus);
    QCOMPARE(QString::fromStdString(state->output_name), output);
}

void TestStartupLoop::noArgumentOpensTheDialogAndCancelEnds() {
    auto state = std::make_unique<PlotState>();
    DialogScript dialogs;
    dialogs.state = state.get();
    FakeServices services;
    FILEDLG record = initialFileDialog();
    QCOMPARE(runStartupLoop(*state, {}, services, record), StartupEnd::Cancelled);
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QCOMPARE(dialogs.shown[0].pszTitle, std::string("Select data file"));
    QCOMPARE(dialogs.shown[0].szFullFile, std::string("*.dat"));
    QCOMPARE(dialogs.shown[0].fl, FDS_CENTER | FDS_OPEN_DIALOG);
    QVERIFY(services.reads.empty());
}

void TestStartupLoop::theDialogOffersDataFilesThenAllFiles() {
    const FILEDLG record = initialFileDialog();
    QCOMPARE(record.filters, (std::vector<std::string>{"Data files (*.dat *.csv *.tsv)", "All files (*)"}));
}

void TestStartupLoop::anotherFileStartsWithDefaults() {
    auto state = std::make_unique<PlotState>();
    DialogScript dialogs;
    dialogs.state = state.get();
    dialogs.answers = {"/data/second.dat", "/data/third.dat"};
    FakeServices services;
    services.plotResults = {1, 1, 0}; // another file twice, then the end
    FILEDLG record = initialFileDialog();
    const std::vector<std::string> args{"first.dat", "110371", "90", "1", "2", "3", "4", "out.svg"};

    QCOMPARE(runStartupLoop(*state, args, services, record), StartupEnd::Normal);
    QCOMPARE(services.plots, (std::vector<std::string>{"first.dat", "/data/second.dat", "/data/third.dat"}));
    QCOMPARE(services.opCodes, (std::vector<int>{110371, 0, 0}));
    QCOMPARE(services.polars, (std::vector<float>{90.0f, 360.0f, 360.0f}));
    QCOMPARE(services.outputs, (std::vector<std::string>{"out.svg", "", ""}));
    QCOMPARE(services.captionsSeen, std::string("X caption"));
    // The dialog opens with the pattern the first time and with the last chosen file after that.
    QCOMPARE(dialogs.shown.size(), size_t(2));
    QCOMPARE(dialogs.shown[0].szFullFile, std::string("*.dat"));
    QCOMPARE(dialogs.shown[1].szFullFile, std::string("/data/second.dat"));
    QCOMPARE(dialogs.captionsSeen, (std::vector<std::string>{"", ""}));
}

void TestStartupLoop::rejectedFileLeadsToTheDialog() {
    auto state = std::make_unique<PlotState>();
    DialogScript dialogs;
    dialogs.state = state.get();
    dialogs.answers = {"/data/bad.dat", ""}; // the same bad file again, then Cancel
    FakeServices services;
    services.rejected = {"missing.dat", "/data/bad.dat"};
    FILEDLG record = initialFileDialog();

    QCOMPARE(runStartupLoop(*state, {"missing.dat"}, services, record), StartupEnd::Cancelled);
    QCOMPARE(services.reads, (std::vector<std::string>{"missing.dat", "/data/bad.dat"}));
    QVERIFY(services.plots.empty());
    // err_flag and the captions are cleared before every dialog.
    QCOMPARE(dialogs.errFlagsSeen, (std::vector<int>{0, 0}));
    QCOMPARE(dialogs.captionsSeen, (std::vector<std::string>{"", ""}));
    QCOMPARE(dialogs.shown[1].szFullFile, std::string("/data/bad.dat"));
}

void TestStartupLoop::namedValuesOnTheFirstPassOnly() {
    auto state = std::make_unique<PlotState>();
    DialogScript dialogs;
    dialogs.state = state.get();
    dialogs.answers = {"/data/second.dat"};
    FakeServices services;
    services.plotResults = {1, 0}; // another file, then the end
    FILEDLG record = initialFileDialog();
    NamedOptions options;
    options.dataFile = "first.dat";
    options.polarTurn = 6.25f;
    options.xOffset = 1.5f;
    options.start.xlog = IDM_X_LOG;
    options.start.watch = true;

    QCOMPARE(runNamedStartupLoop(*state, options, services, record), StartupEnd::Normal);
    QCOMPARE(services.plots, (std::vector<std::string>{"first.dat", "/data/second.dat"}));
    QCOMPARE(services.opCodes, (std::vector<int>{0, 0}));
    QCOMPARE(services.polars, (std::vector<float>{6.25f, 360.0f}));
    QCOMPARE(services.xOffsets, (std::vector<float>{1.5f, 0.0f}));
    QCOMPARE(services.starts[0].xlog, int(IDM_X_LOG));
    QVERIFY(services.starts[0].watch);
    // The next file starts as the positional form's later passes do: without start options.
    QCOMPARE(services.starts[1].xlog, 0);
    QVERIFY(!services.starts[1].watch);
}

void TestStartupLoop::namedFormWithoutFileAsksForOne() {
    auto state = std::make_unique<PlotState>();
    DialogScript dialogs;
    dialogs.state = state.get();
    dialogs.answers = {"/data/chosen.dat"};
    FakeServices services;
    FILEDLG record = initialFileDialog();
    NamedOptions options;
    options.start.labl_cnvt = IDM_LABEL_SCI;

    QCOMPARE(runNamedStartupLoop(*state, options, services, record), StartupEnd::Normal);
    QCOMPARE(dialogs.shown.size(), size_t(1));
    QCOMPARE(services.plots, (std::vector<std::string>{"/data/chosen.dat"}));
    QCOMPARE(services.starts[0].labl_cnvt, int(IDM_LABEL_SCI));
}

// --format and the table options are the first plot's; a later file is a table by its name alone.
void TestStartupLoop::theFirstFileIsReadAsTheNamedFormSays() {
    auto state = std::make_unique<PlotState>();
    DialogScript dialogs;
    dialogs.state = state.get();
    dialogs.answers = {"/data/second.CSV", "/data/third.dat"};
    FakeServices services;
    services.plotResults = {1, 1, 0}; // another file twice, then the end
    FILEDLG record = initialFileDialog();
    NamedOptions options;
    options.dataFile = "first.dat";
    options.start.read.format = DataFormat::Table;
    options.start.read.table.xColumn = "time";

    QCOMPARE(runNamedStartupLoop(*state, options, services, record), StartupEnd::Normal);
    QCOMPARE(services.readAs, (std::vector<std::string>{"table time", "table ", "classic"}));
}

// A table's sets are its own: a picture run of a table goes on though the classic sets are empty.
void TestStartupLoop::aTableIsPlottedWithoutClassicSets() {
    auto state = std::make_unique<PlotState>();
    DialogScript dialogs;
    dialogs.state = state.get();
    FakeServices services;
    services.tables = {"log.csv"};
    FILEDLG record = initialFileDialog();
    NamedOptions options;
    options.dataFile = "log.csv";
    options.output = "out.svg";

    QCOMPARE(runNamedStartupLoop(*state, options, services, record), StartupEnd::Normal);
    QCOMPARE(services.plots, (std::vector<std::string>{"log.csv"}));
    QVERIFY(dialogs.shown.empty());
}

// A picture run ends without a dialog whether the reader or the plot stage refuses the file, and
// writes its picture as a batch run of the metafile digit does.
void TestStartupLoop::pictureRunNeverAsksAgain() {
    for (const bool readerRefuses : {true, false}) {
        auto state = std::make_unique<PlotState>();
        DialogScript dialogs;
        dialogs.state = state.get();
        dialogs.answers = {"/data/other.dat"};
        FakeServices services;
        if (readerRefuses) services.rejected = {"bad.dat"};
        services.plotResults = {1};
        FILEDLG record = initialFileDialog();
        NamedOptions options;
        options.dataFile = "bad.dat";
        options.output = "bad.svg";

        QCOMPARE(runNamedStartupLoop(*state, options, services, record), StartupEnd::Refused);
        QVERIFY(dialogs.shown.empty());
        QCOMPARE(services.reads, (std::vector<std::string>{"bad.dat"}));
        if (!readerRefuses) {
            QCOMPARE(services.opCodes, (std::vector<int>{110000}));
            QCOMPARE(services.outputs, (std::vector<std::string>{"bad.svg"}));
        }
    }
}

// Standard input is read once, when its source is made: the reader and the plot stage get its kept
// text and its title, not a file name.
void TestStartupLoop::standardInputIsTitledSo() {
    QTemporaryDir dir;
    const QString piped = dir.filePath(QStringLiteral("piped.dat"));
    QFile file(piped);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("piped text\n") == 11);
    file.close();
    QVERIFY(std::freopen(QFile::encodeName(piped).constData(), "r", stdin));
    auto state = std::make_unique<PlotState>();
    FakeServices services;
    FILEDLG record = initialFileDialog();
    QCOMPARE(runStartupLoop(*state, {"-", "70"}, services, record), StartupEnd::Normal);
    QCOMPARE(services.reads, (std::vector<std::string>{"-"}));
    QCOMPARE(services.keptTexts, (std::vector<std::string>{"piped text\n"}));
    QCOMPARE(services.plots, (std::vector<std::string>{"(standard input)"}));
    QCOMPARE(services.opCodes, (std::vector<int>{70}));
}

// The form decides the way: positional values untouched, help and version printed, a usage error
// as one line with status 2.
void TestStartupLoop::theFirstReadOptionsComeFromTheNamedForm() {
    const ProgramCommandLine named =
        readProgramCommandLine({"log.txt", "--format", "table", "--delimiter", "tab"}, stdout, stderr);
    QVERIFY(named.firstReadOptions().format == DataFormat::Table);
    QCOMPARE(named.firstReadOptions().table.delimiter, std::optional<char>('\t'));
    const ProgramCommandLine positional = readProgramCommandLine({"log.csv", "70"}, stdout, stderr);
    QVERIFY(positional.firstReadOptions().format == DataFormat::ByName);
    QVERIFY(!positional.firstReadOptions().table.delimiter);
}

void TestStartupLoop::commandLineForms() {
    struct Row {
        std::vector<std::string> args;
        std::optional<int> exitStatus;
        bool named;
        const char* out; // start of standard output
        const char* err; // standard error
    };
    const Row rows[] = {
        {{"a.dat", "-5", "-1"}, std::nullopt, false, "", ""},
        {{"-", "--markers"}, std::nullopt, true, "", ""},
        {{"--version"}, 0, false, "orbinax ", ""},
        {{"-h"}, 0, false, "usage: orbinax [DATAFILE|-] [-o FILE]", ""},
        {{"a.dat", "--width", "wide"},
         kUsageErrorStatus,
         false,
         "",
         "orbinax: invalid value 'wide' for --width; try 'orbinax --help'\n"},
        {{"-", "--watch"},
         kUsageErrorStatus,
         false,
         "",
         "orbinax: --watch cannot follow standard input; try 'orbinax --help'\n"},
    };
    for (const Row& row : rows) {
        char* outText = nullptr;
        char* errText = nullptr;
        size_t outSize = 0, errSize = 0;
        std::FILE* out = open_memstream(&outText, &outSize);
        std::FILE* err = open_memstream(&errText, &errSize);
        const ProgramCommandLine commandLine = readProgramCommandLine(row.args, out, err);
        std::fclose(out);
        std::fclose(err);
        const std::string outString(outText, outSize), errString(errText, errSize);
        std::free(outText);
        std::free(errText);
        QCOMPARE(commandLine.exitStatus, row.exitStatus);
        QCOMPARE(commandLine.named.has_value(), row.named);
        if (!row.named && !row.exitStatus) QCOMPARE(commandLine.positional, row.args);
        QVERIFY2(outString.rfind(row.out, 0) == 0, outString.c_str());
        QCOMPARE(errString, std::string(row.err));
    }
}

// Started with standard input closed, the first file opened would become descriptor 0 and be read
// as the data: a run that reads standard input ends at once, saying why; any other run goes on.
void TestStartupLoop::closedStandardInputIsRefused() {
    const int saved = ::dup(0);
    QVERIFY(saved >= 0);
    ::close(0);
    struct Row {
        std::vector<std::string> args;
        std::optional<int> exitStatus;
        const char* err;
    };
    const Row rows[] = {
        {{"-"}, 3, "orbinax: standard input is closed\n"},
        {{"-", "-o", "out.svg"}, 3, "orbinax: standard input is closed\n"},
        {{"a.dat"}, std::nullopt, ""},
    };
    std::vector<std::pair<std::optional<int>, std::string>> seen;
    for (const Row& row : rows) {
        char* errText = nullptr;
        size_t errSize = 0;
        std::FILE* err = open_memstream(&errText, &errSize);
        const ProgramCommandLine commandLine = readProgramCommandLine(row.args, stdout, err);
        std::fclose(err);
        seen.emplace_back(commandLine.exitStatus, std::string(errText, errSize));
        std::free(errText);
    }
    QVERIFY(::dup2(saved, 0) == 0);
    ::close(saved);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        QCOMPARE(seen[i].first, rows[i].exitStatus);
        QCOMPARE(seen[i].second, std::string(rows[i].err));
    }
}

QTEST_APPLESS_MAIN(TestStartupLoop)
#include "test_startup_loop.moc"
