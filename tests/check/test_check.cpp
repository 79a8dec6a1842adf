// orbinax-check: the JSON report for good and malformed files, its options, and its exit status.
#include "tools/orbinax-check/CheckReport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cfloat>
#include <charconv>
#include <string>
#include <vector>

namespace {

// The basic input for many rows: quoted lines fill the labels, and axis_map gives X, a left-axis
// and a right-axis column, the last with its own caption. The rows make two sets of three points,
// X 0 to 2, left values 1.5 to 1.7, right values 0.1 to 0.3. The *** line closes the data and ###
// closes the file. Changing a number here changes the scale limits expected below.
const QByteArray kSample = "\"Time (s)\"\n\"Voltage\"\n\"Run 7\"\naxis_map x,l,r \"Current\"\n"
                           "0 1.5 0.1\n1 1.7 0.2\n2 1.6 0.3\n***\n###\n";

// A value anywhere in the report: "sets/1/y_axis_no", "labels/3", "scale/xmin".
QJsonValue at(const QJsonObject& report, const QString& path) {
    // A step that finds nothing gives an undefined value, and later steps through it stay
    // undefined, so a path into a missing part of the report is harmless. Tests can therefore use
    // the same call to check that an entry is absent.
    QJsonValue value = report;
    for (const QString& part : path.split('/')) {
        bool isIndex = false;
        const int index = part.toInt(&isIndex);
        // A part that reads as an integer is taken as an array index, so an object member whose
        // name is a number cannot be reached. "sets/1/y_axis_no" goes through the member sets,
        // then the element at index 1, then the member y_axis_no.
        value = isIndex ? value.toArray().at(index) : value.toObject().value(part);
    }
    return value;
}

} // namespace

// Tests of the checker at two levels. Most call runOrbinaxCheck in this process and look at the
// returned status, report and error text; two start the built program to see its real streams and
// exit code. The input files are written to m_dir, which lives as long as the test object, so a
// path made in a _data function is still valid when its row runs.
class TestCheck : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Gives each text a new file, numbered by a counter shared by all calls, so that one test
    // cannot overwrite the input of another. The extension includes its dot and matters: without
    // --format the checker picks the reader by it.
    QString writeFile(const QByteArray& text, const QString& extension = ".dat") {
        static int count = 0;
        const QString path = m_dir.filePath(QString("file%1").arg(++count) + extension);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text);
        return path;
    }

    // Runs the checker on `text`, written to a file ending in `extension`, with `options`; the
    // report must be one valid JSON object.
    QJsonObject check(const QByteArray& text, const QStringList& options, int& status,
                      const QString& extension = ".dat") {
        const QByteArray path = writeFile(text, extension).toLocal8Bit();
        std::vector<QByteArray> args{"orbinax-check", path};
        for (const QString& option : options)
            args.push_back(option.toLocal8Bit());
        // argv holds bare pointers into the byte arrays in args. It is filled only after args is
        // complete, and args must stay unchanged until the checker returns.
        std::vector<const char*> argv;
        for (const QByteArray& arg : args)
            argv.push_back(arg.constData());
        std::string out, error;
        // The first argument stands for the program name, as in main, so the count is one more
        // than the file and its options. The error text is not passed on; tests that look at it
        // call runOrbinaxCheck themselves.
        status = runOrbinaxCheck(int(argv.size()), argv.data(), out, error);
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(out), &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            qWarning() << "not a JSON object:" << parseError.errorString() << out.c_str();
        // Output that does not parse gives an empty object here. The warning above shows the text,
        // and the main table test then fails on its check that the report is not empty.
        return document.object();
    }

  private slots:
    // Qt Test runs this before the function of the same name, which is then called once per row. A
    // row lists only the paths it cares about; other parts of the report may hold anything. An
    // invalid QVariant as the expected value means that the path must be missing or null.
    void reportsWhatTheReaderMakesOfAFile_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QVariantMap>("expected"); // path -> value

        // No option is given, so this row also fixes the defaults: linear axes and no messages.
        // The right-axis column becomes the set at index 1 with y_axis_no 1, its caption is label
        // 3, and an annotation that the file does not use is reported as an empty text.
        QTest::newRow("the sample file") << kSample << QStringList{} << 0
                                         << QVariantMap{{"accepted", true},
                                                        {"nsets", 2},
                                                        {"messages", QVariantList{}},
                                                        {"notes", QVariantList{}},
                                                        {"labels/0", "Time (s)"},
                                                        {"labels/3", "Current"},
                                                        {"annotations/9", ""},
                                                        {"sets/0/npoints", 3},
                                                        {"sets/1/y_axis_no", 1},
                                                        {"sets/1/filtered", 0},
                                                        {"scale/xmin", 0},
                                                        {"scale/xmax", 2},
                                                        {"scale/rt_axis", 1},
                                                        {"scale/xlog", "linear"},
                                                        {"scale/ylog", "linear"},
                                                        {"scale/return_value", 0}};
        QTest::newRow("points read back as the stored floats") << kSample << QStringList{"--points"} << 0
                                                               << QVariantMap{{"sets/0/x/2", 2},
                                                                              {"sets/0/y/1", 1.7f},
                                                                              {"sets/1/y/0", 0.1f},
                                                                              {"sets/1/filter_flag/2", 0}};
        // Only the middle row is marked, where the first Y column holds 2 against 0.5 and 0.7. The
        // second set has one mark too, at index 1, although its values 7, 8 and 9 are alike in
        // size: the mark belongs to the row, not to the set's own value.
        QTest::newRow("a filter's marks are counted")
            << QByteArray("filter_on_y 1,0,1\n0 0.5 7\n1 2 8\n2 0.7 9\n***\n###") << QStringList{"--points"}
            << 0 << QVariantMap{{"sets/0/filtered", 1}, {"sets/1/filtered", 1}, {"sets/1/filter_flag/1", 1}};
        // With the offset added, X runs from 1 to 3 and the scale starts at 0.8 instead of 0. The
        // left values 1.5 to 1.7 move to 0 to 0.2, and the right-hand maximum 0.3 becomes 100.3.
        QTest::newRow("offsets move the scale")
            << kSample << QStringList{"--x-offset", "1", "--y-offset", "-1.5", "--y2-offset", "100"} << 0
            << QVariantMap{{"scale/xmin", 0.8f}, {"scale/ymin", 0}, {"scale/ymax1", 100.3f}};
        // X contains 0, which has no logarithm, so only X falls back to linear. The Y values 1 and
        // 10 are positive and keep the decibel axis. The message is about the axis rather than a
        // row of the file, hence the null line.
        QTest::newRow("log axes that cannot be drawn fall back, with a message on no line")
            << QByteArray("0 1\n1 10\n***\n###") << QStringList{"--x-axis", "log", "--y-axis", "db"} << 0
            << QVariantMap{{"messages/0/text", "Cannot Plot Log/dB Scale. Negative or zero X value"},
                           {"messages/0/line", QVariant()},
                           {"scale/xlog", "linear"},
                           {"scale/ylog", "db"}};
        // A range may leave out one end. "1.6:" fixes the bottom of Y and leaves its top
        // automatic, while X is held at both ends.
        QTest::newRow("ranges zoom the scale as the first picture is zoomed")
            << kSample << QStringList{"--x-range", "0.5:1.5", "--y-range", "1.6:"} << 0
            << QVariantMap{{"messages", QVariantList{}},
                           {"scale/xmin", 0.5f},
                           {"scale/xmax", 1.5f},
                           {"scale/xgrid", 0.1f},
                           {"scale/ymin", 1.6f},
                           {"scale/ymax", 1.71999991f}}; // the automatic top, as with no range
        // Each axis is judged on its own: -1 cannot be shown on a logarithmic Y, so that range is
        // dropped with one message, while the X range still takes effect and xmin is 0.5. The
        // absent second message proves that X raised no complaint.
        QTest::newRow("a range the axis cannot show leaves it automatic, as the program says")
            << kSample << QStringList{"--y-axis", "log", "--y-range", "-1:2", "--x-range", "0.5:1.5"} << 0
            << QVariantMap{
                   {"messages/0/text", "Cannot Show --y-range -1:2. Negative or zero limit on a Log scale"},
                   {"messages/0/line", QVariant()},
                   {"messages/1", QVariant()},
                   {"scale/xmin", 0.5f},
                   {"scale/ymin", 1},
                   {"scale/ymax", 1.75f}};
        QTest::newRow("a polar plot does not zoom")
            << kSample << QStringList{"--y-axis", "polar-ccw", "--y2-range", "0:1"} << 0
            << QVariantMap{{"messages/0/text", "Cannot Show Axis Ranges. A polar plot does not zoom"},
                           {"scale/ylog", "polar-ccw"}};
        // One option is written with an equals sign and the others with a separate value, so both
        // spellings are covered.
        QTest::newRow("the program's drawing values go with the scale")
            << kSample << QStringList{"--polar-turn", "6.25", "--x-modulus", "360", "--y-modulus=0.5"} << 0
            << QVariantMap{{"scale/x_full_polar", 6.25f},
                           {"scale/x_plot_modulus", 360},
                           {"scale/y_plot_modulus", 0.5f}};
        // Set 2 is the right-axis column of the sample. The file stays accepted with status 0; the
        // omission appears as a note and as rt_axis 0, and not among the reader's messages.
        QTest::newRow("right-axis sets a logarithmic axis leaves out are noted")
            << kSample << QStringList{"--y-axis", "log"} << 0
            << QVariantMap{
                   {"notes", QVariantList{"Set 2 (right) left out: the classic style draws right-axis sets "
                                          "only beside a linear Y axis"}},
                   {"scale/rt_axis", 0}};
        QTest::newRow("a classic file has no legend unless asked")
            << kSample << QStringList{} << 0 << QVariantMap{{"legend", QVariant()}, {"style", "classic"}};
        // The left set has no name of its own and is listed by its number, Set 1. The right-axis
        // set takes the caption from axis_map and gets "(right)" added, so that a reader of the
        // legend knows which scale applies.
        QTest::newRow("the legend asked for, the right-axis set by its caption")
            << kSample << QStringList{"--legend"} << 0
            << QVariantMap{{"legend/corner", "upper right"},
                           {"legend/entries/0", "Set 1"},
                           {"legend/entries/1", "Current (right)"},
                           {"legend/more", 0}};
        QTest::newRow("a classic file in the clear style has a legend of its two sets")
            << kSample << QStringList{"--style", "clear"} << 0
            << QVariantMap{{"legend/entries/0", "Set 1"},
                           {"legend/entries/1", "Current (right)"},
                           {"style", "clear"}};
        // The options are taken in order, so a later --no-legend cancels an earlier --legend.
        QTest::newRow("the last legend option wins")
            << kSample << QStringList{"--legend", "--no-legend"} << 0 << QVariantMap{{"legend", QVariant()}};
        // The same input and logarithmic axis as the row where the classic style leaves the
        // right-hand set out. Here it is kept, since its values 0.1 to 0.3 are all positive, and
        // the note is gone.
        QTest::newRow("the clear style draws them on a right axis of its own")
            << kSample << QStringList{"--y-axis", "log", "--style", "clear"} << 0
            << QVariantMap{{"notes", QVariantList{}}, {"scale/rt_axis", 1}, {"scale/ymin1", 0.1f}};
        // The single value -1 is enough to leave out the whole column c, even though its other
        // value, 3, could be drawn. With no right-axis set remaining, rt_axis is 0.
        QTest::newRow("a table's right-axis set with a value <= 0 is named by its column")
            << QByteArray("x,a,c\n1,1,-1\n2,2,3\n")
            << QStringList{"--format", "table", "--y2-column", "c", "--y-axis", "log"} << 0
            << QVariantMap{{"notes", QVariantList{"c (right) not shown: values <= 0 on a logarithmic axis"}},
                           {"scale/rt_axis", 0}};
        QTest::newRow("polar axis kind")
            << kSample << QStringList{"--y-axis", "polar-cw"} << 0 << QVariantMap{{"scale/ylog", "polar-cw"}};
        // Both Y values are 1, so there is no height to scale. The reader has still accepted the
        // file, so the exit status is 0 and the failure shows only in the message and in
        // return_value.
        QTest::newRow("data that cannot be scaled")
            << QByteArray("0 1\n1 1\n***\n###") << QStringList{} << 0
            << QVariantMap{{"messages/0/title", "ORBINAX/2 Error"}, {"scale/return_value", 1}};

        QTest::newRow("item count errors carry their lines, and no scale")
            << QByteArray("0 1 2\n\n1 2\n2 3 4\n3\n***\n###") << QStringList{} << 1
            << QVariantMap{{"accepted", false},
                           {"messages/0/text", "Variable item count in a line of data set"},
                           {"messages/0/line", 3},
                           {"messages/1/line", 5},
                           {"scale", QVariant()}};
        QTest::newRow("out of range numbers")
            << QByteArray("0 1\n1 -1e39\n***\n###") << QStringList{"--points"} << 1
            << QVariantMap{{"messages/0/text", "Number out of range in a line of data set"},
                           {"messages/0/line", 2},
                           {"sets/0/y/1", -FLT_MAX}};
        // The ### line is required. Without it the file is refused, yet the label and the set read
        // up to that point stay in the report.
        QTest::newRow("no end marker") << QByteArray("\"X\"\n0 1\n***\n") << QStringList{} << 1
                                       << QVariantMap{{"messages/0/title", "File Content Error"},
                                                      {"messages/0/line", QVariant()},
                                                      {"nsets", 1},
                                                      {"labels/0", "X"},
                                                      {"style", QVariant()}};
        // The row has 66 numbers: one X and 65 Y values, so 65 sets, which is too many. They are
        // still listed, the last at index 64, and index 65 must be absent.
        QTest::newRow("too many sets lists the table's sets")
            << "0" + QByteArray(" 1").repeated(65) + "\n***\n###" << QStringList{} << 1
            << QVariantMap{{"nsets", 65},
                           {"sets/64/npoints", 1},
                           {"sets/65", QVariant()},
                           {"messages/0/text", "Too many data sets in a data file"}};
        // The encoding is chosen for each text, not for the file: the first label has bytes that
        // are not valid UTF-8 and is read as code page 850, while the second is valid UTF-8 and is
        // kept. The third holds a tab, a backslash, a quote and a control character, which the
        // JSON must escape to stay valid.
        QTest::newRow("texts that are not UTF-8 are read as code page 850")
            << QByteArray("\"Angle (\xF8) in \xE6s\"\n\"\xC2\xB5V\"\n\"tab\tquote\\\"\x01\"\n###")
            << QStringList{} << 0
            << QVariantMap{{"labels/0", QString::fromUtf8("Angle (\u00B0) in \u00B5s")},
                           {"labels/1", QString::fromUtf8("\u00B5V")},
                           {"labels/2", "tab\tquote\\\"\x01"}};
        QTest::newRow("a classic file says so")
            << kSample << QStringList{} << 0 << QVariantMap{{"format", "classic"}, {"delimiter", QVariant()}};
        // The separator and the decimal comma are worked out from the text. In column c the field
        // x is no number, so the set has one point instead of two and a null in its place. With
        // two sets on the left axis label 1 stays empty, as neither name would suit both.
        QTest::newRow("a table on request, with its layout and sets by name")
            << QByteArray("a;b;c\n1;2,5;x\n2;3,5;4\n") << QStringList{"--format", "table", "--points"} << 0
            << QVariantMap{{"format", "table"},  {"delimiter", ";"},    {"decimal", ","},
                           {"nsets", 2},         {"labels/0", "a"},     {"labels/1", ""},
                           {"sets/0/name", "b"}, {"sets/0/npoints", 2}, {"sets/0/y/1", 3.5},
                           {"sets/1/name", "c"}, {"sets/1/npoints", 1}, {"sets/1/y/0", QVariant()},
                           {"scale/rt_axis", 0}};
        QTest::newRow("a table's legend names its columns")
            << QByteArray("a;b;c\n1;2;3\n2;3;4\n") << QStringList{"--format", "table"} << 0
            << QVariantMap{{"legend/entries/0", "b"}, {"legend/entries/1", "c"}, {"legend/more", 0}};
        QTest::newRow("a table in the classic style has none")
            << QByteArray("a;b;c\n1;2;3\n2;3;4\n") << QStringList{"--format", "table", "--style", "classic"}
            << 0 << QVariantMap{{"legend", QVariant()}};
        // A column can be given by name or by number, counting from 1: v becomes X, and column 1,
        // which is t, goes to the right axis. One set is left on each side, so each axis can take
        // the name of its column as its label.
        QTest::newRow("the table options of the program")
            << QByteArray("t\tu\tv\n0\t1\t2\n1\t3\t4\n")
            << QStringList{"--format=table", "--delimiter", "tab", "--x-column", "v", "--y2-column", "1"} << 0
            << QVariantMap{{"delimiter", "tab"}, {"labels/0", "v"},      {"labels/1", "u"},
                           {"labels/3", "t"},    {"sets/0/name", "t"},   {"sets/0/y_axis_no", 1},
                           {"sets/1/name", "u"}, {"sets/1/y_axis_no", 0}};
        // There is no header row, so the first line is already data and gives the first point,
        // 1.5.
        QTest::newRow("a decimal comma asked for")
            << QByteArray("0 1,5\n1 2,5\n")
            << QStringList{"--format", "table", "--delimiter", "space", "--decimal-comma", "--points"} << 0
            << QVariantMap{{"delimiter", "space"}, {"decimal", ","}, {"sets/0/y/0", 1.5}};
        // Row numbers start at 0, so the second row, with the value 6, has X equal to 1. A file of
        // one column has no separator to report, hence the null.
        QTest::newRow("one column: X is the row number")
            << QByteArray("v\n5\n6\n") << QStringList{"--format", "table", "--points"} << 0
            << QVariantMap{{"delimiter", QVariant()}, {"sets/0/x/1", 1}, {"sets/0/y/1", 6}};
        QTest::newRow("a table without the X column asked for is refused")
            << QByteArray("a,b\n0,1\n") << QStringList{"--format", "table", "--x-column", "time"} << 1
            << QVariantMap{{"accepted", false},
                           {"messages/0/title", "File Content Error"},
                           {"messages/0/text", "The X column \"time\" is not in the file."},
                           {"nsets", 0},
                           {"sets", QVariant()},
                           {"style", QVariant()}};
        // The length is given because the text starts with a zero byte; without it the array would
        // end there and be empty.
        QTest::newRow("binary junk") << QByteArray("\x00\xFF\xFE\"\x80\x81\n\x1b[0m 1e\n", 15)
                                     << QStringList{} << 1
                                     << QVariantMap{{"messages/0/title", "File Content Error"}};
    }
    // Rows with no number the reader takes: the file is accepted with no set, and the program's note
    // says so apart from the reader's own messages.
    void aFileWithoutADataSetGetsANote() {
        const QString path = writeFile("\"X\"\n1,2\n3,4\n***\n###\n");
        const QByteArray name = path.toLocal8Bit();
        const char* argv[] = {"orbinax-check", name.constData()};
        std::string out, error;
        QCOMPARE(runOrbinaxCheck(2, argv, out, error), int(kCheckAccepted));
        const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
        QCOMPARE(report.value("nsets").toInt(), 0);
        QCOMPARE(report.value("messages").toArray().size(), 0);
        QCOMPARE(report.value("notes").toArray(),
                 QJsonArray{"no data set was read from " + path + " (are its numbers separated by commas?)"});
    }

    void reportsWhatTheReaderMakesOfAFile() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QVariantMap, expected);
        int exitStatus = -1;
        const QJsonObject report = check(text, options, exitStatus);
        QVERIFY(!report.isEmpty());
        QCOMPARE(exitStatus, status);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const QJsonValue value = at(report, it.key());
            // Missing and null are both accepted here, so a row cannot tell one from the other.
            if (!it.value().isValid()) {
                QVERIFY2(value.isUndefined() || value.isNull(), qPrintable(it.key()));
                continue;
            }
            QVERIFY2(!value.isUndefined(), qPrintable(it.key()));
            // The report prints a float in short form, and 1.7 read as a double differs from the
            // float 1.7. Narrowing the parsed value first makes an exact comparison possible;
            // comparing the variants would set the two precisions against each other.
            if (value.isDouble()) // a number must read back as exactly the float it stands for
                QVERIFY2(float(value.toDouble()) == it.value().toFloat(), qPrintable(it.key()));
            else
                QCOMPARE(value.toVariant(), it.value());
        }
    }

    // The whole report on a table with a date-time X column, a missing value and a field that is
    // no number: the numbers in their shortest round-trip form, null where a value is missing, and
    // the scale it is drawn with.
    void aTableReportInFull() {
        // The third time has an offset of one hour, so it is 19:41:09 in UTC and lies before the
        // first row: X need not rise from row to row. The times of day add 74467.125, 74468 and
        // 70869 seconds to the start of the day.
        const QByteArray csv = "time,volts,amps\n"
                               "2026-12-16T20:41:07.125Z,0.1,1\n"
                               "2026-12-16T20:41:08Z,,2\n"
                               "2026-12-16 20:41:09+01:00,abc,3e-7\n";
        // The capital extension alone makes this a table; no --format is given.
        const QByteArray path = writeFile(csv, ".CSV").toLocal8Bit();
        const char* argv[] = {"orbinax-check", path.constData(), "--points"};
        std::string out, error;
        QCOMPARE(runOrbinaxCheck(3, argv, out, error), int(kCheckAccepted));
        // 2026-12-16T00:00:00Z is 1797379200 s after 1970-01-01T00:00:00Z.
        const char* const expected =
            "{\n"
            "  \"accepted\": true,\n"
            "  \"format\": \"table\",\n"
            "  \"style\": \"clear\",\n"
            "  \"delimiter\": \",\",\n"
            "  \"decimal\": \".\",\n"
            "  \"messages\": [\n"
            "    {\"title\": \"Error In Data Set\", \"text\": \"Column \\\"volts\\\": 1 fields are not "
            "numbers, the first on line 4: \\\"abc\\\"\", \"line\": null}\n"
            "  ],\n"
            "  \"notes\": [],\n"
            "  \"nsets\": 2,\n"
            "  \"labels\": [\"time\", \"\", \"\", \"\"],\n"
            "  \"sets\": [\n"
            "    {\"name\": \"volts\", \"npoints\": 1, \"y_axis_no\": 0, \"x\": [1797453667.125, 1797453668, "
            "1797450069], \"y\": [0.1, null, null]},\n"
            "    {\"name\": \"amps\", \"npoints\": 3, \"y_axis_no\": 0, \"x\": [1797453667.125, 1797453668, "
            "1797450069], \"y\": [1, 2, 3e-07]}\n"
            "  ],\n"
            "  \"scale\": {\n"
            "    \"xmin\": 1797450000,\n"
            "    \"xmax\": 1797454000,\n"
            "    \"xgrid\": 500,\n"
            "    \"xscale\": 0.1,\n"
            "    \"ymin\": 0,\n"
            "    \"ymax\": 2,\n"
            "    \"ygrid\": 0.2,\n"
            "    \"yscale\": 150,\n"
            "    \"rt_axis\": 0,\n"
            "    \"n_y1_grid\": 1,\n"
            "    \"ygrid1\": 1,\n"
            "    \"ymin1\": 1e+30,\n"
            "    \"ymax1\": -1e+30,\n"
            "    \"x_full_polar\": 360,\n"
            "    \"x_plot_modulus\": 0,\n"
            "    \"y_plot_modulus\": 0,\n"
            "    \"xlog\": \"time\",\n"
            "    \"ylog\": \"linear\",\n"
            "    \"return_value\": 0\n"
            "  },\n"
            "  \"legend\": {\n"
            "    \"corner\": \"upper left\",\n"
            "    \"entries\": [\"volts\", \"amps\"],\n"
            "    \"more\": 0\n"
            "  }\n"
            "}\n";
        // The text is compared as a whole, so the order of the members, the spacing and the number
        // format are fixed too. A new or moved member in the report must be added here.
        QCOMPARE(QString::fromStdString(out), QString::fromLatin1(expected));
    }

    // A table's scale is the double-precision one it is drawn with: Unix times a millisecond apart
    // get limits within a second of the data, where single precision could only step by 128 s;
    // each value is printed in its shortest round-trip form.
    void aTableScaleInDoublePrecision() {
        QByteArray csv = "time,volts,amps\n";
        // The ten times run from .100 to .109 of the same second. The amps column goes from 0 to
        // 18, which is why the right-hand maximum is checked against 18.
        for (int k = 0; k < 10; ++k)
            csv += "1700000000." + QByteArray::number(100 + k).right(3) + "," + QByteArray::number(k) + "," +
                   QByteArray::number(k * 2) + "\n";
        int status = -1;
        const QString path = writeFile(csv, ".csv");
        const QByteArray local = path.toLocal8Bit();
        const char* argv[] = {"orbinax-check", local.constData(), "--y2-column", "amps"};
        std::string out, error;
        status = runOrbinaxCheck(4, argv, out, error);
        QCOMPARE(status, int(kCheckAccepted));
        const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
        const double xmin = at(report, "scale/xmin").toDouble();
        const double xmax = at(report, "scale/xmax").toDouble();
        QVERIFY2(xmin <= 1700000000.1 && xmax >= 1700000000.109, out.c_str());
        // Limits rounded to single precision could not pass this: they would be equal, and so miss
        // the data, or at least 128 seconds apart.
        QVERIFY2(xmax - xmin < 1, out.c_str());
        QVERIFY2(at(report, "scale/xgrid").toDouble() < 1, out.c_str());
        QCOMPARE(at(report, "scale/rt_axis").toInt(), 1);
        QVERIFY(at(report, "scale/ymax1").toDouble() >= 18);
        // The shortest text that reads back as the same double, as the points are printed.
        for (const char* name : {"xmin", "xmax", "xgrid", "xscale", "ymin", "ymax", "ygrid", "yscale"}) {
            const double value = at(report, QString("scale/") + name).toDouble();
            char text[32];
            // Without a format or precision, std::to_chars writes the shortest digits that read
            // back as the same double. It adds no closing zero, so the length comes from the
            // returned pointer.
            const QString shortest =
                QString::fromLatin1(text, std::to_chars(text, text + sizeof text, value).ptr - text);
            // The quotes and the comma belong to the search text. They keep ymin from matching
            // ymin1, and a short number from matching the start of a longer one.
            QVERIFY2(QString::fromStdString(out).contains(QString("\"%1\": %2,").arg(name, shortest)), name);
        }
    }

    // The X kind reported: a table of date-times is a time axis, any X is one when asked for, and a
    // logarithmic X is none.
    void reportsTheTimeAxis_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("xlog");
        const QByteArray dates = "t,v\n2026-12-16T20:41:07Z,1\n2026-12-16T20:41:09Z,2\n";
        const QByteArray numbers = "t,v\n1,1\n2,2\n";
        QTest::newRow("a table of date-times") << dates << ".csv" << QStringList{} << "time";
        QTest::newRow("a table of numbers") << numbers << ".csv" << QStringList{} << "linear";
        QTest::newRow("numbers as times") << numbers << ".csv" << QStringList{"--x-axis", "time"} << "time";
        // The time zone option is accepted for a classic file too, along with the request to treat
        // its plain numbers as times.
        QTest::newRow("a classic file as times")
            << QByteArray("1 1\n2 2\n***\n###\n") << ".dat"
            << QStringList{"--x-axis", "time", "--time-zone", "local"} << "time";
        // An axis kind that is asked for goes before the one the data suggests.
        QTest::newRow("date-times on a log axis")
            << dates << ".csv" << QStringList{"--x-axis", "log"} << "log";
    }
    void reportsTheTimeAxis() {
        QFETCH(QByteArray, text);
        QFETCH(QString, extension);
        QFETCH(QStringList, options);
        QFETCH(QString, xlog);
        int status = -1;
        const QJsonObject report = check(text, options, status, extension);
        QCOMPARE(status, int(kCheckAccepted));
        QCOMPARE(at(report, "scale/xlog").toString(), xlog);
    }

    // The ends of an X range may be date-times, as a table's X column holds them; the table's
    // scale keeps them to the fraction of a second.
    void aTimeAxisZoomedToDateTimes() {
        int status = -1;
        // The colon that separates the two ends also occurs inside each time, so the range cannot
        // simply be cut at the first one.
        const QJsonObject report =
            check("t,v\n2026-12-16T20:41:07Z,1\n2026-12-16T20:41:09Z,2\n",
                  {"--x-range", "2026-12-16T20:41:07.5Z:2026-12-16T20:41:08.25Z"}, status, ".csv");
        QCOMPARE(status, int(kCheckAccepted));
        QCOMPARE(at(report, "messages").toArray().size(), 0);
        QCOMPARE(at(report, "scale/xlog").toString(), "time");
        // For doubles QCOMPARE allows a relative difference of about 1e-12, here some 2
        // milliseconds. That is fine enough to catch a lost half second.
        QCOMPARE(at(report, "scale/xmin").toDouble(), 1797453667.5);
        QCOMPARE(at(report, "scale/xmax").toDouble(), 1797453668.25);
    }

    // Which files the checker reads as tables: by name, unless the format is given.
    void tablesByNameOrFormat_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("format");
        QTest::newRow(".csv") << ".csv" << QStringList{} << "table";
        QTest::newRow(".tsv in capitals") << ".TSV" << QStringList{} << "table";
        QTest::newRow(".dat") << ".dat" << QStringList{} << "classic";
        QTest::newRow(".csv read as classic") << ".csv" << QStringList{"--format", "classic"} << "classic";
        QTest::newRow(".dat read as a table") << ".dat" << QStringList{"--format", "table"} << "table";
    }
    void tablesByNameOrFormat() {
        QFETCH(QString, extension);
        QFETCH(QStringList, options);
        QFETCH(QString, format);
        // Read either way, the text gives one set: "0 1" rows in a classic file, a table of
        // blank-separated columns.
        int status = -1;
        const QJsonObject report = check("0 1\n1 2\n***\n###\n", options, status, extension);
        QCOMPARE(report.value("format").toString(), format);
    }

    void usageErrorsAndUnreadableFiles_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        // One good file serves the rows that test an option, so the error they meet can only come
        // from the arguments.
        const QString file = writeFile(kSample);
        QTest::newRow("no file") << QStringList{} << "no data file given; usage: orbinax-check FILE";
        QTest::newRow("two files") << QStringList{file, file} << "more than one file given";
        QTest::newRow("unknown option") << QStringList{file, "--z-axis", "log"} << "unknown option --z-axis";
        QTest::newRow("bad axis kind")
            << QStringList{file, "--x-axis", "polar-cw"} << "invalid value 'polar-cw'";
        // The number is well formed but beyond the range of a float, and it is refused rather than
        // cut to the limit.
        QTest::newRow("bad offset") << QStringList{file, "--y-offset", "1e99"} << "invalid value '1e99'";
        QTest::newRow("missing value")
            << QStringList{file, "--x-offset"} << "option --x-offset needs a value";
        QTest::newRow("crossed range")
            << QStringList{file, "--x-range", "2:1"} << "invalid value '2:1' for --x-range: two numbers";
        QTest::newRow("range without a colon") << QStringList{file, "--y2-range", "5"} << "invalid value '5'";
        QTest::newRow("polar turn of 0") << QStringList{file, "--polar-turn", "0"} << "invalid value '0'";
        QTest::newRow("missing file")
            << QStringList{m_dir.filePath("none.dat")} << "No such file or directory";
        QTest::newRow("a folder") << QStringList{m_dir.path()} << "Is a directory";
        // The same failure as for none.dat, but with a name that selects the table reader: both
        // ways of reading must report it alike.
        QTest::newRow("missing table")
            << QStringList{m_dir.filePath("none.csv")} << "No such file or directory";
        QTest::newRow("bad format") << QStringList{file, "--format", "csv"} << "invalid value 'csv'";
        QTest::newRow("bad delimiter") << QStringList{file, "--delimiter", "ab"} << "invalid value 'ab'";
        QTest::newRow("bad time zone") << QStringList{file, "--time-zone", "CET"}
                                       << "invalid value 'CET' for --time-zone: utc, local, or an offset";
    }
    void usageErrorsAndUnreadableFiles() {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        std::vector<QByteArray> bytes{"orbinax-check"};
        for (const QString& arg : args)
            bytes.push_back(arg.toLocal8Bit());
        std::vector<const char*> argv;
        for (const QByteArray& arg : bytes)
            argv.push_back(arg.constData());
        std::string out, message;
        // Status 2 covers wrong arguments and files that cannot be opened or read. A file that was
        // read and refused gives 1 together with a report.
        QCOMPARE(runOrbinaxCheck(int(argv.size()), argv.data(), out, message), 2);
        QVERIFY(out.empty());
        QVERIFY2(QString::fromStdString(message).contains(error), message.c_str());
        // The message comes without a line end. The program test below expects exactly one on
        // standard error.
        QVERIFY(message.find('\n') == std::string::npos);
    }

    // The program itself: the report on standard output, one line on standard error, the status.
    void theProgramExitsWithItsStatus() {
        const QString good = writeFile(kSample);
        // This file has data but no ### line, so it is readable and refused, which gives status 1.
        const QString bad = writeFile("0 1\n");
        const struct {
            QStringList args;
            int status;
            bool report;
        } cases[] = {{{good}, 0, true}, {{bad}, 1, true}, {{good, "--bogus", "1"}, 2, false}};
        for (const auto& c : cases) {
            QProcess process;
            process.start(ORBINAX_CHECK_PROGRAM, c.args);
            QVERIFY(process.waitForFinished(30000));
            QCOMPARE(process.exitCode(), c.status);
            const QByteArray out = process.readAllStandardOutput();
            const QByteArray err = process.readAllStandardError();
            QCOMPARE(QJsonDocument::fromJson(out).isObject(), c.report);
            // A refused file is a normal result: its messages are inside the JSON and standard
            // error stays empty. Only the usage error writes a line there, and then no report is
            // printed.
            QCOMPARE(err.count('\n'), c.report ? 0 : 1);
        }
    }

    // --help and --version print their text instead of a report; "-" reads standard input.
    void helpVersionAndStandardInput() {
        // In the second case the two extra words would be an error on their own, so -h must be
        // acted on before the files are counted.
        const struct {
            QStringList args;
            QByteArray input;
            QByteArray outStart;
        } cases[] = {
            {{"--help"}, {}, "usage: orbinax-check FILE [--points]"},
            {{"-h", "two", "files"}, {}, "usage: orbinax-check FILE [--points]"},
            {{"--version"}, {}, "orbinax-check " ORBINAX_VERSION "\n"},
            {{"-", "--points"}, kSample, "{\n  \"accepted\": true"},
        };
        for (const auto& c : cases) {
            QProcess process;
            process.start(ORBINAX_CHECK_PROGRAM, c.args);
            QVERIFY(process.waitForStarted(30000));
            process.write(c.input);
            // Closing the channel, once the pending input is written, gives the program the end of
            // its standard input. Without it a run with "-" would wait for more data until the
            // time limit fails the test.
            process.closeWriteChannel();
            QVERIFY(process.waitForFinished(30000));
            QCOMPARE(process.exitCode(), 0);
            const QByteArray out = process.readAllStandardOutput();
            QVERIFY2(out.startsWith(c.outStart), out.constData());
            QVERIFY(process.readAllStandardError().isEmpty());
        }
    }

    // The examples made for logarithmic, decibel and polar axes scale on them without falling back.
    void examplesSuitTheirAxes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("bode") << "bode.dat" << QStringList{"--x-axis", "log", "--y-axis", "db"};
        QTest::newRow("decay") << "decay.dat" << QStringList{"--y-axis", "log"};
        QTest::newRow("antenna") << "antenna.dat" << QStringList{"--y-axis", "polar-ccw"};
    }
    void examplesSuitTheirAxes() {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFile file(ORBINAX_SOURCE_DIR "/examples/" + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        int status = -1;
        // The example is copied to a temporary .dat file and checked there, under the options of
        // its row.
        const QJsonObject report = check(file.readAll(), options, status);
        QCOMPARE(status, 0);
        // An axis that falls back to linear leaves a message but still gives status 0, so the
        // status alone would not show that the example suits its axes.
        QCOMPARE(report.value("messages").toArray().size(), 0);
        QCOMPARE(report.value("scale").toObject().value("return_value").toInt(), 0);
    }

    void everyExampleIsAccepted() {
        const QDir examples(ORBINAX_SOURCE_DIR "/examples");
        const QStringList names = examples.entryList({"*.dat"}, QDir::Files);
        // With no names the loop would not run and the test would pass without checking anything.
        QVERIFY(!names.isEmpty());
        for (const QString& name : names) {
            const QByteArray path = examples.filePath(name).toLocal8Bit();
            const char* argv[] = {"orbinax-check", path.constData()};
            std::string out, error;
            QVERIFY2(runOrbinaxCheck(2, argv, out, error) == 0, qPrintable(name));
            const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
            QVERIFY2(report.value("messages").toArray().isEmpty(), qPrintable(name));
            // A file from which no set was read is also accepted and has no messages, only a note,
            // so the number of sets needs a check of its own.
            QVERIFY2(report.value("nsets").toInt() > 0, qPrintable(name));
        }
    }
};

// This form of main creates no application object. The tests that start a process therefore use
// the blocking wait calls, which need no event loop.
QTEST_APPLESS_MAIN(TestCheck)
#include "test_check.moc"
