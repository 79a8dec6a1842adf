// Reading whole data files: which are accepted, which messages they show in which order and on
// which line, the captions and annotation texts, the limits, and files on disk.
#include "ReaderTestSupport.h"

#include "platform/gpi/PlotFont.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The expected messages are written as title|text|line. The two constants that end in | get their
// line number from the test row. The others carry 0 because they name no line of the file.
const char* const kEof = "File Content Error|Error or EOF in input string|0";
const char* const kNoEndMarker = "File Content Error|Error or EOF in input string: no ### end marker|0";
const char* const kItemCount = "Error In Data Set|Variable item count in a line of data set|";
const char* const kOutOfRange = "Error In Data Set|Number out of range in a line of data set|";
const char* const kTooManySets = "ORBINAX/2 Error. Restarting|Too many data sets in a data file|0";
const char* const kTooManyPoints = "ORBINAX/2 Error. Restarting|Too many data points in a data set|0";

// Gives the numbers 0 to count-1, each followed by a blank, so the line also ends in a blank
// before its newline. One such line is a row of count columns, or count X values in a transposed
// block.
QByteArray numbersLine(int count) {
    QByteArray line;
    for (int i = 0; i < count; ++i)
        line += QByteArray::number(i) + ' ';
    return line + '\n';
}

// A text field as the plot shows it.
QString shown(const char* field) {
    // Decoding goes through the program's own decodePlotText, so the expected texts can be written
    // as Unicode whatever encoding the field's bytes are in.
    const std::u32string text = decodePlotText(field);
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

// Two plain captions, a title, a right-axis caption inside the axis map and three rows of X plus
// two Y columns, which makes two sets. The disk test reuses it as its reference.
QByteArray sample() {
    return "\"Time (s)\"\n\"Voltage\"\n\"Run 7\"\naxis_map x,l,r \"Current\"\n0 1.5 0.1\n1 1.7 0.2\n2 1.6 "
           "0.3\n***\n###\n";
}

} // namespace

// Qt Test runs each slot once per row of the _data slot with the same name. The one reader object
// serves all of these runs, so anything a read left behind in it would show up as a wrong result
// in a later row.
class TestReader : public QObject {
    Q_OBJECT
    std::unique_ptr<DataReader> m_reader = std::make_unique<DataReader>();

  private slots:
    // nsets is given for rejected files too, because the reader reports the sets it counted even
    // when it refuses the file.
    void acceptsOrRejects_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("nsets");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("the sample file") << sample() << true << 2 << QStringList{};
        QTest::newRow("free text lines are comments")
            << QByteArray("a comment\n\n0 1\n  more words 5\n***\n###") << true << 1 << QStringList{};
        QTest::newRow("empty file") << QByteArray() << false << 0 << QStringList{kNoEndMarker};
        QTest::newRow("no end marker") << QByteArray("0 1\n***\n") << false << 1 << QStringList{kNoEndMarker};
        // The end marker stands behind the Ctrl-Z byte and so is not seen. The result is the same
        // as for a file that has no marker, but the block closed before it still counts.
        QTest::newRow("Ctrl-Z ends the file")
            << QByteArray("0 1\n***\n\x1a###\n") << false << 1 << QStringList{kNoEndMarker};
        // The two rows after the marker have 3 and 2 numbers, which would bring an item count
        // message if they were read.
        QTest::newRow("nothing after the end marker is read")
            << QByteArray("0 1\n***\n###\n0 1 2\n0 1\n") << true << 1 << QStringList{};
        QTest::newRow("an empty data part is accepted") << QByteArray("###") << true << 0 << QStringList{};

        QTest::newRow("fewer numbers than the row before, shown for every such row")
            << QByteArray("0 1 2\n1 2\n2 3\n3\n***\n###\n") << false << 0
            << QStringList{kItemCount + QString("2"), kItemCount + QString("4")};
        QTest::newRow("item count starts afresh in each block")
            << QByteArray("0 1 2\n***\n0 1\n***\n###\n") << true << 3 << QStringList{};

        QTest::newRow("number beyond the float range, one message per line")
            << QByteArray("0 1\n1 1e39 -1e40\n***\n###\n") << false << 2
            << QStringList{kOutOfRange + QString("2")};
        QTest::newRow("numbers too small for a float are zero")
            << QByteArray("0 1e-60\n***\n###\n") << true << 1 << QStringList{};
        QTest::newRow("modulus beyond the float range")
            << QByteArray("x_is_modulo 1e39\n0 1\n***\n###\n") << false << 1
            << QStringList{kOutOfRange + QString("1")};
        QTest::newRow("wrapped X beyond the float range")
            << QByteArray("x_is_modulo 3e38\n2 1\n1 1\n0 1\n***\n###\n") << false << 1
            << QStringList{kOutOfRange + QString("4")};
        QTest::newRow("filter limit beyond the float range")
            << QByteArray("filter_on_y 1,-1e39,5\n0 1\n***\n###\n") << false << 1
            << QStringList{kOutOfRange + QString("1")};
        QTest::newRow("messages in the order of their lines")
            << QByteArray("0 1 2\n1 1e39\n***\n0 1 1e39\n0\n***\n###\n") << false << 1
            << QStringList{kOutOfRange + QString("2"), kItemCount + QString("2"), kOutOfRange + QString("4"),
                           kItemCount + QString("5")};

        // The first column is X, so 65 columns make 64 sets, the largest number accepted. One more
        // column gives 65 sets and the message.
        QTest::newRow("64 sets") << columnBlock(3, 65) + "###\n" << true << 64 << QStringList{};
        QTest::newRow("65 sets") << columnBlock(3, 66) + "###\n" << false << 65 << QStringList{kTooManySets};
        // Each block holds a single set, so the limit must be applied to the sum over the file.
        // The count goes on past the table and ends at 70.
        QTest::newRow("sets past the table over many blocks") << columnBlock(2, 2).repeated(70) + "###\n"
                                                              << false << 70 << QStringList{kTooManySets};
        QTest::newRow("a row of 1300 numbers counts 1299 sets") << numbersLine(1300) + "***\n###\n"
                                                                << false << 1299 << QStringList{kTooManySets};
        // 1249 points are the most a set may have; 1250 is already too many.
        QTest::newRow("1249 points") << columnBlock(1249, 2) + "###\n" << true << 1 << QStringList{};
        QTest::newRow("1250 points") << columnBlock(1250, 2) + "###\n"
                                     << false << 1 << QStringList{kTooManyPoints};
        // The first set has 3 points and only the second is too long, so the test for points must
        // look beyond the first set.
        QTest::newRow("2000 points in the last set") << columnBlock(3, 2) + columnBlock(2000, 2) + "###\n"
                                                     << false << 2 << QStringList{kTooManyPoints};
        // In a transposed block the line holds X values, so 1300 numbers are 1300 points of one
        // set. Without the keyword the same line is 1299 sets and gets the other message.
        QTest::newRow("a transposed line of 1300 numbers")
            << "xytransposed\n" + numbersLine(1300) + "***\n###\n"
            << false << 1 << QStringList{kTooManyPoints};
        // The block breaks both limits, with 65 sets of 1300 points, and only the message about
        // sets may appear.
        QTest::newRow("too many sets is tested before too many points")
            << columnBlock(1300, 66) + "###\n"
            << false << 65 << QStringList{kTooManySets};
        QTest::newRow("limits come before an earlier message's rejection")
            << "0 1 2\n0 1\n***\n" + columnBlock(1250, 2) + "###\n"
            << false << 2 << QStringList{kItemCount + QString("2"), kTooManyPoints};
    }
    // The messages are compared first because QCOMPARE leaves the function at its first failure,
    // and the texts say more than a wrong flag. err_flag must be 1 exactly when there was a
    // message. unreadable stays false here since it is kept for files that cannot be opened.
    void acceptsOrRejects() {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QFETCH(int, nsets);
        QFETCH(QStringList, messages);
        const ReadRun run = readText(*m_reader, text.toStdString());
        QCOMPARE(run.messages, messages);
        QCOMPARE(run.result.accepted, accepted);
        QCOMPARE(run.state->err_flag, messages.isEmpty() ? 0 : 1);
        QCOMPARE(run.result.nsets, nsets);
        QVERIFY(!run.result.unreadable);
    }

    // Quoted lines fill label[0] to label[2] in the order they appear, and the next ones go to the
    // annotations. label[3] is filled by an axis map only. The rows here must read without a
    // message.
    void texts_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("labels");      // label[0..3]
        QTest::addColumn<QStringList>("annotations"); // the filled anno_msg entries
        QTest::addColumn<int>("nsets");

        // Three captions and ten annotations take all the places for texts, so a quoted line after
        // these has nowhere to go.
        const QByteArray thirteen = "\"X\"\n\"Y\"\n\"T\"\n" + QByteArray("\"a\"\n").repeated(10);
        QStringList tenA;
        for (int i = 0; i < 10; ++i)
            tenA << "a";
        QTest::newRow("captions, then annotations, anywhere in the file")
            << QByteArray("\"Pressure (kPa)\"\n0 1\n\"Y\"\n***\n\"Title\"\n\"first note\"\n###")
            << QStringList{"Pressure (kPa)", "Y", "Title", ""} << QStringList{"first note"} << 1;
        // The closing quote is dropped only when it is the last character of the line. Here a
        // blank follows it, so the quote stays in the caption while the blank does not.
        QTest::newRow("a blank after the closing quote keeps the quote")
            << QByteArray("\"Pressure (kPa)\" \n###") << QStringList{"Pressure (kPa)\"", "", "", ""}
            << QStringList{} << 0;
        // The empty text still uses up its place: "Y" lands in label[1], not in label[0].
        QTest::newRow("a lone double quote gives an empty text")
            << QByteArray("\"\n\"Y\"\n###") << QStringList{"", "Y", "", ""} << QStringList{} << 0;
        QTest::newRow("a long caption is cut to 149 characters")
            << "\"" + QByteArray(300, 'A') + "\"\n###" << QStringList{QString(149, 'A'), "", "", ""}
            << QStringList{} << 0;
        // Each character takes 2 bytes, so 74 of them fill 148 of the 149 bytes. A 75th would need
        // 150 and is left out whole instead of being split.
        QTest::newRow("a long UTF-8 caption is cut before the character that does not fit")
            << "\"" + QByteArray("\xC3\xA4").repeated(100) + "\"\n###"
            << QStringList{QString(74, QChar(0xE4)), "", "", ""} << QStringList{} << 0;
        // The bytes are not valid UTF-8 and are shown as code page 850, where F8 is the degree
        // sign. With one byte per character all 149 bytes can be used.
        QTest::newRow("a long code page 850 caption is cut to 149 bytes")
            << "\"" + QByteArray("\xF8").repeated(200) + "\"\n###"
            << QStringList{QString(149, QChar(0xB0)), "", "", ""} << QStringList{} << 0;
        QTest::newRow("a UTF-8 byte order mark at the start of the file is not read")
            << QByteArray("\xEF\xBB\xBF\"Time (s)\"\n###") << QStringList{"Time (s)", "", "", ""}
            << QStringList{} << 0;
        QTest::newRow("a byte order mark inside the file is a character")
            << QByteArray("\"X\"\n\"\xEF\xBB\xBFY\"\n###") << QStringList{"X", "\uFEFFY", "", ""}
            << QStringList{} << 0;
        QTest::newRow("CR LF reads like LF") << QByteArray("\"X\"\r\n\"Y\"\r\n0 1\r\n***\r\n###\r\n")
                                             << QStringList{"X", "Y", "", ""} << QStringList{} << 1;
        // With the places full, "b" leaves no trace, while 5 6 "c" is taken as a row of two
        // numbers. That row is the one set expected.
        QTest::newRow("the fourteenth text line is numeric when it starts with a number")
            << thirteen + "\"b\"\n5 6 \"c\"\n***\n###" << QStringList{"X", "Y", "T", ""} << tenA << 1;
        // The first "***" becomes a caption. Two captions and ten annotations then fill the rest,
        // so the last "***" acts as the block's end. Had it not, the block would stay open and
        // nsets would be 0.
        QTest::newRow("*** in a text line is a text while places are free")
            << "\"***\"\n0 1\n" + QByteArray("\"a\"\n").repeated(12) + "\"***\"\n###"
            << QStringList{"***", "a", "a", ""} << tenA << 1;
        // The marker is found inside the quotes too. The line is not stored as a caption and "T"
        // after it is not read.
        QTest::newRow("a text line with ### ends the data")
            << QByteArray("\"X\"\n\"Run ### 7\"\n\"T\"\n###") << QStringList{"X", "", "", ""} << QStringList{}
            << 0;
        QTest::newRow("a text line with a keyword is the keyword's line")
            << QByteArray("\"see xytransposed\"\n0 1\n###") << QStringList{"", "", "", ""} << QStringList{}
            << 0;
        // The second block's map names no caption, and that must leave the one from the first
        // block in place.
        QTest::newRow("the right-axis caption comes from the axis map and stays")
            << QByteArray("axis_map x,r \"Volts\"\n0 1\n***\naxis_map x,l\n0 1\n***\n###")
            << QStringList{"", "", "", "Volts"} << QStringList{} << 2;
        // With no second quote to stop at, the caption runs to the end of the line and includes
        // its newline.
        QTest::newRow("an axis map with one double quote takes the rest of the line")
            << QByteArray("axis_map x,r \"Volts\n###") << QStringList{"", "", "", "Volts\n"} << QStringList{}
            << 0;
        QTest::newRow("a long right-axis caption is cut to 149 characters")
            << "axis_map x,r \"" + QByteArray(400, 'V') + "\"\n###"
            << QStringList{"", "", "", QString(149, 'V')} << QStringList{} << 0;
        // The euro sign takes 3 bytes, so 49 of them fill 147 bytes and a 50th would need 150.
        QTest::newRow("a long UTF-8 right-axis caption keeps its characters whole")
            << "axis_map x,r \"" + QByteArray("\xE2\x82\xAC").repeated(60) + "\"\n###"
            << QStringList{"", "", "", QString(49, QChar(0x20AC))} << QStringList{} << 0;
        // The length 17 is given because the constructor would otherwise stop at the zero byte and
        // drop the rest of the text. None of the characters behind that byte may turn up in a
        // caption.
        QTest::newRow("a zero byte ends the line") << QByteArray("\"X\"\n\"Y\0\"junk\"\n###", 17)
                                                   << QStringList{"X", "", "", ""} << QStringList{} << 0;
    }
    void texts() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, annotations);
        QFETCH(int, nsets);
        const ReadRun run = readText(*m_reader, text.toStdString());
        QCOMPARE(run.messages, QStringList());
        QCOMPARE(run.result.nsets, nsets);
        QStringList read;
        for (const auto& label : run.state->label)
            read << shown(label);
        QCOMPARE(read, labels);
        read.clear();
        // An entry that begins with a zero character counts as unused, so the list holds the
        // filled entries in table order.
        for (const auto& text : run.state->anno_msg) {
            if (text[0]) read << shown(text);
        }
        QCOMPARE(read, annotations);
    }

    // A line longer than the line buffer is read in pieces; messages still name the file's lines.
    void longLinesAreReadInPieces() {
        const QByteArray text = "\"" + QByteArray(200100, 'A') + "\"\n0 1 2\n0 1\n***\n###\n";
        const ReadRun run = readText(*m_reader, text.toStdString());
        QCOMPARE(QString::fromLatin1(run.state->label[0]), QString(149, 'A'));
        // The rest of the line, 102 letters and the closing quote, arrives as a line of its own
        // and becomes the second caption. The first piece therefore held the opening quote and
        // 200100 - 102 = 199998 letters.
        QCOMPARE(QString::fromLatin1(run.state->label[1]), QString(102, 'A'));
        QCOMPARE(run.messages, QStringList{kItemCount + QString("3")});
    }

    // Input that never ends is cut off with the end-of-input message: a line longer than any
    // legal line, and a stream that goes on without "###". A long line just below the bound is
    // still read in pieces.
    void endlessInputIsCutOff_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("endless");
        // The first two rows have no line end at all. The third has a complete data set after its
        // long line, but reading must stop before it. The last row's line is kLongestLine
        // characters long with its newline and is read to the end.
        const auto longest = int(TextLineSource::kLongestLine);
        QTest::newRow("zero bytes") << QByteArray(longest + 1, '\0') << true;
        QTest::newRow("carriage returns") << QByteArray(longest + 1, '\r') << true;
        QTest::newRow("comment text") << QByteArray(longest + 1, 'c') + "\n0 1\n***\n###\n" << true;
        QTest::newRow("just below the bound") << QByteArray(longest - 1, 'c') + "\n0 1\n***\n###\n" << false;
    }
    void endlessInputIsCutOff() {
        QFETCH(QByteArray, text);
        QFETCH(bool, endless);
        // The view is built with an explicit size, so the zero bytes count as input.
        const ReadRun run = readText(*m_reader, std::string_view(text.constData(), size_t(text.size())));
        QCOMPARE(run.result.accepted, !endless);
        QCOMPARE(run.messages, endless ? QStringList{kEof} : QStringList{});
    }

    // Reads a small file into a table that a larger one has filled. Sets, points and annotations
    // the second file does not have must be gone, or they would be plotted with the new data.
    void aNewFileStartsFromAClearedTable() {
        const ReadRun first =
            readText(*m_reader, (columnBlock(5, 4) + "\"X\"\n\"Y\"\n\"T\"\n\"note\"\n###").toStdString());
        QCOMPARE(first.result.nsets, 3);
        PlotState& state = *first.state;
        RecordingSink messages;
        const ReadResult second = m_reader->readText(state, "0 1\n***\n###", messages);
        QVERIFY(second.accepted);
        QCOMPARE(second.nsets, 1);
        QCOMPARE(state.dat[0].npoints, 1);
        QCOMPARE(state.dat[1].npoints, 0);
        // The new set has one point, so y[1] lies behind its end. It must be zero because whole
        // tables are compared byte by byte elsewhere in these tests.
        QCOMPARE(state.dat[0].y[1], 0.0f);
        QCOMPARE(state.anno_msg[0][0], '\0');
    }

    // Saves the sample with a byte order mark and CR LF line ends and expects the same table and
    // captions as from the plain text in memory. The file is opened without the text flag, so the
    // bytes reach the disk as given, and it is closed before the read so that they are all there.
    void readsFilesFromDisk() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString crlfPath = dir.filePath("crlf.dat");
        QFile crlf(crlfPath);
        QVERIFY(crlf.open(QIODevice::WriteOnly));
        crlf.write("\xEF\xBB\xBF" + sample().replace("\n", "\r\n")); // as some editors save it
        crlf.close();

        const ReadRun fromDisk = readFile(*m_reader, crlfPath.toLocal8Bit().constData());
        const ReadRun inMemory = readText(*m_reader, sample().toStdString());
        QVERIFY(fromDisk.result.accepted);
        QCOMPARE(fromDisk.result.nsets, 2);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(fromDisk.state->label[i], inMemory.state->label[i]);
        QCOMPARE(QString::fromLatin1(fromDisk.state->label[3]), QString("Current"));
        // Compares the whole table, including unused sets and the points behind each set's end, so
        // both reads must leave the same bytes there too.
        QCOMPARE(std::memcmp(fromDisk.state->dat, inMemory.state->dat, sizeof inMemory.state->dat), 0);

        // The same file through the free function. Starting at -1 makes sure that the 2 was
        // written by the call.
        int nsets = -1;
        auto state = std::make_unique<PlotState>();
        RecordingSink messages;
        QVERIFY(readDataFile(*state, crlfPath.toLocal8Bit().constData(), nsets, messages));
        QCOMPARE(nsets, 2);
    }

    // A file of several 64 KB read chunks; a comment line puts the first chunk's end between a
    // carriage return and its line feed.
    void largeCrLfFileReadsLikeLf() {
        const QByteArray text =
            "\"X\"\n" + QByteArray(65530, 'c') + "\n" + columnBlock(1249, 20) + "\"note\"\n###\n";
        // Checks that the comment line has the right length. The caption line takes 5 bytes with
        // CR LF and the 65530 letters follow, so the carriage return is byte 65535, the last of
        // the first 65536, and its line feed opens the next chunk. The search starts at 10 to pass
        // over the caption's own carriage return.
        QCOMPARE(QByteArray(text).replace("\n", "\r\n").indexOf('\r', 10), 65535);
        QTemporaryDir dir;
        QFile file(dir.filePath("large.dat"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(text).replace("\n", "\r\n"));
        file.close();

        const ReadRun fromDisk = readFile(*m_reader, file.fileName().toLocal8Bit().constData());
        const ReadRun inMemory = readText(*m_reader, text.toStdString());
        QCOMPARE(fromDisk.messages, QStringList());
        QCOMPARE(fromDisk.result.nsets, 19);
        QCOMPARE(std::memcmp(fromDisk.state->dat, inMemory.state->dat, sizeof inMemory.state->dat), 0);
        QCOMPARE(QString::fromLatin1(fromDisk.state->label[1]), QString("note"));
    }

    // A missing file and a folder give the same message. Both names are resolved inside a fresh
    // temporary folder, where missing.dat does not exist.
    void unreadableFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("missing file")
            << "missing.dat" << QStringList{"File Access Error|Can't open input data file|0"};
        QTest::newRow("a folder") << "." << QStringList{"File Access Error|Can't open input data file|0"};
    }
    void unreadableFiles() {
        QFETCH(QString, name);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        const ReadRun run = readFile(*m_reader, dir.filePath(name).toLocal8Bit().constData());
        QCOMPARE(run.messages, messages);
        QVERIFY(!run.result.accepted);
        // unreadable tells a file that could not be opened from one that was read and rejected,
        // where it stays false.
        QVERIFY(run.result.unreadable);
        QCOMPARE(run.state->err_flag, 1);
    }
};

// Supplies a main function that creates no application object. The include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestReader)
#include "test_reader.moc"
