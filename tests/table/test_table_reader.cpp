// Reading tables: layout detection, quotes, decimal commas, headers, missing values, dates, column
// choices, refusals, reading on several threads and reading on from a grown file.
#include "plot/table/RecordScanner.h"
#include "plot/table/TableLayout.h"
#include "plot/table/TableReader.h"

#include <QTest>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The expected tables use this for a missing or non-numeric field. It compares unequal to itself,
// so tables that may hold it are compared with sameValues and not with ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using Columns = std::vector<std::vector<double>>;

// Compares element by element and takes two NaNs at the same place as equal, so a missing field
// matches an expected missing one. A NaN against a number is a difference, and so is a different
// length.
bool sameValues(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
    return true;
}

// Keeps the table's column order and drops everything but the numbers, so the result can be set
// against the Columns of a LayoutCase.
Columns valuesOf(const Table& table) {
    Columns columns;
    for (const TableColumn& column : table.columns)
        columns.push_back(column.values);
    return columns;
}

std::vector<std::string> namesOf(const Table& table) {
    std::vector<std::string> names;
    for (const TableColumn& column : table.columns)
        names.push_back(column.name);
    return names;
}

// Sets only the delimiter. The decimal separator is still found from the text, as the case
// "delimiter given" shows by expecting a point.
TableOptions delimited(char delimiter) {
    TableOptions options;
    options.delimiter = delimiter;
    return options;
}

// Leaves the delimiter to be detected, with commas taken as decimal signs.
TableOptions withDecimalComma() {
    TableOptions options;
    options.decimalComma = true;
    return options;
}

// Asks for the comma in both roles. The delimiter wins: the line "1,5" under "a,b" is expected to
// give 1 and 5 in two columns, not 1.5 in one.
TableOptions forcedCommas() {
    TableOptions options = delimited(',');
    options.decimalComma = true;
    return options;
}

// One text with the options to read it with, followed by what the reader must find in it. The
// table below fills it by position, so the order of the fields matters.
struct LayoutCase {
    // Printed by QVERIFY2 when a check fails, which is the only hint at which case it was, since
    // all cases run in one test function.
    const char* name;
    std::string text;
    TableOptions options;
    // The delimiter expected in the result, not the one asked for, which is in options. kSpaceRuns
    // and kNoDelimiter stand here for runs of blanks and for a text of one column.
    char delimiter;
    char decimalSeparator;
    std::vector<std::string> names;
    // One inner list for each column, not for each row: "1|2|3" above "4|5|6" is written {{1, 4},
    // {2, 5}, {3, 6}}. Short rows are filled with kNaN, so the lists of a case are equally long.
    Columns columns;
};

// Each expected table is worked out by hand from the rules of the layout.
const LayoutCase kLayoutCases[] = {
    {"spreadsheet export",
     "\"time\",\"voltage\",\"current\"\n0,0,1\n1,2,3\n",
     {},
     ',',
     '.',
     {"time", "voltage", "current"},
     {{0, 1}, {0, 2}, {1, 3}}},
    {"tabs", "x\ty\n1\t2\n", {}, '\t', '.', {"x", "y"}, {{1}, {2}}},
    {"semicolons with decimal commas",
     "t;u\n0,5;1,25\n1;2\n",
     {},
     ';',
     ',',
     {"t", "u"},
     {{0.5, 1}, {1.25, 2}}},
    {"bars", "1|2|3\n4|5|6\n", {}, '|', '.', {"column 1", "column 2", "column 3"}, {{1, 4}, {2, 5}, {3, 6}}},
    {"runs of spaces and tabs",
     "  1  2   3\n4 5 6   \n",
     {},
     kSpaceRuns,
     '.',
     {"column 1", "column 2", "column 3"},
     {{1, 4}, {2, 5}, {3, 6}}},
    {"one column", "v\n3\n4\n", {}, kNoDelimiter, '.', {"v"}, {{3, 4}}},
    {"a tie goes to the semicolon", "1,5;2\n", {}, ';', ',', {"column 1", "column 2"}, {{1.5}, {2}}},
    {"short and long rows do not decide",
     "a,b,c\n1,2,3\n4;5\n6,7,8,9\n10,11,12\n",
     {},
     ',',
     '.',
     {"a", "b", "c", "column 4"},
     {{1, kNaN, 6, 10}, {2, kNaN, 7, 11}, {3, kNaN, 8, 12}, {kNaN, kNaN, 9, kNaN}}},
    {"quoted delimiters, line ends and quotes",
     "\"a,\"\"b\"\"\",\"c\nd\"\n1,2\n",
     {},
     ',',
     '.',
     {"a,\"b\"", "c\nd"},
     {{1}, {2}}},
    {"spaces around fields", " x , y \n 1 , \"2\" \n", {}, ',', '.', {"x", "y"}, {{1}, {2}}},
    {"CRLF, CR, blank and comment lines",
     "# made by a logger\r\nx,y\r\n\r\n1,2\r  \t\r#3,4\n5,6",
     {},
     ',',
     '.',
     {"x", "y"},
     {{1, 5}, {2, 6}}},
    {"LF, blank and comment lines",
     "x,y\n# c\n\n  \t\n1,2\n#\n3,4",
     {},
     ',',
     '.',
     {"x", "y"},
     {{1, 3}, {2, 4}}},
    {"byte order mark", "\xEF\xBB\xBFx;y\n1;2\n", {}, ';', '.', {"x", "y"}, {{1}, {2}}},
    {"a point in a number keeps the point",
     "a;b\n1,5;2.5\n3;4\n",
     {},
     ';',
     '.',
     {"a", "b"},
     {{kNaN, 3}, {2.5, 4}}},
    {"decimal comma forced", "a\tb\n1,5\t2\n", withDecimalComma(), '\t', ',', {"a", "b"}, {{1.5}, {2}}},
    // Each of the next three texts alone is split at its commas, which the forced decimal comma
    // takes out of the choice.
    {"decimal comma forced: bars, not commas",
     "1,5|2,5\n3,5|4,5\n",
     withDecimalComma(),
     '|',
     ',',
     {"column 1", "column 2"},
     {{1.5, 3.5}, {2.5, 4.5}}},
    {"decimal comma forced: runs of blanks, not commas",
     "1,5  2,5\n3,5 4,5\n",
     withDecimalComma(),
     kSpaceRuns,
     ',',
     {"column 1", "column 2"},
     {{1.5, 3.5}, {2.5, 4.5}}},
    {"decimal comma forced: one column, not commas",
     "v\n1,5\n2,25\n",
     withDecimalComma(),
     kNoDelimiter,
     ',',
     {"v"},
     {{1.5, 2.25}}},
    {"decimal comma forced, comma delimiter", "a,b\n1,5\n", forcedCommas(), ',', ',', {"a", "b"}, {{1}, {5}}},
    {"delimiter given", "x;y,z\n1;2,3\n4,5\n", delimited(','), ',', '.', {"x;y", "z"}, {{kNaN, 4}, {3, 5}}},
    {"numbers, dates and missing values are no header",
     "2026-12-16,NA,1\n2026-12-17,2,3\n",
     {},
     ',',
     '.',
     {"column 1", "column 2", "column 3"},
     {{1797379200, 1797465600}, {kNaN, 2}, {1, 3}}},
    {"code page 850 names", "x,\x84\x81\n1,2\n", {}, ',', '.', {"x", "\xC3\xA4\xC3\xBC"}, {{1}, {2}}},
    // A spreadsheet's first line naming the delimiter is no record.
    {"a line naming the delimiter", "sep=;\r\nx;y\r\n1;2,5\r\n", {}, ';', ',', {"x", "y"}, {{1}, {2.5}}},
    {"a line naming the delimiter, after a byte order mark",
     "\xEF\xBB\xBFsep=,\nx;y,z\n1;2,3\n4,5\n",
     {},
     ',',
     '.',
     {"x;y", "z"},
     {{kNaN, 4}, {3, 5}}},
    {"a line naming the delimiter yields to the one given",
     "sep=;\nx,y\n1,2\n",
     delimited(','),
     ',',
     '.',
     {"x", "y"},
     {{1}, {2}}},
    {"sep= with more after it is a record", "sep=;x,y\n1,2\n", {}, ',', '.', {"sep=;x", "y"}, {{1}, {2}}},
    // A delimiter that numbers are written with ends a number all the same.
    {"a digit for delimiter", "a2b\n123\n", delimited('2'), '2', '.', {"a", "b"}, {{1}, {3}}},
    {"a minus for delimiter", "a-b\n-1\n2-3\n", delimited('-'), '-', '.', {"a", "b"}, {{kNaN, 2}, {1, 3}}},
    {"a plus for delimiter", "a+b\n+1\n2+3\n", delimited('+'), '+', '.', {"a", "b"}, {{kNaN, 2}, {1, 3}}},
};

// Reads from memory, so most tests need no file. Without options the layout, the X column and the
// sets are all left to the reader.
TableReadResult readText(const std::string& text, TableOptions options = {}) {
    return readTable(text, options);
}

// A table of about `rows` rows with quoted fields, line ends inside quotes, CRLF and CR line ends,
// comments, missing values and non-numbers, so cutting it into pieces meets every case.
std::string awkwardTable(int rows) {
    // The semicolon is the delimiter because the second field of each row holds a decimal comma.
    // One name is quoted and the others are not.
    std::string text = "time;\"level\";note\n";
    for (int i = 0; i < rows; ++i) {
        // Lines of the record: a quoted line end adds one, a comment or blank line one.
        text += std::to_string(i) + ";" + std::to_string(i % 97) + "," + std::to_string(i % 7);
        // The remainder picks the third field and the line end. Cases 0 and 2 write text that is
        // no number, which readsInPiecesAsInOne counts; the others write numbers or a missing
        // value.
        switch (i % 11) {
        case 0:
            // One field with a line end, a delimiter and doubled quotes inside. A cut at the inner
            // line end or at the inner semicolon would split the record.
            text += ";\"two\nlines; \"\"quoted\"\"\"\r\n";
            break;
        case 1:
            // A missing value, which must not be counted among the fields that are not numbers,
            // and a lone CR as line end.
            text += ";NA\r";
            break;
        case 2:
            // The comment line contains a delimiter and a number, so taking it for a record would
            // add a row.
            text += ";oops\n#comment;9\n";
            break;
        case 3:
            // A quoted number with a decimal comma, which still counts as a number, and then a
            // blank line, which must add to the line count but not to the rows.
            text += ";\"4,5\"\n\n";
            break;
        default:
            text += ";" + std::to_string(i) + ",25\n";
        }
    }
    return text;
}

// mkstemp replaces the X's in the array and creates the file, so the name must be a writable array
// and is taken after the call. The descriptor is closed at once because the tests open the file by
// path. The file stays on disk until the caller removes it.
std::string temporaryPath() {
    char name[] = "/tmp/orbinax-table-XXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    return name;
}

// Replaces the whole content, so a file "grows" here by being written again with a longer text.
// Binary mode keeps CR and LF as given, and the temporary stream is closed at the end of the
// statement, so a read that follows sees all bytes.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data only supplies the rows
// for the slot of the same name, which then runs once for each row and gets its values through
// QFETCH.
class TestTableReader : public QObject {
    Q_OBJECT
  private slots:
    // Runs all layout cases in a plain loop. A failing QVERIFY2 returns from the function, so the
    // cases after the first failing one are not run.
    void findsTheLayout() {
        for (const LayoutCase& c : kLayoutCases) {
            const TableReadResult result = readText(c.text, c.options);
            QVERIFY2(result.refusal.empty(), c.name);
            QVERIFY2(result.table.delimiter == c.delimiter, c.name);
            QVERIFY2(result.table.decimalSeparator == c.decimalSeparator, c.name);
            QVERIFY2(namesOf(result.table) == c.names, c.name);
            const Columns columns = valuesOf(result.table);
            // Must come before the loop, which indexes the expected columns by the number of
            // columns read.
            QVERIFY2(columns.size() == c.columns.size(), c.name);
            for (std::size_t i = 0; i < columns.size(); ++i)
                QVERIFY2(sameValues(columns[i], c.columns[i]), c.name);
        }
    }

    // The words "tab" and "space" have a meaning of their own and a single character stands for
    // itself. Longer text and empty text give no delimiter.
    void readsDelimiterOptions() {
        QCOMPARE(delimiterFromOption("tab"), std::optional<char>('\t'));
        QCOMPARE(delimiterFromOption("space"), std::optional<char>(kSpaceRuns));
        QCOMPARE(delimiterFromOption(";"), std::optional<char>(';'));
        QCOMPARE(delimiterFromOption("ab"), std::optional<char>());
        QCOMPARE(delimiterFromOption(""), std::optional<char>());
    }

    // One message per column, counting every field that is not a number and naming the first;
    // the reading goes on and the field is missing.
    void reportsNonNumbersOncePerColumn() {
        std::string text = "time,voltage,current\n";
        for (int line = 2; line <= 19; ++line)
            text += std::to_string(line) + ",1," + (line == 17 ? "abc" : line > 17 ? "x" : "2") + "\n";
        const TableReadResult result = readText(text);
        QVERIFY(result.refusal.empty());
        QCOMPARE(result.table.messages,
                 std::vector<std::string>{
                     "Column \"current\": 3 fields are not numbers, the first on line 17: \"abc\""});
        QVERIFY(std::isnan(result.table.columns[2].values[15]));
        QCOMPARE(result.table.columns[2].values[14], 2.0);
    }

    // Lines are counted from the file's first, the line naming the delimiter included.
    void countsTheLineNamingTheDelimiter() {
        // The lines are sep= (1), the header (2), "1;2" (3) and "2;abc" (4).
        const TableReadResult result = readText("sep=;\nx;y\n1;2\n2;abc\n");
        QCOMPARE(
            result.table.messages,
            std::vector<std::string>{"Column \"y\": 1 fields are not numbers, the first on line 4: \"abc\""});
    }

    // Without options the first column is X and the other columns that hold numbers go to the left
    // axis; "d" holds only letters and is no set. An axis gets a caption from its set only when it
    // has exactly one, so yCaption is empty with "b" and "c" both on the left.
    void choosesColumns() {
        const std::string text = "a,b,c,d\n1,2,3,x\n4,5,6,y\n";
        const TableReadResult plain = readText(text);
        QCOMPARE(plain.table.xColumn, std::optional<std::size_t>(0));
        QCOMPARE(plain.table.leftSets, (std::vector<std::size_t>{1, 2}));
        QCOMPARE(plain.table.xCaption, std::string("a"));
        QCOMPARE(plain.table.yCaption, std::string());

        TableOptions options;
        // Columns can be chosen by name or by number, and numbers count from 1: "1" is the column
        // at index 0. With "c" as X and "a" on the right, only "b" remains on the left, so both
        // axes have a caption.
        options.xColumn = "c";
        options.rightAxis = {"1"};
        const TableReadResult chosen = readText(text, options);
        QCOMPARE(chosen.table.xColumn, std::optional<std::size_t>(2));
        QCOMPARE(chosen.table.leftSets, (std::vector<std::size_t>{1}));
        QCOMPARE(chosen.table.rightSets, (std::vector<std::size_t>{0}));
        QCOMPARE(chosen.table.yCaption, std::string("b"));
        QCOMPARE(chosen.table.y2Caption, std::string("a"));

        // Clears the right-axis choice of the step before, so that only the X column is chosen
        // here.
        options = {};
        options.xColumn = "2";
        QCOMPARE(readText(text, options).table.xColumn, std::optional<std::size_t>(1));

        // With a single column there is no X column; the column itself becomes the set.
        const TableReadResult single = readText("5\n6\n");
        QCOMPARE(single.table.xColumn, std::optional<std::size_t>());
        QCOMPARE(single.table.leftSets, (std::vector<std::size_t>{0}));
    }

    // A right-axis column that names no set is said, and the table is plotted without it.
    void saysARightAxisColumnThatIsNoSet_data() {
        QTest::addColumn<QStringList>("right");
        QTest::addColumn<QStringList>("messages");
        // One good name beside a misspelt one: only the misspelt one is reported, and "current"
        // still goes to the right axis.
        QTest::newRow("not in the file")
            << QStringList{"current", "curent"}
            << QStringList{"The column \"curent\" for the right axis is not in the file."};
        QTest::newRow("a number past the last column")
            << QStringList{"5"} << QStringList{"The column \"5\" for the right axis is not in the file."};
        QTest::newRow("the X column")
            << QStringList{"time"} << QStringList{"The column \"time\" for the right axis is the X column."};
        QTest::newRow("a column without numbers")
            << QStringList{"note"} << QStringList{"The column \"note\" for the right axis holds no number."};
    }
    void saysARightAxisColumnThatIsNoSet() {
        QFETCH(QStringList, right);
        QFETCH(QStringList, messages);
        TableOptions options;
        for (const QString& column : right)
            options.rightAxis.push_back(column.toStdString());
        // The last field of both rows is empty, so "note" exists but holds no number, which is a
        // different message from a column that is not there.
        const TableReadResult result = readText("time,voltage,current,note\n1,2,3,\n2,3,4,\n", options);
        QVERIFY(result.refusal.empty());
        QStringList said;
        for (const std::string& message : result.table.messages)
            said << QString::fromStdString(message);
        QCOMPARE(said, messages);
        // "voltage" and "current" are plotted in each case. A choice that fails neither loses a
        // set nor adds one; the sum is checked because only the first case moves one to the right.
        QCOMPARE(result.table.leftSets.size() + result.table.rightSets.size(), std::size_t(2));
    }

    // Dates are read in the X column only; elsewhere they are not numbers.
    void readsDatesInTheXColumn() {
        // The day begins at 1797379200 and 20:41:07 is 74467 seconds into it, which gives
        // 1797453667. The fraction .125 has an exact binary form, so the values can be compared
        // without a tolerance.
        const TableReadResult result = readText("when,value,other\n2026-12-16T20:41:07.125Z,1,2026-12-16\n");
        QCOMPARE(result.table.columns[0].values, std::vector<double>{1797453667.125});
        QVERIFY(std::isnan(result.table.columns[2].values[0]));
    }

    // The X column is a time axis when some of its values were date-times, read on or read whole.
    void marksAnXColumnOfDateTimes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("xColumn");
        QTest::addColumn<bool>("xIsTime");
        QTest::newRow("date-times") << QByteArray("t,v\n2026-12-16T20:41:07Z,1\n2026-12-16T20:41:08Z,2\n")
                                    << QByteArray() << true;
        QTest::newRow("numbers") << QByteArray("t,v\n1,1\n2,2\n") << QByteArray() << false;
        // One date-time is enough, even when the column began with a plain number.
        QTest::newRow("a date-time after numbers")
            << QByteArray("t,v\n1,1\n2026-12-16T20:41:08Z,2\n") << QByteArray() << true;
        // Column "w" gives the table a set to plot, since "v" holds only a date-time, which is no
        // number outside X.
        QTest::newRow("date-times in a column that is no X")
            << QByteArray("t,v,w\n1,2026-12-16T20:41:07Z,1\n") << QByteArray() << false;
        QTest::newRow("the X column chosen")
            << QByteArray("v,t\n1,2026-12-16T20:41:07Z\n2,2026-12-17\n") << QByteArray("t") << true;
    }
    void marksAnXColumnOfDateTimes() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, xColumn);
        QFETCH(bool, xIsTime);
        TableOptions options;
        // An empty name leaves the choice to the reader, which takes the first column.
        options.xColumn = xColumn.toStdString();
        QCOMPARE(readText(text.toStdString(), options).table.xIsTime, xIsTime);
    }
    void marksDateTimesReadOn() {
        // readTableGrowth gets the whole text, not just the new rows, and extends the table it is
        // given. The mark must therefore change from false to true in the same table.
        Table table = readText("t,v\n1,1\n").table;
        QVERIFY(!table.xIsTime);
        std::string refusal;
        QCOMPARE(readTableGrowth("t,v\n1,1\n2026-12-16T20:41:08Z,2\n", table, refusal), GrowthRead::Read);
        QVERIFY(table.xIsTime);
    }

    // The rows with a memoryLimit of 0 are refused for reasons other than memory.
    void refuses_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("xColumn");
        QTest::addColumn<quint64>("memoryLimit");
        QTest::addColumn<QByteArray>("refusal");
        QTest::newRow("no number") << QByteArray("a,b\nx,y\n") << QByteArray() << quint64(0)
                                   << QByteArray("No column of the file holds a number.");
        // Numbers in the X column alone give nothing to plot, so this is refused with the same
        // words as a file without numbers.
        QTest::newRow("numbers only in X") << QByteArray("a,b\n1,y\n") << QByteArray() << quint64(0)
                                           << QByteArray("No column of the file holds a number.");
        QTest::newRow("empty file") << QByteArray("") << QByteArray() << quint64(0)
                                    << QByteArray("No column of the file holds a number.");
        QTest::newRow("no number in the X column")
            << QByteArray("Date,Value\n12/16/2026,1\n12/17/2026,2\n") << QByteArray() << quint64(0)
            << QByteArray("The X column \"Date\" holds no number.");
        QTest::newRow("no number in the X column chosen")
            << QByteArray("a,b,c\n1,x,3\n2,,4\n") << QByteArray("b") << quint64(0)
            << QByteArray("The X column \"b\" holds no number.");
        // The length is given because the text contains zero bytes, at which a plain literal would
        // end. An octal escape takes at most three digits, so \0001 is a zero byte followed by the
        // digit 1.
        QTest::newRow("UTF-16, as a spreadsheet's Unicode text")
            << QByteArray("\xFF\xFEx\0\t\0y\0\n\0001\0\t\0002\0\n\0", 18) << QByteArray() << quint64(0)
            << QByteArray("The file is UTF-16 text: save it as UTF-8 to plot it as a table.");
        QTest::newRow("UTF-16, big-endian")
            << QByteArray("\xFE\xFF\0x\0,\0y", 8) << QByteArray() << quint64(0)
            << QByteArray("The file is UTF-16 text: save it as UTF-8 to plot it as a table.");
        QTest::newRow("X column not there") << QByteArray("a,b\n1,2\n") << QByteArray("z") << quint64(0)
                                            << QByteArray("The X column \"z\" is not in the file.");
        QTest::newRow("X column number too large")
            << QByteArray("a,b\n1,2\n") << QByteArray("3") << quint64(0)
            << QByteArray("The X column \"3\" is not in the file.");
        // Three rows of two doubles take 3 * 2 * 8 = 48 bytes, one more than the limit. The
        // message rounds the size up to a whole megabyte.
        QTest::newRow("not enough memory")
            << QByteArray("a,b\n1,2\n3,4\n5,6\n") << QByteArray() << quint64(47)
            << QByteArray("Not enough memory: the table has 3 rows of 2 columns, which take 1 MB.");
    }
    void refuses() {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, xColumn);
        QFETCH(quint64, memoryLimit);
        QFETCH(QByteArray, refusal);
        TableOptions options;
        options.xColumn = xColumn.toStdString();
        options.memoryLimit = memoryLimit;
        const TableReadResult result = readText(text.toStdString(), options);
        QCOMPARE(QByteArray::fromStdString(result.refusal), refusal);
        // The refusal must come before any room for values is reserved. The column itself exists
        // by then, as its names and count are known.
        if (memoryLimit) QVERIFY(result.table.columns[0].values.capacity() == 0);
    }

    // Cut into pieces and read in parallel, a table reads exactly as on one thread, line numbers
    // of its messages included.
    void readsInPiecesAsInOne() {
        // Large enough to be worth cutting, and with seven threads the cuts fall at places that do
        // not follow the pattern of eleven rows.
        const std::string text = awkwardTable(200000);
        TableOptions one;
        one.threads = 1;
        TableOptions many;
        many.threads = 7;
        const TableReadResult a = readText(text, one);
        const TableReadResult b = readText(text, many);
        QVERIFY(a.refusal.empty());
        // Confirms that the detection saw the intended layout; otherwise both reads could agree on
        // a wrong one.
        QCOMPARE(a.table.delimiter, ';');
        QCOMPARE(a.table.decimalSeparator, ',');
        QCOMPARE(a.table.rows, std::size_t(200000));
        QCOMPARE(b.table.rows, a.table.rows);
        for (std::size_t i = 0; i < a.table.columns.size(); ++i)
            QVERIFY(sameValues(a.table.columns[i].values, b.table.columns[i].values));
        QCOMPARE(b.table.messages, a.table.messages);
        QCOMPARE(a.table.messages,
                 std::vector<std::string>{
                     "Column \"note\": 36364 fields are not numbers, the first on line 2: \"two\n"
                     "lines; \"quoted\"\""});
        // Row 5 has the second field "5,5", from 5 % 97 and 5 % 7.
        QCOMPARE(a.table.columns[1].values[5], 5.5);
    }

    // A quote that opens nothing (inside an unquoted field, in a comment) still counts where the
    // text is cut into pieces: a cut whose quote count is off by it must not split the quoted
    // field after it, nor one that a stray quote opens.
    void readsInPiecesPastQuotesThatOpenNothing_data() {
        constexpr int kLines = 250000; // filler on either side of the middle, where two threads cut
        QTest::addColumn<QByteArray>("early");
        QTest::addColumn<int>("rows");
        // The two fillers, the early line and the quoted record each count, and the header does
        // not: 500002 rows. The comment in the next case is no row, which leaves 500001.
        QTest::newRow("inside an unquoted field") << QByteArray("1,2,5\" pipe\n") << 2 * kLines + 2;
        QTest::newRow("in a comment") << QByteArray("# a 5\" pipe\n") << 2 * kLines + 1;
        QTest::newRow("after a closing quote") << QByteArray("1,2,\"a\"5\" pipe\n") << 2 * kLines + 2;
        // The open quote runs over the whole first filler and is closed by the quote before "two".
        // That is one row, the rest "lines" with its quote is a second, and the second filler adds
        // 250000.
        QTest::newRow("a quote closed only by the quoted field") << QByteArray("1,2,\"open\n") << kLines + 2;
    }
    void readsInPiecesPastQuotesThatOpenNothing() {
        QFETCH(QByteArray, early);
        QFETCH(int, rows);
        std::string filler;
        // The count must equal kLines of the _data function, from which the expected row counts
        // are made.
        for (int i = 0; i < 250000; ++i)
            filler += "1,2,a\n";
        // The quoted field with a line end stands between two equal fillers, so that a cut in two
        // falls near it.
        const std::string text =
            "x,y,note\n" + early.toStdString() + filler + "3,4,\"two\nlines\"\n" + filler;
        TableOptions one;
        one.threads = 1;
        TableOptions two;
        two.threads = 2;
        const TableReadResult a = readText(text, one);
        const TableReadResult b = readText(text, two);
        QCOMPARE(a.table.rows, std::size_t(rows));
        QCOMPARE(b.table.rows, a.table.rows);
        for (std::size_t i = 0; i < a.table.columns.size(); ++i)
            QVERIFY(sameValues(a.table.columns[i].values, b.table.columns[i].values));
        // Equal messages also mean equal line numbers, so the second piece must know how many line
        // ends came before it.
        QCOMPARE(b.table.messages, a.table.messages);
    }

    // A file cut where a quoted field holds a line end: the record is not finished, so the read on
    // starts at its line and gives the table read whole.
    void readsOnFromALineEndInsideQuotes_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("whole");
        QTest::addColumn<int>("rows");
        // The first text stops inside the quoted field of its second row. Once the quote is closed
        // that row is complete, and "2,3" makes the third.
        QTest::newRow("the quote closed later")
            << QByteArray("x,y\n0,1\n1,\"a\n") << QByteArray("x,y\n0,1\n1,\"a\nb\"\n2,3\n") << 3;
        QTest::newRow("two line ends inside")
            << QByteArray("x,y\n0,1\n1,\"a\n\r\n") << QByteArray("x,y\n0,1\n1,\"a\n\r\nb\"\n") << 2;
        // The quote is never closed, so the field runs to the end of the text and its row still
        // counts.
        QTest::newRow("still open") << QByteArray("x,y\n1,2\n3,\"a\n") << QByteArray("x,y\n1,2\n3,\"a\nb\n")
                                    << 2;
    }
    void readsOnFromALineEndInsideQuotes() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, whole);
        QFETCH(int, rows);
        // An open quote at the end is no refusal: the unfinished record is read as far as it goes.
        TableReadResult grown = readText(first.toStdString());
        QVERIFY(grown.refusal.empty());
        std::string refusal;
        QCOMPARE(readTableGrowth(whole.toStdString(), grown.table, refusal), GrowthRead::Read);
        const TableReadResult once = readText(whole.toStdString());
        QCOMPARE(once.table.rows, std::size_t(rows));
        QCOMPARE(grown.table.rows, std::size_t(rows));
        for (std::size_t i = 0; i < once.table.columns.size(); ++i)
            QVERIFY(sameValues(grown.table.columns[i].values, once.table.columns[i].values));
        // The first read already reported the unfinished field as no number. That report must give
        // way to the one for the finished field, or the field would be counted twice.
        QCOMPARE(grown.table.messages, once.table.messages);
    }

    // A file that ended in a CR may go on with the LF of a CR LF: that is no blank line, and the
    // lines of the messages after it are those of the file read whole.
    void readsOnAfterTheFirstHalfOfALineEnd() {
        TableReadResult grown = readText("x,y\r\n1,2\r");
        std::string refusal;
        const std::string whole = "x,y\r\n1,2\r\n3,oops\r\n";
        QCOMPARE(readTableGrowth(whole, grown.table, refusal), GrowthRead::Read);
        const TableReadResult once = readText(whole);
        QCOMPARE(grown.table.rows, std::size_t(2));
        QCOMPARE(grown.table.messages, once.table.messages);
        // The place to read on from must also agree, so that a further growth starts from the same
        // state as after a whole read.
        QCOMPARE(grown.table.resume.lineEnds, once.table.resume.lineEnds);
        QCOMPARE(grown.table.resume.offset, once.table.resume.offset);
    }

    // A logger appends rows: only the new bytes are read, and an unfinished last line is read
    // again once it is finished.
    void readsOnFromAGrownFile() {
        const std::string path = temporaryPath();
        // The last line has no line end. It counts as a row now but may still change, which is why
        // it is read again later.
        writeFile(path, "x,y\n1,2\n3,4");
        TableReadResult first = readTableFile(path, {});
        QVERIFY(first.refusal.empty());
        QCOMPARE(first.table.rows, std::size_t(2));
        writeFile(path, "x,y\n1,2\n3,45\n5,oops\n");
        std::string refusal;
        Table grown;
        // Unlike readTableGrowth, this puts the new rows in a separate table and leaves the old
        // one as it was, which the checks on first.table below confirm.
        QCOMPARE(readTableFileGrowth(path, first.table, grown, refusal), GrowthRead::Read);
        // Row 0 is kept from the old table and reading starts again at row 1. rows is the total of
        // 3, while the columns hold only rows 1 and 2.
        QCOMPARE(grown.firstRow, std::size_t(1));
        QCOMPARE(grown.rows, std::size_t(3));
        QVERIFY(sameValues(grown.columns[0].values, {3, 5}));
        QVERIFY(sameValues(grown.columns[1].values, {45, kNaN}));
        QCOMPARE(grown.messages,
                 std::vector<std::string>{
                     "Column \"y\": 1 fields are not numbers, the first on line 4: \"oops\""});
        QCOMPARE(first.table.rows, std::size_t(2));
        QVERIFY(sameValues(first.table.columns[1].values, {2, 4}));

        const TableReadResult whole = readTableFile(path, {});
        QCOMPARE(valuesOf(whole.table).size(), std::size_t(2));
        QVERIFY(sameValues(whole.table.columns[1].values, {2, 45, kNaN}));

        Table again;
        // The file is longer, but "3,45" was a finished line and now says "3,46". Changed old
        // content is no growth, so the caller has to read the file anew.
        writeFile(path, "x,y\n1,2\n3,46\n5,oops\n7,8\n");
        QCOMPARE(readTableFileGrowth(path, grown, again, refusal), GrowthRead::NotGrowth);
        // A file shorter than what was read is no growth either, and neither is one that is gone,
        // as the last check shows.
        writeFile(path, "x,y\n");
        QCOMPARE(readTableFileGrowth(path, grown, again, refusal), GrowthRead::NotGrowth);
        std::remove(path.c_str());
        QCOMPARE(readTableFileGrowth(path, grown, again, refusal), GrowthRead::NotGrowth);
    }

    void refusesGrowthBeyondMemory() {
        TableOptions options;
        // Room for two values of 8 bytes. The first read needs 8 bytes and passes; the grown table
        // would need 32.
        options.memoryLimit = 16;
        TableReadResult result = readText("x\n1\n", options);
        QVERIFY(result.refusal.empty());
        std::string refusal;
        QCOMPARE(readTableGrowth("x\n1\n2\n3\n4\n", result.table, refusal), GrowthRead::Refused);
        // A refused growth leaves the table as it was. The message counts all 4 rows, not just the
        // 3 new ones.
        QCOMPARE(result.table.rows, std::size_t(1));
        QCOMPARE(refusal,
                 std::string("Not enough memory: the table has 4 rows of 1 columns, which take 1 MB."));
        // Growth takes no options of its own but uses those kept in the table, so the limit is
        // lifted there. Reading the same text again then succeeds, which shows that the refusal
        // did not move the place to read on from.
        result.table.options.memoryLimit = 0;
        QCOMPARE(readTableGrowth("x\n1\n2\n3\n4\n", result.table, refusal), GrowthRead::Read);
        QVERIFY(sameValues(result.table.columns[0].values, {1, 2, 3, 4}));
    }
};

// Runs the tests without an application object, which they do not need. The generated moc code is
// included after it because the class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestTableReader)
#include "test_table_reader.moc"
