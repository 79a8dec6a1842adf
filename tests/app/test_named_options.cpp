// The named command line: which form a command line is, what each option sets, every usage error,
// and the help text and manual page that must name every option.
#include "app/cmdline/NamedOptions.h"
#include "app/cmdline/OptionTable.h"
#include "app/cmdline/OptionValues.h"
#include "resources/ResourceIds.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

#include <functional>

namespace {

// Keeps the order and the empty arguments, and encodes each one as UTF-8. A character outside
// ASCII therefore reaches the parser as several bytes, which one of the refused delimiters relies
// on.
std::vector<std::string> toArgs(const QStringList& list) {
    std::vector<std::string> args;
    for (const QString& arg : list)
        args.push_back(arg.toStdString());
    return args;
}

// Every option of the synopsis, as --help and the manual page must show it.
const char* const kOptionNames[] = {
    "-o",          "--output",    "--x-axis",    "--y-axis",    "--polar-turn",    "--x-offset",
    "--y-offset",  "--y2-offset", "--x-modulus", "--y-modulus", "--interpolation", "--markers",
    "--line-type", "--colour",    "--width",     "--labels",    "--size",          "--watch",
    "--help",      "--version",   "--format",    "--delimiter", "--decimal-comma", "--x-column",
    "--y2-column", "--x-range",   "--y-range",   "--y2-range",  "--time-zone",     "--legend",
    "--no-legend", "--style"};

} // namespace

// Qt Test calls the private slots as tests. A slot ending in _data is not a test itself: it fills
// a table, and the slot of the same name without the ending runs once for each row, reading the
// columns with QFETCH. The other tests loop over a local array of rows, so there the first row
// that fails ends the whole test.
class TestNamedOptions : public QObject {
    Q_OBJECT
  private slots:
    void whichForm_data();
    void whichForm();
    void eachOptionSetsItsValue();
    void valueForms();
    void rangeSplitting_data();
    void rangeSplitting();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion();
    void helpAndManualPageNameEveryOption();
};

// Each row pairs a command line with the answer isNamedForm must give. A dash at the start of an
// argument does not decide it alone, since negative numbers and a lone "-" belong to the
// positional form too.
void TestNamedOptions::whichForm_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("named");
    QTest::newRow("no arguments") << QStringList{} << false;
    QTest::newRow("positional") << QStringList{"a.dat", "110000", "360", "0", "0", "0", "0", "a.svg"}
                                << false;
    // A dash followed by a digit is a number here: "-1" and "-2.5" must not switch the command
    // line to the named form, or positional offsets below zero could not be given.
    QTest::newRow("negative values stay positional") << QStringList{"a.dat", "0", "-1", "-2.5"} << false;
    QTest::newRow("standard input stays positional") << QStringList{"-", "70"} << false;
    QTest::newRow("a long option") << QStringList{"a.dat", "--markers"} << true;
    QTest::newRow("-o") << QStringList{"a.dat", "-o", "a.svg"} << true;
    QTest::newRow("-h") << QStringList{"-h"} << true;
    // "--" selects the named form although no option follows, which gives a way to use that form
    // with operands alone.
    QTest::newRow("-- alone") << QStringList{"--", "a.dat"} << true;
    // An unknown long option still counts as the named form, so it goes on to parseNamedOptions,
    // which reports it, and is not taken for the name of a data file.
    QTest::newRow("an unknown long option") << QStringList{"--nonsense"} << true;
}

void TestNamedOptions::whichForm() {
    QFETCH(QStringList, args);
    QFETCH(bool, named);
    QCOMPARE(isNamedForm(toArgs(args)), named);
}

// Parses each row's arguments into fresh options and asks the row's own predicate whether the
// expected field was set. A last part parses a lone "--" to pin down the defaults, which the rows
// do not check.
void TestNamedOptions::eachOptionSetsItsValue() {
    // One row per option value; the expected values are the menu command ids of the same meaning.
    struct Row {
        QStringList args;
        // A predicate and not an expected value, because the rows look at fields of different
        // types and some look at two fields at once.
        std::function<bool(const NamedOptions&)> holds;
    };
    using O = const NamedOptions&;
    // Floats are compared exactly, so "0.1" must become the float nearest to it. Time on the X
    // axis is stored as IDM_X_LINEAR plus the timeAxis flag, so a later "--x-axis log" has to
    // clear the flag as well as change the code. Zone offsets are in minutes: "+05:30" is 5 * 60 +
    // 30 = 330. The long X range needs doubles, since near 1766000000 neighbouring floats lie 128
    // apart and both ends would become the same number.
    const Row rows[] = {
        {{"-o", "p.svg"}, [](O o) { return o.output == "p.svg"; }},
        {{"--output", "P.PNG"}, [](O o) { return o.output == "P.PNG"; }},
        {{"-o", "p.pdf"}, [](O o) { return o.output == "p.pdf"; }},
        {{"-o", "p.Bmp"}, [](O o) { return o.output == "p.Bmp"; }},
        {{"--x-axis", "linear"}, [](O o) { return o.start.xlog == IDM_X_LINEAR && !o.start.timeAxis; }},
        {{"--x-axis", "log"}, [](O o) { return o.start.xlog == IDM_X_LOG && !o.start.timeAxis; }},
        {{"--x-axis", "db"}, [](O o) { return o.start.xlog == IDM_X_DB && !o.start.timeAxis; }},
        {{"--x-axis", "time"}, [](O o) { return o.start.xlog == IDM_X_LINEAR && o.start.timeAxis; }},
        {{"--x-axis", "time", "--x-axis", "log"},
         [](O o) { return o.start.xlog == IDM_X_LOG && !o.start.timeAxis; }},
        {{"--time-zone", "utc"}, [](O o) { return o.start.timeZone == TimeZone::utc(); }},
        {{"--time-zone", "local"}, [](O o) { return o.start.timeZone == TimeZone::local(); }},
        {{"--time-zone", "+05:30"}, [](O o) { return o.start.timeZone == TimeZone::fixed(330); }},
        {{"--time-zone=-03:00"}, [](O o) { return o.start.timeZone == TimeZone::fixed(-180); }},
        {{"--y-axis", "linear"}, [](O o) { return o.start.ylog == IDM_Y_LINEAR; }},
        {{"--y-axis", "log"}, [](O o) { return o.start.ylog == IDM_Y_LOG; }},
        {{"--y-axis", "db"}, [](O o) { return o.start.ylog == IDM_Y_DB; }},
        {{"--y-axis", "polar-ccw"}, [](O o) { return o.start.ylog == IDM_POLAR_CCW; }},
        {{"--y-axis", "polar-cw"}, [](O o) { return o.start.ylog == IDM_POLAR_CW; }},
        {{"--polar-turn", "6.2832"}, [](O o) { return o.polarTurn == 6.2832f; }},
        {{"--x-offset", "-1.5"}, [](O o) { return o.xOffset == -1.5f; }},
        {{"--y-offset", "1e3"}, [](O o) { return o.yOffset == 1000.0f; }},
        {{"--y2-offset", "-2.5"}, [](O o) { return o.y2Offset == -2.5f; }},
        {{"--x-modulus", "360"}, [](O o) { return o.xModulus == 360.0f; }},
        {{"--y-modulus", "0.1"}, [](O o) { return o.yModulus == 0.1f; }},
        {{"--interpolation", "straight"}, [](O o) { return o.start.interpolation == IDM_INTERP_LINE; }},
        {{"--interpolation", "smoothed"}, [](O o) { return o.start.interpolation == IDM_INTERP_SMOOTH; }},
        {{"--interpolation", "spline"}, [](O o) { return o.start.interpolation == IDM_INTERP_SPLINE; }},
        {{"--interpolation", "none"}, [](O o) { return o.start.interpolation == IDM_LINE_NONE; }},
        {{"--markers"}, [](O o) { return o.start.markers; }},
        {{"--line-type", "auto"}, [](O o) { return o.start.line_type == IDM_LINE_AUTO; }},
        {{"--line-type", "solid"}, [](O o) { return o.start.line_type == IDM_LINE_SOLID; }},
        {{"--colour", "auto"}, [](O o) { return o.start.line_color == IDM_COLOR_AUTO; }},
        {{"--colour", "black"}, [](O o) { return o.start.line_color == IDM_COLOR_BLACK; }},
        {{"--width", "thick"}, [](O o) { return o.start.line_width == IDM_WIDTH_THICK; }},
        {{"--width", "thin"}, [](O o) { return o.start.line_width == IDM_WIDTH_THIN; }},
        {{"--labels", "automatic"}, [](O o) { return o.start.labl_cnvt == IDM_LABEL_AUTO; }},
        {{"--labels", "scientific"}, [](O o) { return o.start.labl_cnvt == IDM_LABEL_SCI; }},
        {{"--labels", "fixed"}, [](O o) { return o.start.labl_cnvt == IDM_LABEL_FIXED; }},
        {{"--labels", "none"}, [](O o) { return o.start.labl_cnvt == IDM_LABEL_NONE; }},
        {{"--watch"}, [](O o) { return o.start.watch; }},
        {{"--legend"}, [](O o) { return o.start.legend == LegendChoice::Shown; }},
        {{"--no-legend"}, [](O o) { return o.start.legend == LegendChoice::Hidden; }},
        {{"--no-legend", "--legend"}, [](O o) { return o.start.legend == LegendChoice::Shown; }},
        {{"--style", "clear"}, [](O o) { return o.start.style == StyleChoice::Clear; }},
        {{"--style=classic"}, [](O o) { return o.start.style == StyleChoice::Classic; }},
        {{"--size", "1000x750"},
         [](O o) { return o.start.bitmapWidth == 1000 && o.start.bitmapHeight == 750; }},
        {{"--size=1x8000"}, [](O o) { return o.start.bitmapWidth == 1 && o.start.bitmapHeight == 8000; }},
        {{"--format", "table"}, [](O o) { return o.start.read.format == DataFormat::Table; }},
        {{"--format", "classic"}, [](O o) { return o.start.read.format == DataFormat::Classic; }},
        {{"--delimiter", "tab"}, [](O o) { return o.start.read.table.delimiter == '\t'; }},
        {{"--delimiter", "space"}, [](O o) { return o.start.read.table.delimiter == ' '; }},
        {{"--delimiter", ";"}, [](O o) { return o.start.read.table.delimiter == ';'; }},
        {{"--delimiter=,"}, [](O o) { return o.start.read.table.delimiter == ','; }},
        {{"--decimal-comma"}, [](O o) { return o.start.read.table.decimalComma; }},
        {{"--x-column", "time"}, [](O o) { return o.start.read.table.xColumn == "time"; }},
        {{"--x-column", "2"}, [](O o) { return o.start.read.table.xColumn == "2"; }},
        // Limits of an axis, either end empty for automatic, in double precision.
        {{"--x-range", "1766000000.001:1766000000.002"},
         [](O o) { return o.start.xRange.lo == 1766000000.001 && o.start.xRange.hi == 1766000000.002; }},
        {{"--y-range=-5:"}, [](O o) { return o.start.yRange.lo == -5 && std::isnan(o.start.yRange.hi); }},
        {{"--y2-range", ":1e3"},
         [](O o) { return std::isnan(o.start.y2Range.lo) && o.start.y2Range.hi == 1000; }},
        {{"--x-range", ":"},
         [](O o) { return std::isnan(o.start.xRange.lo) && std::isnan(o.start.xRange.hi); }},
        {{"--y2-column", "current", "--y2-column", "4"},
         [](O o) {
             // Unlike the other repeated options here, --y2-column adds to a list: both columns
             // stay, in the order given. A column number is kept as text, like a column name.
             return o.start.read.table.rightAxis == std::vector<std::string>{"current", "4"};
         }},
    };
    // The options are made anew for each row, so a value set by one row cannot make a later row
    // pass.
    for (const Row& row : rows) {
        NamedOptions options;
        std::string error;
        // The data file comes first in each row because an output name without a data file is a
        // usage error, which would make the "-o" rows fail.
        const QStringList args = QStringList{"data.dat"} + row.args;
        // The message is the joined command line. All rows share this source line, so without it a
        // failure would not tell which row it was.
        QVERIFY2(parseNamedOptions(toArgs(args), options, error), qPrintable(args.join(' ')));
        QVERIFY2(row.holds(options), qPrintable(args.join(' ')));
        QCOMPARE(options.dataFile, std::string("data.dat"));
        QVERIFY(options.action == NamedOptions::Action::Plot);
    }

    // Nothing given: the defaults of the positional form, and no option code of the first plot.
    NamedOptions options;
    std::string error;
    // The lone "--" gives the parser a named form with neither option nor operand, and a missing
    // data file is accepted as long as no output is asked for.
    QVERIFY(parseNamedOptions(toArgs({"--"}), options, error));
    QVERIFY(options.dataFile.empty());
    QVERIFY(options.output.empty());
    // A full polar turn is 360 unless given. The offsets and moduli start at 0, and 0 is a value
    // that --polar-turn itself refuses.
    QCOMPARE(options.polarTurn, 360.0f);
    QCOMPARE(options.xOffset, 0.0f);
    QCOMPARE(options.yModulus, 0.0f);
    // One sum stands for seven codes. With 0 in each it is 0, so a default that chose a menu
    // command would show up here.
    QCOMPARE(options.start.xlog + options.start.ylog + options.start.interpolation + options.start.line_type +
                 options.start.line_color + options.start.line_width + options.start.labl_cnvt,
             0);
    QVERIFY(!options.start.markers && !options.start.watch);
    // Legend and style each have a third state beside the two that options can set, so that "not
    // given" stays distinct from an explicit choice.
    QVERIFY(options.start.legend == LegendChoice::ByStyle);
    QVERIFY(options.start.style == StyleChoice::ByData);
    // The format follows the file's name, and a table's layout is found from the file.
    QVERIFY(options.start.read.format == DataFormat::ByName);
    QVERIFY(!options.start.read.table.delimiter && !options.start.read.table.decimalComma);
    QVERIFY(options.start.read.table.xColumn.empty() && options.start.read.table.rightAxis.empty());
}

// Covers how values and operands may be written, with --x-axis as the sample option. The data file
// is checked in each row too, because a value wrongly taken for an operand, or the reverse, would
// show there.
void TestNamedOptions::valueForms() {
    struct Row {
        QStringList args;
        std::string dataFile;
        int xlog;
    };
    // In the last row "--x-axis" is the name of the data file: after "--" it is no longer an
    // option, needs no value, and leaves xlog at 0.
    const Row rows[] = {
        {{"--x-axis=log", "a.dat"}, "a.dat", IDM_X_LOG},                     // the value after "="
        {{"-", "--x-axis", "db"}, "-", IDM_X_DB},                            // "-" is standard input
        {{"--x-axis", "log", "--x-axis", "db", "a.dat"}, "a.dat", IDM_X_DB}, // the last one holds
        {{"--", "--x-axis"}, "--x-axis", 0},                                 // after "--" only operands
    };
    for (const Row& row : rows) {
        NamedOptions options;
        std::string error;
        QVERIFY2(parseNamedOptions(toArgs(row.args), options, error), error.c_str());
        QCOMPARE(options.dataFile, row.dataFile);
        QCOMPARE(options.start.xlog, row.xlog);
    }
}

// Date-times hold colons of their own: a range is split at the one colon where both ends read as
// a number, a date-time or nothing. NaN stands for an end left automatic; a refused text has none.
void TestNamedOptions::rangeSplitting_data() {
    // The text goes straight to parseRange and not through a command line, so these rows check the
    // split and the two numbers apart from any error message.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    const double automatic = std::nan("");
    QTest::newRow("numbers") << "1:2.5" << true << 1.0 << 2.5;
    // Ends are seconds since 1970 in UTC: midnight on 28 March 2026 is 1774656000, and three hours
    // later is 10800 more, 1774666800.
    QTest::newRow("date-times in UTC")
        << "2026-03-28T00:00Z:2026-03-28T03:00Z" << true << 1774656000.0 << 1774666800.0;
    // Of the three colons only the middle one leaves a readable text on both sides. The first
    // would leave "00:2026-03-28T03:00" as the end, which is neither a number nor a date-time.
    QTest::newRow("date-times without a zone are UTC")
        << "2026-03-28T00:00:2026-03-28T03:00" << true << 1774656000.0 << 1774666800.0;
    // The offset is subtracted to reach UTC: 00:00:30 at +01:00 is 1774656030 - 3600 = 1774652430.
    // The offset's own colon must not be taken for the split.
    QTest::newRow("seconds and an offset, then a number")
        << "2026-03-28T00:00:30+01:00:1774666800" << true << 1774652430.0 << 1774666800.0;
    QTest::newRow("a number, then fractional seconds")
        << "1774656000:2026-03-28 03:00:00.5Z" << true << 1774656000.0 << 1774666800.5;
    QTest::newRow("dates alone") << "2026-03-28:2026-03-29" << true << 1774656000.0 << 1774742400.0;
    QTest::newRow("a date-time, the end automatic")
        << "2026-03-28T00:00Z:" << true << 1774656000.0 << automatic;
    QTest::newRow("the start automatic, a date-time")
        << ":2026-03-28T03:00:00Z" << true << automatic << 1774666800.0;
    // The text has a colon, but it belongs to the time of day, so there is no place to split and
    // the text is refused.
    QTest::newRow("a date-time alone") << "2026-03-28T00:00Z" << false << automatic << automatic;
    QTest::newRow("date-times swapped")
        << "2026-03-28T03:00Z:2026-03-28T00:00Z" << false << automatic << automatic;
    // The ends must differ, just as "3:3" is refused for numbers: the start has to lie below the
    // end.
    QTest::newRow("the same date-time twice")
        << "2026-03-28T00:00:2026-03-28T00:00" << false << automatic << automatic;
    QTest::newRow("no such day") << "2026-02-30:2026-03-01" << false << automatic << automatic;
    // Wherever this text is split, one side still holds two values, so no colon fits.
    QTest::newRow("a third end") << "2026-03-28T00:00Z:2026-03-28T03:00Z:5" << false << automatic
                                 << automatic;
    QTest::newRow("text after the zone") << "2026-03-28T00:00Zx:5" << false << automatic << automatic;
}

void TestNamedOptions::rangeSplitting() {
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(double, lo);
    QFETCH(double, hi);
    // Both ends start as NaN, which is also what the table expects for a refused text, so
    // parseRange must not leave a half-read number behind when it returns false.
    double start = std::nan("");
    double end = std::nan("");
    QCOMPARE(parseRange(text.toStdString(), start, end), taken);
    // NaN is not equal to itself, so two automatic ends need a test of their own. Other values
    // must match exactly: QCOMPARE on doubles allows a relative difference, which at 1.77e9
    // seconds comes to more than a millisecond.
    auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    // Fixed notation with three decimals shows whole seconds and milliseconds. The default six
    // significant digits would print 1774666800 as 1.77467e+09 and hide the difference.
    QVERIFY2(same(start, lo), qPrintable(QString::number(start, 'f', 3)));
    QVERIFY2(same(end, hi), qPrintable(QString::number(end, 'f', 3)));
}

// Each row holds a command line that must be refused and the full text of its message. Messages
// name the option as it was typed, so the same fault reads "-o" in one row and "--output" in
// another.
void TestNamedOptions::usageErrors_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << QStringList{"a.dat", "--z-axis", "log"} << "unknown option --z-axis";
    // The valid "-o a.svg" after the unknown option must not hide it.
    QTest::newRow("unknown short option") << QStringList{"a.dat", "-x", "-o", "a.svg"} << "unknown option -x";
    QTest::newRow("missing value") << QStringList{"a.dat", "--x-offset"} << "option --x-offset needs a value";
    QTest::newRow("missing output name") << QStringList{"a.dat", "-o"} << "option -o needs a value";
    QTest::newRow("value for a flag")
        << QStringList{"a.dat", "--markers=yes"} << "option --markers takes no value";
    // polar-cw is a valid choice for --y-axis, so this row shows that each axis has its own list
    // of choices.
    QTest::newRow("bad axis kind") << QStringList{"a.dat", "--x-axis", "polar-cw"}
                                   << "invalid value 'polar-cw' for --x-axis";
    QTest::newRow("a style that is none")
        << QStringList{"a.dat", "--style", "modern"} << "invalid value 'modern' for --style";
    QTest::newRow("a zone by its name") << QStringList{"a.dat", "--time-zone", "Europe/Berlin"}
                                        << "invalid value 'Europe/Berlin' for --time-zone: utc, local, or an "
                                           "offset from +14:00 to -14:00 written +HH:MM or -HH:MM";
    QTest::newRow("an offset without minutes") << QStringList{"a.dat", "--time-zone", "+01"}
                                               << "invalid value '+01' for --time-zone: utc, local, or an "
                                                  "offset from +14:00 to -14:00 written +HH:MM or -HH:MM";
    QTest::newRow("bad choice") << QStringList{"a.dat", "--colour", "red"}
                                << "invalid value 'red' for --colour";
    // Choices must match in case, whereas the extension of an output name need not: "P.PNG" is
    // accepted above.
    QTest::newRow("choice in another case")
        << QStringList{"a.dat", "--width", "THIN"} << "invalid value 'THIN' for --width";
    QTest::newRow("text for a number")
        << QStringList{"a.dat", "--x-offset", "abc"} << "invalid value 'abc' for --x-offset";
    QTest::newRow("number with trailing text")
        << QStringList{"a.dat", "--y-offset", "1.5x"} << "invalid value '1.5x' for --y-offset";
    // 1e99 is a valid double but lies beyond the largest float, about 3.4e38, so it has to be
    // refused and not stored as infinity.
    QTest::newRow("number beyond a float")
        << QStringList{"a.dat", "--x-modulus", "1e99"} << "invalid value '1e99' for --x-modulus";
    QTest::newRow("not a number") << QStringList{"a.dat", "--y-modulus", "nan"}
                                  << "invalid value 'nan' for --y-modulus";
    QTest::newRow("polar turn of 0") << QStringList{"a.dat", "--polar-turn", "0"}
                                     << "invalid value '0' for --polar-turn";
    QTest::newRow("negative polar turn")
        << QStringList{"a.dat", "--polar-turn=-90"} << "invalid value '-90' for --polar-turn";
    QTest::newRow("output of another format")
        << QStringList{"a.dat", "-o", "a.txt"}
        << "invalid value 'a.txt' for -o: the name must end in .svg, .pdf, "
           ".png or .bmp";
    QTest::newRow("output without extension")
        << QStringList{"a.dat", "--output", "svg"}
        << "invalid value 'svg' for --output: the name must end in .svg, .pdf, .png or .bmp";
    // Each size breaks the rule in its own way: a missing number, a zero, a negative number, a
    // third number, an exponent. 8001 is one above the limit, and 8000 itself is accepted in the
    // option rows above.
    for (const char* size : {"1000", "1000x", "x750", "0x750", "1000x8001", "-5x5", "10x10x10", "1e3x750"})
        QTest::newRow(qPrintable(QStringLiteral("picture size %1").arg(QLatin1String(size))))
            << QStringList{"a.dat", "--size", size}
            << QStringLiteral("invalid value '%1' for --size: two whole numbers from 1 to 8000, as 1000x750")
                   .arg(QLatin1String(size));
    // "5" has no colon, "5:1" and "3:3" break the order, "1:2:3" has one number too many, and
    // "nan:1" and "1:inf" show that the ends must be finite even though NaN is the stored mark of
    // an automatic end.
    for (const char* range : {"5", "5:1", "3:3", "a:b", "1:2:3", "nan:1", "1:inf", "1x:2"})
        QTest::newRow(qPrintable(QStringLiteral("range %1").arg(QLatin1String(range))))
            << QStringList{"a.dat", "--x-range", range}
            << QStringLiteral("invalid value '%1' for --x-range: two numbers or date-times around a colon, "
                              "the first below "
                              "the second; either may be empty")
                   .arg(QLatin1String(range));
    QTest::newRow("unknown format") << QStringList{"a.dat", "--format", "csv"}
                                    << "invalid value 'csv' for --format";
    // The last entry is one character but two bytes in UTF-8, and is refused like "ab". It is read
    // with fromUtf8 so that the argument and the expected message both hold that one character.
    // "tabs" shows that the word "tab" must match whole.
    for (const char* delimiter : {"", "ab", "\"", "\n", "tabs", "\xC2\xA7"})
        QTest::newRow(qPrintable(QStringLiteral("delimiter '%1'").arg(QString::fromUtf8(delimiter))))
            << QStringList{"a.dat", "--delimiter", QString::fromUtf8(delimiter)}
            << QStringLiteral("invalid value '%1' for --delimiter: tab, space, or one character other than a "
                              "quote")
                   .arg(QString::fromUtf8(delimiter));
    // An empty text after "=" counts as a value that was given, so the message is "invalid value"
    // and not "needs a value".
    QTest::newRow("empty X column") << QStringList{"a.dat", "--x-column="}
                                    << "invalid value '' for --x-column";
    QTest::newRow("empty right-axis column")
        << QStringList{"a.dat", "--y2-column", ""} << "invalid value '' for --y2-column";
    QTest::newRow("flag with a value")
        << QStringList{"a.dat", "--decimal-comma=yes"} << "option --decimal-comma takes no value";
    QTest::newRow("two data files") << QStringList{"a.dat", "b.dat", "--markers"}
                                    << "more than one data file given ('a.dat', 'b.dat')";
    QTest::newRow("output without data file")
        << QStringList{"-o", "a.svg"} << "a picture file (-o) needs a data file";
}

// Only the refusal and its message are checked. What the options hold after a failed parse is left
// open, so callers should not read them.
void TestNamedOptions::usageErrors() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    NamedOptions options;
    std::string message;
    QVERIFY(!parseNamedOptions(toArgs(args), options, message));
    QCOMPARE(QString::fromStdString(message), error);
}

// Help and version are results of a successful parse, told apart by the action field, and not
// errors.
void TestNamedOptions::helpAndVersion() {
    struct Row {
        QStringList args;
        NamedOptions::Action action;
    };
    // Two data files would otherwise be a usage error, so the "-h" row also shows that a request
    // for help comes before that check.
    const Row rows[] = {
        {{"--help"}, NamedOptions::Action::Help},
        {{"-h", "a.dat", "b.dat"}, NamedOptions::Action::Help}, // no data file is needed
        {{"--version"}, NamedOptions::Action::Version},
        {{"--version", "--help"}, NamedOptions::Action::Version}, // the first one given
    };
    for (const Row& row : rows) {
        NamedOptions options;
        std::string error;
        QVERIFY(parseNamedOptions(toArgs(row.args), options, error));
        QVERIFY(options.action == row.action);
    }
    // The two literals are joined at compile time, so ORBINAX_VERSION must be defined as a quoted
    // string by the build.
    QCOMPARE(QString::fromStdString(programVersionLine()), QStringLiteral("orbinax " ORBINAX_VERSION));
}

// Guards against an option that is added to the parser but left out of the texts for users. It
// sees only the names in kOptionNames, so a new option must be added to that list as well.
void TestNamedOptions::helpAndManualPageNameEveryOption() {
    const QString help = QString::fromStdString(namedOptionsHelp());
    // The page is read from the source tree, so the test needs that tree in place when it runs,
    // not only when it is built.
    QFile page(QStringLiteral(ORBINAX_SOURCE_DIR "/resources/man/orbinax.1"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Manual page source writes a hyphen as "\-". Turning these back into plain hyphens lets the
    // same option names be searched in both texts.
    const QString manual =
        QString::fromUtf8(page.readAll()).replace(QLatin1String("\\-"), QLatin1String("-"));
    // The names are escaped before they go into the patterns. The word boundary in the manual's
    // pattern keeps "-o" from being found inside "--x-offset", where a letter follows. In the
    // help, "-o" is excused from having a line of its own.
    for (const char* name : kOptionNames) {
        // One line of its own in the help, and a paragraph of its own in the manual page.
        QVERIFY2(help.contains(QRegularExpression(
                     QStringLiteral("\\n  (-[a-z], )?%1[ ,]").arg(QRegularExpression::escape(name)))) ||
                     std::string_view(name) == "-o",
                 name);
        QVERIFY2(manual.contains(QRegularExpression(
                     QStringLiteral("\\n\\.[A-Z]+ [^\\n]*%1\\b").arg(QRegularExpression::escape(name)))),
                 name);
    }
    QVERIFY(help.contains(
        QLatin1String("orbinax [DATAFILE [OPTIONCODE [POLAR [XOFF [YOFF [XMOD [YMOD [OUTPUT]]]]]]]]")));
    // Takes the text after the "Examples:" heading. If the heading is missing the section is empty
    // and the count is 0, so the check for two examples fails then too.
    const QString examples = help.section(QLatin1String("\nExamples:\n"), 1);
    QCOMPARE(examples.count(QLatin1String("orbinax ")), 2);
}

// Starts the tests without creating an application object, so the parser and the help text must
// work without one.
QTEST_APPLESS_MAIN(TestNamedOptions)
#include "test_named_options.moc"
