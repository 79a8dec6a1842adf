// A data source: which files are read as tables, and how a table comes into the plot state with
// its captions, its messages and its refusals, from a file or from a stream's kept text.
#include "ReaderTestSupport.h"

#include "plot/reader/DataSource.h"
#include "plot/table/TablePlot.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// Lets DataFormat be a column of test data, which is stored by meta type. It specialises a Qt
// template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(DataFormat)

namespace {

const char* const kAccessError = "File Access Error|Can't open input data file|0";

struct Read {
    std::unique_ptr<PlotState> state = std::make_unique<PlotState>();
    bool accepted = false;
    // Starts at -1, a value no read leaves behind, so a 0 in a test shows that the reader set it.
    int nsets = -1;
    QStringList messages; // "title|text|line"
};

// Takes ownership of the state and hands it back in the result. A test can pass the state of one
// read on to the next to see what is left over; by default each read starts with a fresh one.
Read readSource(const DataSource& source, std::unique_ptr<PlotState> state = std::make_unique<PlotState>()) {
    Read read;
    read.state = std::move(state);
    RecordingSink sink;
    read.accepted = readDataSource(*read.state, source, read.nsets, sink);
    read.messages = messageLines(sink);
    return read;
}

// A source that gives `text` once, as standard input or a FIFO does.
DataSource keptTable(const QByteArray& text, TableOptions options = {}) {
    // The values follow the order of DataSource's members, so a change there has to be repeated
    // here. The text is held by a shared pointer, which lets a test tell an empty text from one
    // that could not be read.
    return {"-",  "(standard input)", true, std::make_shared<const std::string>(text.toStdString()),
            true, std::move(options)};
}

} // namespace

class TestDataSource : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Returns the path in the encoding of the file system. The file is closed when the function
    // returns, so its text is complete before a test reads it. If it cannot be opened, the path is
    // returned all the same and the reading test fails.
    std::string writeFile(const QString& name, const QByteArray& text) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(text);
        return QFile::encodeName(path).toStdString();
    }

  private slots:
    // The test creates none of these files: the answer comes from the name and the format. By
    // name, only the last extension counts, in either case, so "csv" and "run.csv.dat" are no
    // tables. An explicit format overrules the name both ways, and it is what makes standard input
    // a table.
    void whichFilesAreTables_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<DataFormat>("format");
        QTest::addColumn<bool>("table");

        QTest::newRow(".csv") << "run.csv" << DataFormat::ByName << true;
        QTest::newRow(".tsv") << "/data/run.tsv" << DataFormat::ByName << true;
        QTest::newRow("an ending in capitals") << "RUN.CSV" << DataFormat::ByName << true;
        QTest::newRow("an ending in mixed case") << "run.TsV" << DataFormat::ByName << true;
        QTest::newRow(".dat") << "run.dat" << DataFormat::ByName << false;
        QTest::newRow("no extension") << "csv" << DataFormat::ByName << false;
        QTest::newRow("csv inside the name") << "run.csv.dat" << DataFormat::ByName << false;
        QTest::newRow("standard input") << "-" << DataFormat::ByName << false;
        QTest::newRow("--format table on .dat") << "run.dat" << DataFormat::Table << true;
        QTest::newRow("--format table on standard input") << "-" << DataFormat::Table << true;
        QTest::newRow("--format classic on .csv") << "run.csv" << DataFormat::Classic << false;
        QTest::newRow("--format classic on .dat") << "run.dat" << DataFormat::Classic << false;
    }

    void whichFilesAreTables() {
        QFETCH(QString, name);
        QFETCH(DataFormat, format);
        QFETCH(bool, table);
        // Checked for standard input too, since this call takes just the name and the format and
        // opens nothing.
        QCOMPARE(namesATable(name.toStdString(), format), table);
        if (name == "-") return; // a source of standard input would read it
        const DataSource source = dataSourceNamed(name.toStdString(), {format, {}});
        QCOMPARE(source.table, table);
        QVERIFY(!source.stream);
    }

    void theSourceKeepsTheTableOptions() {
        ReadOptions options;
        options.table.delimiter = ';';
        options.table.decimalComma = true;
        options.table.xColumn = "time";
        // One column by number and one by name: both are kept as the strings given, since no
        // header has been read yet to look them up in.
        options.table.rightAxis = {"2", "current"};
        const DataSource source = dataSourceNamed("log.csv", options);
        QCOMPARE(source.tableOptions.delimiter, std::optional<char>(';'));
        QVERIFY(source.tableOptions.decimalComma);
        QCOMPARE(source.tableOptions.xColumn, std::string("time"));
        QCOMPARE(source.tableOptions.rightAxis, (std::vector<std::string>{"2", "current"}));
    }

    // The captions are in the order of the state's label array. An axis takes a column's name only
    // when it carries a single set; with two sets on the left neither name would speak for both,
    // and the Y caption stays empty.
    void readsATableWithItsCaptions_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("rightAxis");
        QTest::addColumn<QStringList>("captions"); // X, Y, title, Y2
        QTest::addColumn<int>("sets");
        QTest::addColumn<QStringList>("messages");

        const QByteArray threeColumns = "time,voltage,current\n0,1,2\n1,3,4\n";
        QTest::newRow("two sets on the left: no Y caption")
            << threeColumns << QStringList{} << QStringList{"time", "", "", ""} << 2 << QStringList{};
        QTest::newRow("one set on each axis")
            << threeColumns << QStringList{"current"} << QStringList{"time", "voltage", "", "current"} << 2
            << QStringList{};
        // The first row is all numbers, so it is data and the columns are named by their position,
        // counted from 1.
        QTest::newRow("no header: numbered columns")
            << QByteArray("0,1\n1,2\n") << QStringList{} << QStringList{"column 1", "column 2", "", ""} << 1
            << QStringList{};
        QTest::newRow("a field that is no number is missing, with one message per column")
            << QByteArray("t,u,i\n0,1,2\n1,abc,3\n2,x,y\n") << QStringList{} << QStringList{"t", "", "", ""}
            << 2
            << QStringList{
                   "Error In Data Set|Column \"u\": 2 fields are not numbers, the first on line 3: \"abc\"|0",
                   "Error In Data Set|Column \"i\": 1 fields are not numbers, the first on line 4: \"y\"|0"};
    }

    void readsATableWithItsCaptions() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, rightAxis);
        QFETCH(QStringList, captions);
        QFETCH(int, sets);
        QFETCH(QStringList, messages);

        TableOptions options;
        for (const QString& column : rightAxis)
            options.rightAxis.push_back(column.toStdString());
        // The same text goes through a kept stream and through a real file, and both must give the
        // same captions, sets and messages.
        for (const bool stream : {false, true}) {
            DataSource source = keptTable(text, options);
            if (!stream)
                source = dataSourceNamed(writeFile("captions.csv", text), {DataFormat::ByName, options});
            const Read read = readSource(source);
            QVERIFY(read.accepted);
            // A table puts its sets in state->table, so both the count handed back and the one in
            // the state are 0 even though the read was accepted.
            QCOMPARE(read.nsets, 0); // the classic sets stay empty
            QCOMPARE(read.state->nsets, 0);
            QVERIFY(read.state->table);
            QCOMPARE(int(read.state->table->sets.size()), sets);
            for (int i = 0; i < 4; ++i)
                QCOMPARE(QString(read.state->label[i]), captions[i]);
            QCOMPARE(read.messages, messages);
            QCOMPARE(read.state->err_flag, 0);
            // The one difference between the two ways: a file has a stamp, while a stream has no
            // file behind it to take one from.
            QCOMPARE(read.state->dataFileStamp.exists, !stream);
        }
    }

    // The single set on the left gives its column name to the Y caption, label[1]. One place of
    // the field is kept for the closing zero, hence kTextField - 1. The name has to be longer than
    // that for anything to be cut.
    void aLongCaptionIsCutToItsField() {
        const QByteArray name(300, 'n');
        const Read read = readSource(keptTable("t," + name + "\n0,1\n"));
        QVERIFY(read.accepted);
        QCOMPARE(QByteArray(read.state->label[1]), name.left(kTextField - 1));
    }

    void aTableThatCannotBePlottedIsRefused_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("xColumn");
        QTest::addColumn<QString>("message");

        QTest::newRow("a header and no rows") << QByteArray("a,b\n") << QString()
                                              << "File Content Error|No column of the file holds a number.|0";
        QTest::newRow("fields that are no numbers")
            << QByteArray("a,b\nx,y\n") << QString()
            << "File Content Error|No column of the file holds a number.|0";
        // An empty text was read and holds no numbers, so the refusal is about the content; a text
        // that could not be read gets the access error instead.
        QTest::newRow("an empty file")
            << QByteArray() << QString() << "File Content Error|No column of the file holds a number.|0";
        QTest::newRow("the X column is not there")
            << QByteArray("a,b\n0,1\n") << "zz"
            << "File Content Error|The X column \"zz\" is not in the file.|0";
    }

    // After a refusal the state holds no table and err_flag is 1. Only the first message is
    // compared, as others about single columns may follow it.
    void aTableThatCannotBePlottedIsRefused() {
        QFETCH(QByteArray, text);
        QFETCH(QString, xColumn);
        QFETCH(QString, message);
        TableOptions options;
        options.xColumn = xColumn.toStdString();
        const Read read = readSource(keptTable(text, options));
        QVERIFY(!read.accepted);
        QVERIFY(!read.state->table);
        QVERIFY(!read.messages.isEmpty());
        QCOMPARE(read.messages.front(), message); // the reason before what the columns held
        QCOMPARE(read.state->err_flag, 1);
    }

    void anUnreadableTableSaysSoAsAClassicFileDoes() {
        // Naming a missing file is no error in itself; the message comes when the source is read.
        const Read missing = readSource(dataSourceNamed(m_dir.filePath("missing.csv").toStdString()));
        QVERIFY(!missing.accepted);
        QCOMPARE(missing.messages, QStringList{kAccessError});
        DataSource lost = keptTable("");
        // A null pointer stands for a failed read, unlike the empty string set above, and gives
        // the same single message as a missing file.
        lost.keptText = nullptr; // the stream could not be read
        const Read unread = readSource(lost);
        QVERIFY(!unread.accepted);
        QCOMPARE(unread.messages, QStringList{kAccessError});
    }

    void eachReadReplacesWhatTheStateHeld() {
        // A table after a classic file leaves no classic set behind, and a classic file after a
        // table leaves no table.
        const std::string classic = writeFile("classic.dat", "\"X\"\n\"Y\"\n0 1\n1 2\n***\n###\n");
        // The one state is moved through all three reads, so first and table give theirs up and
        // must not be asked for it afterwards.
        Read first = readSource(dataSourceNamed(classic));
        QVERIFY(first.accepted);
        QCOMPARE(first.nsets, 1);
        Read table = readSource(keptTable("t,v\n0,1\n"), std::move(first.state));
        QVERIFY(table.accepted);
        // The classic read before had filled this set, so 0 points show that the table read
        // emptied it.
        QCOMPARE(table.state->dat[0].npoints, 0);
        QVERIFY(table.state->table);
        Read again = readSource(dataSourceNamed(classic), std::move(table.state));
        QVERIFY(again.accepted);
        QVERIFY(!again.state->table);
        QCOMPARE(again.nsets, 1);
        // The table had put its column name t into this label, so X shows that the captions are
        // replaced as well.
        QCOMPARE(QString(again.state->label[0]), QString("X"));
    }

    // By its name this file would be a table. The requested format wins, and the rows up to the
    // *** line become one classic set.
    void aClassicFileNamedCsvIsReadClassicOnRequest() {
        const std::string path = writeFile("old.csv", "0 1\n1 2\n***\n###\n");
        const Read read = readSource(dataSourceNamed(path, {DataFormat::Classic, {}}));
        QVERIFY(read.accepted);
        QVERIFY(!read.state->table);
        QCOMPARE(read.nsets, 1);
    }
};

QTEST_APPLESS_MAIN(TestDataSource)
#include "test_data_source.moc"
