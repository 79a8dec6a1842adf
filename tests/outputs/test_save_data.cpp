// Saving modified data: the exact bytes of both layouts, what the reader makes of them again, the
// dialog that asks for the file, and what happens when the file cannot be written.
#include "platform/win/WinServices.h"
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/reader/DataReader.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "plot/window/core/SaveData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// One expected or given point. Its members are floats, so a value written in a test has already
// had the same rounding as one stored in a set.
struct Point {
    float x;
    float y;
};

// Fills a set from the start: the count goes back to 0 and then follows the points, so it also
// serves as the write index. `filtered` holds zero-based point numbers; {1} hides the second
// point. Flags are set but not cleared here, so a set used twice would keep its old filter.
void setPoints(plotdata& set, std::initializer_list<Point> points, std::initializer_list<int> filtered = {}) {
    set.npoints = 0;
    for (const Point& p : points) {
        set.x[set.npoints] = p.x;
        set.y[set.npoints] = p.y;
        ++set.npoints;
    }
    for (int n : filtered)
        set.filter_flag[n] = 1;
}

// Binary mode keeps "\r\n" as two bytes, which the layout checks depend on. A file that cannot be
// opened gives an empty string, not an error.
std::string readWhole(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends and the bytes are on hand for the next reader.
void writeWhole(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

// Ten empty quoted texts, one for each annotation line. Each is four bytes long, so substr(4)
// takes away exactly one and leaves room for a text put in its place.
const std::string kEmptyTexts = std::string("\"\"\r\n") + "\"\"\r\n" + "\"\"\r\n" + "\"\"\r\n" + "\"\"\r\n" +
                                "\"\"\r\n" + "\"\"\r\n" + "\"\"\r\n" + "\"\"\r\n" + "\"\"\r\n";

// Records message boxes and answers file dialogs with a fixed name, for one test.
struct DialogRecorder {
    // One entry for each time a dialog was asked for, in order; an empty list proves that the user
    // was not asked.
    std::vector<FILEDLG> dialogs;
    std::vector<std::pair<std::string, std::string>> messages; // title, text
    std::string answer;                                        // empty: Cancel
    MessageBoxHandler oldBox;
    FileDialogHandler oldDialog;

    // Puts both handlers in place and keeps the earlier ones that the setters return. The handlers
    // hold `this`, so the recorder has to stay where it was built for as long as they are
    // installed.
    DialogRecorder() {
        oldBox = setMessageBoxHandler([this](std::string_view text, std::string_view title, unsigned long) {
            messages.emplace_back(std::string(title), std::string(text));
        });
        oldDialog = setFileDialogHandler([this](FILEDLG& dialog) {
            // The copy is taken before the answer is filled in, so szFullFile in the record is
            // still the pattern the dialog opened with and not the chosen path.
            dialogs.push_back(dialog);
            dialog.lReturn = answer.empty() ? DID_CANCEL : DID_OK;
            if (!answer.empty()) dialog.szFullFile = answer;
        });
    }
    // Runs also when a failed QVERIFY or QCOMPARE leaves the test early, so the next test does not
    // call into a recorder that is gone.
    ~DialogRecorder() {
        setMessageBoxHandler(oldBox);
        setFileDialogHandler(oldDialog);
    }
};

// The plot state of a table read from `text`, with `right` on the right axis.
std::unique_ptr<PlotState> tableState(std::string_view text, std::vector<std::string> right = {}) {
    TableOptions options;
    options.rightAxis = std::move(right);
    // A refused text leaves `table` unset instead of failing here. Tests therefore check
    // state->table before they use it; without that check they would go on with a state that has
    // no table.
    TableReadResult read = readTable(text, options);
    auto state = std::make_unique<PlotState>();
    if (read.refusal.empty()) state->table = makeTablePlot(std::move(read.table));
    return state;
}

} // namespace

// Each slot builds its own PlotState, so nothing carries over from one test to the next. A slot
// with a partner ending in _data runs once for each row the partner adds, and QFETCH picks up that
// row's values by column name.
class TestSaveData : public QObject {
    Q_OBJECT
  private slots:
    void bytesOfBothLayouts_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QByteArray>("expected");

        // Two sets: set 0 on the left axis with point 1 filtered out, set 1 on the right axis.
        // x_offset 1, y_offset 10, y_offset1 100; captions "T", "", "P" and one annotation.
        const std::string texts = "\"T\"\r\n\"\"\r\n\"P\"\r\n\"note\"\r\n" + kEmptyTexts.substr(4) + "###";
        // Set 0 keeps points 0 and 2: 0+1 and 1+10 give "1 11", 2+1 and 3+10 give "3 13". Set 1
        // gives 0.5+1 and 0.25+100. A "***" line closes each set.
        QTest::newRow("column layout") << int(DataLayout::Columns)
                                       << QByteArray::fromStdString("1\t11\r\n3\t13\r\n***\r\n"
                                                                    "1.5\t100.25\r\n***\r\n" +
                                                                    texts);
        // The same numbers turned on their side: every set has its own keyword line, then a row of
        // X and a row of Y. A tab follows each value, the last one included.
        QTest::newRow("transposed layout")
            << int(DataLayout::Transposed)
            << QByteArray::fromStdString("xytransposed\r\n1\t3\t\r\n11\t13\t\r\n***\r\n"
                                         "xytransposed\r\n1.5\t\r\n100.25\t\r\n***\r\n" +
                                         texts);
    }
    void bytesOfBothLayouts() {
        QFETCH(int, layout);
        QFETCH(QByteArray, expected);
        auto state = std::make_unique<PlotState>();
        state->nsets = 2;
        setPoints(state->dat[0], {{0, 1}, {1, 2}, {2, 3}}, {1});
        setPoints(state->dat[1], {{0.5f, 0.25f}});
        // Moves the set to the right axis, so y_offset1 applies and not y_offset. The offsets 1,
        // 10 and 100 differ so that using the wrong one changes the bytes.
        state->dat[1].y_axis_no = 1;
        state->x_offset = 1;
        state->y_offset = 10;
        state->y_offset1 = 100;
        std::strcpy(state->label[0], "T");
        std::strcpy(state->label[2], "P");
        // Three captions are saved. This fourth one is filled so that it would show up in the text
        // if it were written too; label[1] stays empty and must still give its "" line.
        std::strcpy(state->label[3], "never written");
        std::strcpy(state->anno_msg[0], "note");
        QCOMPARE(QByteArray::fromStdString(modifiedDataText(*state, DataLayout(layout))), expected);
    }

    void edgeCases_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("allFiltered");
        QTest::addColumn<QByteArray>("expected");
        // Three captions, ten annotations and the end mark are written even when there is nothing
        // to plot.
        const std::string texts = "\"\"\r\n\"\"\r\n\"\"\r\n" + kEmptyTexts + "###";
        QTest::newRow("no sets: only the texts")
            << int(DataLayout::Columns) << false << QByteArray::fromStdString(texts);
        // A set without visible points still gets its closing line, so it stays in the file as an
        // empty block.
        QTest::newRow("every point filtered, columns")
            << int(DataLayout::Columns) << true << QByteArray::fromStdString("***\r\n" + texts);
        // Here the keyword is followed by two empty lines, the X row and the Y row with no values
        // in them.
        QTest::newRow("every point filtered, transposed")
            << int(DataLayout::Transposed) << true
            << QByteArray::fromStdString("xytransposed\r\n\r\n\r\n***\r\n" + texts);
    }
    void edgeCases() {
        QFETCH(int, layout);
        QFETCH(bool, allFiltered);
        QFETCH(QByteArray, expected);
        auto state = std::make_unique<PlotState>();
        if (allFiltered) {
            state->nsets = 1;
            setPoints(state->dat[0], {{1, 1}, {2, 2}}, {0, 1});
        }
        QCOMPARE(QByteArray::fromStdString(modifiedDataText(*state, DataLayout(layout))), expected);
    }

    void valuesAreWrittenShortButExact() {
        // Written as "%g" writes them where that reads back as the same float, with more digits
        // where it does not.
        auto state = std::make_unique<PlotState>();
        state->nsets = 1;
        // With six digits the first point would become 3.14159 and 1.23457e+06, which read back as
        // other floats, so both need more. The other values survive "%g" and keep its form, such
        // as 1e+06 for a million.
        setPoints(state->dat[0], {{3.14159265f, 1234567.0f}, {0.00001f, -0.5f}, {100000.0f, 1e6f}});
        const std::string text = modifiedDataText(*state, DataLayout::Columns);
        // Only the start is compared; the captions and annotations that follow have their own
        // test.
        QVERIFY(text.starts_with("3.1415927\t1234567\r\n1e-05\t-0.5\r\n100000\t1e+06\r\n***\r\n"));
    }

    // Six digits where they read back as the same float, more only where they do not: X values that
    // "%g" would all write as 1e+06, large and tiny values, offsets summed in double.
    void valuesReadBackBitForBit_data() {
        QTest::addColumn<float>("stored");
        QTest::addColumn<float>("offset");
        QTest::addColumn<QString>("text");
        QTest::newRow("six digits suffice") << 3.5f << 0.0f << "3.5";
        // Six digits would make this 1e+06, the same text as a plain million, and the two X values
        // would fall together on reading.
        QTest::newRow("1000001") << 1000001.0f << 0.0f << "1000001";
        QTest::newRow("1000005") << 1000005.0f << 0.0f << "1000005";
        QTest::newRow("16777215") << 16777215.0f << 0.0f << "16777215";
        QTest::newRow("pi as a float") << 3.14159265f << 0.0f << "3.1415927";
        // The float nearest to a tenth is slightly above 0.1, yet "0.1" reads back as that float,
        // so no further digits are written.
        QTest::newRow("a tenth") << 0.1f << 0.0f << "0.1";
        QTest::newRow("largest float") << 3.4028235e38f << 0.0f << "3.4028235e+38";
        // Six digits give 1.17549e-38, which lies below this value and would read back as a
        // smaller, subnormal number.
        QTest::newRow("smallest normal") << 1.17549435e-38f << 0.0f << "1.1754944e-38";
        QTest::newRow("with an offset") << 1000000.0f << 3.0f << "1000003";
        // The stored float is about 1.00000012, and the sum about 1.00000022. That lies between
        // two floats; the nearer is about 1.00000024, and "1.0000002" is enough to name it.
        QTest::newRow("sum between two floats") << 1.0000001f << 0.0000001f << "1.0000002";
    }
    void valuesReadBackBitForBit() {
        QFETCH(float, stored);
        QFETCH(float, offset);
        QFETCH(QString, text);
        auto state = std::make_unique<PlotState>();
        state->nsets = 1;
        state->x_offset = offset;
        setPoints(state->dat[0], {{stored, 1}});
        const std::string saved = modifiedDataText(*state, DataLayout::Columns);
        // X is the first field of the first line, so everything before the first tab is the text
        // under test.
        QCOMPARE(QString::fromStdString(saved.substr(0, saved.find('\t'))), text);
    }

    // Every float, offsets or not, in both layouts: the saved file read back is the table that was
    // plotted, bit for bit.
    void saveAndReloadGiveTheSameTable() {
        auto state = std::make_unique<PlotState>();
        state->nsets = 2;
        std::uint32_t bits = 0x3f800001;
        for (int i = 0; i < 2; ++i) {
            plotdata& set = state->dat[i];
            // Filled to the limit, so the reader must also take a set of the largest size without
            // dropping points.
            set.npoints = kMaxPoints;
            for (int n = 0; n < kMaxPoints; ++n) {
                bits = bits * 1664525u + 1013904223u; // every exponent and mantissa, both signs
                // Neighbouring X values differ in the seventh digit, where a six-digit form would
                // merge them.
                set.x[n] = 1000000.0f + float(n);
                // The mask keeps the sign and the 23 mantissa bits. The exponent field is set
                // apart to between 2 and 251, which rules out zero, subnormals, infinity and NaN
                // and leaves room for the offset without overflow.
                set.y[n] = std::bit_cast<float>((bits & 0x807fffffu) | (((bits >> 8) % 250 + 2) << 23));
            }
        }
        for (const float offset : {0.0f, 0.1f}) {
            state->x_offset = offset;
            state->y_offset = offset;
            for (const DataLayout layout : {DataLayout::Columns, DataLayout::Transposed}) {
                // A new state and reader for each case, so a point the reader failed to store
                // cannot be hidden by one left from the case before.
                auto back = std::make_unique<PlotState>();
                auto reader = std::make_unique<DataReader>();
                RecordingSink messages;
                const ReadResult read = reader->readText(*back, modifiedDataText(*state, layout), messages);
                QVERIFY(read.accepted);
                QCOMPARE(read.nsets, 2);
                for (int i = 0; i < 2; ++i)
                    for (int n = 0; n < kMaxPoints; ++n) {
                        // The expected value is added in double and rounded to float once. Adding
                        // in float could differ in the last bit.
                        const double x = double(state->dat[i].x[n]) + double(offset);
                        const double y = double(state->dat[i].y[n]) + double(offset);
                        // The bits are compared because QCOMPARE on two floats allows a small
                        // difference and would let a wrong last digit pass.
                        QCOMPARE(std::bit_cast<std::uint32_t>(back->dat[i].x[n]),
                                 std::bit_cast<std::uint32_t>(float(x)));
                        QCOMPARE(std::bit_cast<std::uint32_t>(back->dat[i].y[n]),
                                 std::bit_cast<std::uint32_t>(float(y)));
                    }
            }
        }
    }

    // A file with offsets, a filter, "n" and "r" columns and a wrapped X: plotted, saved in both
    // layouts and read back, it gives the visible sets with their offsets applied, all on the
    // left axis; a set with no visible point is an empty block.
    void roundTripThroughTheReader_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("sets");
        // The two layouts differ here: the set whose column is marked "n" has no visible points,
        // and its empty column block is skipped on reading, while the empty transposed block still
        // counts.
        QTest::newRow("column layout: the empty block gives no set") << int(DataLayout::Columns) << 3;
        QTest::newRow("transposed layout: the empty block gives a set of no points")
            << int(DataLayout::Transposed) << 4;
    }
    void roundTripThroughTheReader() {
        QFETCH(int, layout);
        QFETCH(int, sets);
        // The first block gives three sets that share one X column. Its third row has 9 on the
        // left axis, outside the filter's 0 to 5, and drops out of the right-hand set as well. In
        // the second block X goes from 350 to 10, which the modulo of 360 turns into 370.
        const char* source = "\"Time\"\n\"Volts\"\n\"Run 7\"\n\"note one\"\n"
                             "axis_map x,l,r,n \"Amps\"\n"
                             "filter_on_y 1,0,5\n"
                             "0 1 10 7\n1 2 20 8\n2 9 30 9\n3 4 40 6\n***\n"
                             "x_is_modulo 360\n350 1\n10 2\n***\n"
                             "\"second note\"\n###\n";
        auto state = std::make_unique<PlotState>();
        auto reader = std::make_unique<DataReader>();
        RecordingSink messages;
        const ReadResult read = reader->readText(*state, source, messages);
        QVERIFY(read.accepted);
        // Saving goes by state->nsets, so the count from the reader's result is carried over
        // before anything is written.
        state->nsets = read.nsets;
        QCOMPARE(state->nsets, 4);
        state->x_offset = 0.5f;
        state->y_offset = 100;
        state->y_offset1 = -1000;

        QTemporaryDir dir;
        const std::string path = dir.filePath("saved.dat").toStdString();
        std::string error;
        QVERIFY2(writeModifiedData(*state, DataLayout(layout), path, error), error.c_str());

        auto back = std::make_unique<PlotState>();
        const ReadResult again = reader->readFile(*back, path.c_str(), messages);
        QVERIFY(again.accepted);
        QCOMPARE(again.nsets, sets);

        // Thanks to this wrapper, {{}} in the list below means a set with no points. In a bare
        // vector of points the same braces would make one point at 0, 0.
        struct Expected {
            std::vector<Point> points;
        };
        // Values are those of the source plus 0.5 on X, plus 100 on the left axis and minus 1000
        // on the right: 10 becomes -990, and the unwrapped 370 becomes 370.5.
        std::vector<Expected> expected = {
            {{{0.5f, 101}, {1.5f, 102}, {3.5f, 104}}},    // left axis, row 2 filtered
            {{{0.5f, -990}, {1.5f, -980}, {3.5f, -960}}}, // right axis: y_offset1
            {{}},                                         // "n": nothing visible
            {{{350.5f, 101}, {370.5f, 102}}},             // X unwrapped on reading
        };
        // In the column layout the empty block yields no set, so the wrapped set moves up from
        // index 3 to 2.
        if (sets == 3) expected.erase(expected.begin() + 2);
        for (int i = 0; i < sets; ++i) {
            const plotdata& set = back->dat[i];
            QCOMPARE(set.npoints, int(expected[i].points.size()));
            // The saved text carries no axis assignment, so the set that was on the right comes
            // back on the left, with its offset already part of its values.
            QCOMPARE(set.y_axis_no, 0);
            for (int n = 0; n < set.npoints; ++n) {
                QCOMPARE(set.x[n], expected[i].points[n].x);
                QCOMPARE(set.y[n], expected[i].points[n].y);
                QCOMPARE(set.filter_flag[n], 0);
            }
        }
        QCOMPARE(back->label[0], "Time");
        QCOMPARE(back->label[1], "Volts");
        QCOMPARE(back->label[2], "Run 7");
        // The fourth caption is not among the saved texts, so it is empty in a fresh state.
        QCOMPARE(back->label[3], "");
        QCOMPARE(back->anno_msg[0], "note one");
        QCOMPARE(back->anno_msg[1], "second note");
        for (int k = 2; k < kAnnotations; ++k)
            QCOMPARE(back->anno_msg[k], "");
    }

    void dialogOfEachCommand_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("403") << int(IDM_SAVE_DATA) << "Select Modified Data O/P File"
                             << QByteArray("1\t2\r\n***");
        QTest::newRow("406") << int(IDM_SAVE_TRANSPOSED) << "Select Transposed Data O/P File"
                             << QByteArray("xytransposed\r\n1\t\r\n2\t\r\n***");
    }
    void dialogOfEachCommand() {
        QFETCH(int, command);
        QFETCH(QString, title);
        QFETCH(QByteArray, start);
        auto state = std::make_unique<PlotState>();
        state->nsets = 1;
        setPoints(state->dat[0], {{1, 2}});
        QTemporaryDir dir;
        const QString path = dir.filePath("out.dat");
        // The file exists beforehand, so Cancel can be seen to leave it alone and OK to replace
        // it.
        writeWhole(path, "old");

        DialogRecorder recorder;
        // The recorder's answer is still empty at this point, which it reports as DID_CANCEL.
        saveModifiedData(*state, command); // Cancel: nothing written
        QCOMPARE(readWhole(path), std::string("old"));
        recorder.answer = path.toStdString();
        saveModifiedData(*state, command); // an existing file is replaced

        QCOMPARE(recorder.dialogs.size(), size_t(2));
        // Both calls must open the same dialog: the cancelled one leaves nothing behind that
        // alters the second.
        for (const FILEDLG& d : recorder.dialogs) {
            QCOMPARE(QString::fromStdString(d.pszTitle), title);
            QCOMPARE(d.szFullFile, std::string("*.dat"));
            QCOMPARE(d.fl, 0xA01ul);
        }
        QVERIFY(QByteArray::fromStdString(readWhole(path)).startsWith(start));
        QVERIFY(recorder.messages.empty());
    }

    void bareNameBecomesADataFile_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("a bare name gets .dat") << "run"
                                               << "run.dat";
        QTest::newRow("a name with an extension keeps it") << "run.txt"
                                                           << "run.txt";
        QTest::newRow("a dot in the folder is no extension") << "v1.2/run"
                                                             << "v1.2/run.dat";
        QTest::newRow("a hidden file's dot is no extension") << ".run"
                                                             << ".run.dat";
    }
    void bareNameBecomesADataFile() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        auto state = std::make_unique<PlotState>();
        state->nsets = 1;
        setPoints(state->dat[0], {{1, 2}});
        QTemporaryDir dir;
        // Made for every row, since saving does not create folders and the row with a dotted
        // folder needs it to exist.
        QVERIFY(QDir(dir.path()).mkpath("v1.2"));
        DialogRecorder recorder;
        recorder.answer = dir.filePath(typed).toStdString();
        saveModifiedData(*state, IDM_SAVE_DATA);
        QVERIFY(recorder.messages.empty());
        QVERIFY2(QFileInfo::exists(dir.filePath(written)), qPrintable(written));
        // One file in both folders together means that neither the bare name nor a temporary file
        // was left beside the result. Hidden has to be asked for, or ".run.dat" would not be
        // counted.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() +
                     QDir(dir.filePath("v1.2")).entryList(QDir::Files | QDir::Hidden).size(),
                 qsizetype(1));
    }

    void failureKeepsTheOldFileAndTellsTheUser_data() {
        QTest::addColumn<QString>("target"); // relative to a fresh folder
        QTest::addColumn<QString>("reason");
        // The reasons are the system's own error texts, and the message box has to pass them on
        // with the path.
        QTest::newRow("missing folder") << "no/such/folder/out.dat"
                                        << "No such file or directory";
        QTest::newRow("a folder of that name") << "taken.dat"
                                               << "Is a directory";
        QTest::newRow("disk full while writing") << "full.dat"
                                                 << "File too large";
    }
    void failureKeepsTheOldFileAndTellsTheUser() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // The folder standing in the way is not empty, so it cannot simply be replaced by a file;
        // the check at the end makes sure that its content is still there.
        QVERIFY(QDir(dir.path()).mkpath("taken.dat/inside"));
        writeWhole(dir.filePath("full.dat"), "old contents");
        const QString path = dir.filePath(target);

        auto state = std::make_unique<PlotState>();
        state->nsets = 1;
        setPoints(state->dat[0], {{1, 2}});
        // The caption alone is longer than the 64 bytes allowed below, so the limit is certain to
        // be hit.
        std::strcpy(state->label[0], std::string(140, 'x').c_str());

        // The whole-file size limit stands in for a full disk: the write fails part way.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const bool limitSize = target == "full.dat";
        // Going over the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with an error that the code can report.
        auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (limitSize) {
            rlimit small = saved;
            // Lowers the soft limit and keeps the hard one, so the old value can be set again
            // without special rights.
            small.rlim_cur = 64;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        DialogRecorder recorder;
        recorder.answer = path.toStdString();
        saveModifiedData(*state, IDM_SAVE_DATA);
        // Limit and signal are put back before the first check, because a failing check leaves the
        // function at once and the limit would then hit every later test that writes a file.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldSignal);

        // One failure gives one box, not one for each step that could not be done.
        QCOMPARE(recorder.messages.size(), size_t(1));
        QCOMPARE(recorder.messages[0].first, std::string(kSaveErrorTitle));
        const QString text = QString::fromStdString(recorder.messages[0].second);
        QVERIFY2(text.contains(path) && text.contains(reason), qPrintable(text));
        // Holds in all rows: where full.dat is the target, the failed write must not have touched
        // it, and elsewhere it is a bystander.
        QCOMPARE(readWhole(dir.filePath("full.dat")), std::string("old contents"));
        QVERIFY(QFileInfo(dir.filePath("taken.dat/inside")).isDir());
        // No temporary file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    // A table is saved as a table: its delimiter, decimal separator and header, the X column and
    // the sets in file order with their axis's offset, the shortest exact numbers, a gap as an
    // empty field, whichever layout is asked for.
    void tableIsSavedAsATable_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QStringList>("right"); // columns on the right axis
        QTest::addColumn<float>("offset"); // X offset; the left axis gets 100 times it, the right -10 times
        QTest::addColumn<QByteArray>("saved");
        // The source's "\r\n" becomes "\n", and both the empty field and "NA" come out as gaps. A
        // gap in the last column still leaves its delimiter, so rows keep their number of fields.
        QTest::newRow("comma, header, gaps")
            << QByteArray("time,voltage,current\r\n0,1,2\r\n0.25,,3\r\n0.5,NA,\r\n") << QStringList{} << 0.0f
            << QByteArray("time,voltage,current\n0,1,2\n0.25,,3\n0.5,,\n");
        // An X offset of 0.5 means +50 on the left and -5 on the right: the row 0,1,2 becomes
        // 0.5,51,-3.
        QTest::newRow("offsets by axis")
            << QByteArray("time,voltage,current\n0,1,2\n1,3,4\n") << QStringList{"current"} << 0.5f
            << QByteArray("time,voltage,current\n0.5,51,-3\n1.5,53,-1\n");
        // 1e300 is far beyond a float, so a table's values have to be kept and written as doubles.
        QTest::newRow("shortest form that reads back exactly")
            << QByteArray("x,y\n0.1,1e300\n1.7e9,-2.5e-7\n") << QStringList{} << 0.0f
            << QByteArray("x,y\n0.1,1e+300\n1.7e+09,-2.5e-07\n");
        QTest::newRow("semicolons and decimal commas") << QByteArray("t;v\n0,5;1,25\n1;2\n") << QStringList{}
                                                       << 0.0f << QByteArray("t;v\n0,5;1,25\n1;2\n");
        QTest::newRow("tabs; a column without numbers is left out")
            << QByteArray("a\tnote\tb\n1\tx\t2\n3\ty\t4\n") << QStringList{} << 0.0f
            << QByteArray("a\tb\n1\t2\n3\t4\n");
        QTest::newRow("a name holding the delimiter or a quote is quoted")
            << QByteArray("\"x, s\",\"say \"\"hi\"\"\"\n1,2\n") << QStringList{} << 0.0f
            << QByteArray("\"x, s\",\"say \"\"hi\"\"\"\n1,2\n");
        QTest::newRow("no header: the names the columns were given")
            << QByteArray("1,2\n3,4\n") << QStringList{} << 0.0f
            << QByteArray("column 1,column 2\n1,2\n3,4\n");
        // 20:41:07 at +01:00 is 19:41:07 in UTC, and the X offset counts as half a second. A bare
        // date is its midnight. The row without a time keeps its gap, while its value still gets
        // the offset of 50.
        QTest::newRow("date-times stay date-times, in UTC")
            << QByteArray(
                   "time;v\n2026-12-16T20:41:07+01:00;1\n2026-12-16 20:41:08.25Z;2\n;3\n2026-12-17;4\n")
            << QStringList{} << 0.5f
            << QByteArray("time;v\n2026-12-16T19:41:07.5Z;51\n2026-12-16T20:41:08.75Z;52\n;53\n"
                          "2026-12-17T00:00:00.5Z;54\n");
        // The only column is a set on the left axis, so it gets 100 and not the X offset of 1. The
        // blank line gives no row.
        QTest::newRow("one column: no X column to write")
            << QByteArray("v\n3\n\n4\n") << QStringList{} << 1.0f << QByteArray("v\n103\n104\n");
    }
    void tableIsSavedAsATable() {
        QFETCH(QByteArray, source);
        QFETCH(QStringList, right);
        QFETCH(float, offset);
        QFETCH(QByteArray, saved);
        std::vector<std::string> rightAxis;
        for (const QString& name : right)
            rightAxis.push_back(name.toStdString());
        const auto state = tableState(source.toStdString(), rightAxis);
        QVERIFY(state->table);
        state->x_offset = offset;
        state->y_offset = 100 * offset;
        state->y_offset1 = -10 * offset;
        // The transposed layout does not exist for tables, so asking for it must give the very
        // same bytes.
        for (const DataLayout layout : {DataLayout::Columns, DataLayout::Transposed})
            QCOMPARE(QByteArray::fromStdString(modifiedDataText(*state, layout)), saved);
    }

    // Values of every magnitude, with and without offsets, read back from the saved table bit for
    // bit as the sum of value and offset in double precision.
    void savedTableReadsBackBitForBit() {
        std::string source = "x,y,z\n";
        std::uint64_t bits = 12345;
        std::vector<double> values;
        for (int row = 0; row < 2000; ++row) {
            for (int column = 0; column < 3; ++column) {
                bits = bits * 6364136223846793005u + 1442695040888963407u;
                // The top 53 bits make a fraction from 0 up to but not including 1, as fine as a
                // double can hold. It is scaled by a power of two from -100 to 99, and the lowest
                // bit picks the sign.
                const double v = std::ldexp(double(bits >> 11) / double(1ull << 53), int(bits % 200) - 100) *
                                 ((bits & 1) ? -1 : 1);
                values.push_back(v);
                char buffer[32];
                // to_chars without a precision writes the shortest text that reads back as the
                // same double, so the source loses nothing. It adds no terminating null, hence the
                // append by pointer range.
                source.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
                source += column < 2 ? ',' : '\n';
            }
        }
        for (const float offset : {0.0f, 0.1f}) {
            const auto state = tableState(source);
            QVERIFY(state->table);
            state->x_offset = offset;
            state->y_offset = offset;
            const TableReadResult back = readTable(modifiedDataText(*state, DataLayout::Columns), {});
            QVERIFY(back.refusal.empty());
            QCOMPARE(back.table.rows, std::size_t(2000));
            // `values` was filled row by row, so column c of row r is at r*3+c. The offset is
            // widened to double before it is added, as the saved sum is.
            for (std::size_t row = 0; row < 2000; ++row)
                for (std::size_t column = 0; column < 3; ++column)
                    QCOMPARE(std::bit_cast<std::uint64_t>(back.table.columns[column].values[row]),
                             std::bit_cast<std::uint64_t>(values[row * 3 + column] + double(offset)));
        }
    }

    // Date-times to the nanosecond read back from the saved table as the same seconds, bit for bit.
    void savedDateTimesReadBackBitForBit() {
        std::string source = "time,v\n";
        std::uint64_t bits = 777;
        for (int row = 0; row < 2000; ++row) {
            bits = bits * 6364136223846793005u + 1442695040888963407u;
            char line[64];
            // Every remainder keeps its field valid: days stop at 28, which every month has.
            // Seconds come from bits / 7 so that they do not simply repeat the minutes, and the
            // fraction has all nine digits.
            std::snprintf(line, sizeof line, "19%02d-%02d-%02dT%02d:%02d:%02d.%09dZ,1\n", int(bits % 100),
                          int(bits % 12) + 1, int(bits % 28) + 1, int(bits % 24), int(bits % 60),
                          int(bits / 7 % 60), int(bits % 1000000000));
            source += line;
        }
        const auto state = tableState(source);
        QVERIFY(state->table);
        QVERIFY(state->table->table.xIsTime);
        const TableReadResult back = readTable(modifiedDataText(*state, DataLayout::Columns), {});
        QVERIFY(back.refusal.empty());
        QVERIFY(back.table.xIsTime);
        QCOMPARE(back.table.rows, std::size_t(2000));
        // The comparison is with what the first reading stored, not with the digits in the source,
        // so rounding of nine decimals into a double is no failure; saving must lose nothing
        // beyond it.
        const auto read = state->table->values(0);
        for (std::size_t row = 0; row < 2000; ++row)
            QCOMPARE(std::bit_cast<std::uint64_t>(back.table.columns[0].values[row]),
                     std::bit_cast<std::uint64_t>(read[row]));
    }

    // The dialog of a table offers the extension that reads it as a table again; the transposed
    // form is not offered, so its command asks nothing and writes nothing.
    void tableDialogs_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("comma") << QByteArray("a,b\n1,2\n") << "*.csv";
        QTest::newRow("semicolon") << QByteArray("a;b\n1;2\n") << "*.csv";
        QTest::newRow("tab") << QByteArray("a\tb\n1\t2\n") << "*.tsv";
    }
    void tableDialogs() {
        QFETCH(QByteArray, source);
        QFETCH(QString, pattern);
        const auto state = tableState(source.toStdString());
        QVERIFY(state->table);
        QTemporaryDir dir;
        // No extension is given, so the one that saving adds shows which kind of file was meant.
        const QString path = dir.filePath("out");
        DialogRecorder recorder;
        recorder.answer = path.toStdString();
        // The recorder would answer OK here, so a dialog opened by mistake would also leave a
        // file, and both checks below would notice.
        saveModifiedData(*state, IDM_SAVE_TRANSPOSED);
        QVERIFY(recorder.dialogs.empty());
        // mid(1) drops the asterisk, turning "*.csv" into the extension ".csv".
        QVERIFY(!QFile::exists(path + pattern.mid(1)));
        saveModifiedData(*state, IDM_SAVE_DATA);
        QCOMPARE(recorder.dialogs.size(), size_t(1));
        QCOMPARE(QString::fromStdString(recorder.dialogs[0].szFullFile.substr(0, 5)), pattern);
        // No offsets are set and the numbers are already in their shortest form, so the saved
        // bytes equal the source.
        QCOMPARE(QByteArray::fromStdString(readWhole(path + pattern.mid(1))), source);
        QVERIFY(recorder.messages.empty());
    }
};

// Runs without any application object; the handlers that the tests install answer in place of real
// windows.
QTEST_APPLESS_MAIN(TestSaveData)
#include "test_save_data.moc"
