// How the real program ends a run that cannot give what was asked for, without any display: it
// says why on standard error, writes no picture in place of the one asked for, and never ends
// with status 0 where a named picture run plotted nothing or something else.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(ORBINAX_PROGRAM);

// Rows with no number the reader takes, and data whose X values cannot go on a logarithmic axis.
const QByteArray kCommaSeparated = "\"X\"\n\"Y\"\n\"Title\"\n1,2\n3,4\n***\n###\n";
const QByteArray kZeroX = "0 1\n1 10\n***\n###\n";
const QByteArray kGood = "1 1\n2 10\n***\n###\n";

} // namespace

class TestRunEndings : public QObject {
    Q_OBJECT
  private slots:
    void endings_data();
    void endings();
};

void TestRunEndings::endings_data() {
    QTest::addColumn<QByteArray>("data");       // written to plot.dat and plot.csv in the run's folder
    QTest::addColumn<QStringList>("args");      // run in that folder
    QTest::addColumn<QStringList>("variables"); // NAME=VALUE added to an environment without display
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // a line of standard error holds this
    QTest::addColumn<QString>("written"); // the picture file that must exist afterwards, or none

    const QString note = "no data set was read from plot.dat (are its numbers separated by commas?)";
    QTest::newRow("no data set, positional: the empty picture, status 0")
        << kCommaSeparated << QStringList{"plot.dat", "110000", "360", "0", "0", "0", "0", "out.svg"}
        << QStringList{} << 0 << note << "out.svg";
    QTest::newRow("no data set, named SVG: nothing written, status 3")
        << kCommaSeparated << QStringList{"plot.dat", "-o", "out.svg"} << QStringList{} << 3 << note << "";
    QTest::newRow("no data set, named PDF: nothing written, status 3")
        << kCommaSeparated << QStringList{"plot.dat", "-o", "out.pdf"} << QStringList{} << 3 << note << "";
    QTest::newRow("refused log axis, named: nothing written, status 3")
        << kZeroX << QStringList{"plot.dat", "--x-axis", "log", "-o", "out.svg"} << QStringList{} << 3
        << "Cannot Plot Log/dB Scale. Negative or zero X value"
        << "";
    QTest::newRow("refused dB axis, named PNG: nothing written, status 3")
        << kZeroX << QStringList{"plot.dat", "--y-axis", "db", "--y-offset", "-1", "-o", "out.png"}
        << QStringList{} << 3 << "Cannot Plot Log/dB Scale. Negative or zero Y value"
        << "";
    QTest::newRow("range a log axis cannot show, named: nothing written, status 3")
        << kGood << QStringList{"plot.dat", "--x-axis", "log", "--x-range", "-1:100", "-o", "out.svg"}
        << QStringList{} << 3 << "Cannot Show --x-range -1:100. Negative or zero limit on a Log scale"
        << "";
    QTest::newRow("crossed range, named PNG: nothing written, status 3")
        << kGood << QStringList{"plot.dat", "--y-range", "20:", "-o", "out.png"} << QStringList{} << 3
        << "Cannot Show --y-range 20:10. Low limit not below high limit"
        << "";
    // The reader's messages name the file and the line they are about.
    QTest::newRow("a bad number: file and line")
        << QByteArray("\"X\"\n\"Y\"\n\"T\"\n0 1\n1 1e99\n***\n###\n")
        << QStringList{"plot.dat", "-o", "out.svg"} << QStringList{} << 3
        << "plot.dat:5: Error In Data Set: Number out of range in a line of data set"
        << "";
    QTest::newRow("no end marker: the file and why")
        << QByteArray("0 1\n1 2\n***\n")
        << QStringList{"plot.dat", "110000", "360", "0", "0", "0", "0", "out.svg"} << QStringList{} << 3
        << "plot.dat: File Content Error: Error or EOF in input string: no ### end marker"
        << "";
    QTest::newRow("no file and no display")
        << QByteArray() << QStringList{} << QStringList{} << 3 << "try 'orbinax --help'"
        << "";
    // A platform that cannot start here: one line says so, a batch run goes on offscreen, a window
    // run ends with 3; never an abort, a crash or a hang.
    const QStringList pdfBatch = {"plot.dat", "110000", "360", "0", "0", "0", "0", "out.pdf"};
    const QString cannot = "cannot start";
    for (const char* platform : {"xcb", "wayland", "eglfs", "linuxfb", "bogus", "xcb;offscreen"}) {
        const QString variable = QStringLiteral("QT_QPA_PLATFORM=") + platform;
        QTest::addRow("%s, batch PDF", platform)
            << kGood << pdfBatch << QStringList{variable} << 0 << cannot << "out.pdf";
        QTest::addRow("%s, window", platform)
            << kGood << QStringList{"plot.dat"} << QStringList{variable} << 3 << cannot << "";
    }
    QTest::newRow("xcb, a rejected file: its message, then the end")
        << QByteArray("0 1 2\n1 2\n***\n###\n") << pdfBatch << QStringList{"QT_QPA_PLATFORM=xcb"} << 3
        << "Variable item count"
        << "";
    // A table that cannot be plotted is refused as a classic file is: never an empty picture.
    const QByteArray noNumber = "\"time\",\"voltage\"\nabc,def\n";
    const QString refused = "plot.csv: File Content Error: No column of the file holds a number.";
    QTest::newRow("a table without a number, named SVG: status 3")
        << noNumber << QStringList{"plot.csv", "-o", "out.svg"} << QStringList{} << 3 << refused << "";
    QTest::newRow("a table without a number, named PNG: status 3")
        << noNumber << QStringList{"plot.csv", "-o", "out.png"} << QStringList{} << 3 << refused << "";
    QTest::newRow("a table without a number, positional batch: status 3")
        << noNumber << QStringList{"plot.csv", "110000", "360", "0", "0", "0", "0", "out.svg"}
        << QStringList{} << 3 << refused << "";
    QTest::newRow("--format table without the X column asked for: status 3")
        << QByteArray("a,b\n0,1\n")
        << QStringList{"plot.dat", "--format", "table", "--x-column", "time", "-o", "out.svg"}
        << QStringList{} << 3 << "plot.dat: File Content Error: The X column \"time\" is not in the file."
        << "";
    QTest::newRow("a table: the picture, status 0, no note of a missing data set")
        << QByteArray("time,voltage\n0,1\n1,2\n") << QStringList{"plot.csv", "-o", "out.svg"} << QStringList{}
        << 0 << ""
        << "out.svg";
    QTest::newRow("no file after --")
        << QByteArray() << QStringList{"--"} << QStringList{} << 3 << "no data file given"
        << "";
}

void TestRunEndings::endings() {
    QFETCH(QByteArray, data);
    QFETCH(QStringList, args);
    QFETCH(QStringList, variables);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, written);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* name : {"plot.dat", "plot.csv"}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (const QString& variable : variables)
        env.insert(variable.section('=', 0, 0), variable.section('=', 1));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder.path());
    program.setStandardInputFile(QProcess::nullDevice());
    program.start(kProgram, args);
    const bool ended = program.waitForFinished(30000);
    if (!ended) program.kill();
    QVERIFY2(ended, "the run never ended");

    const QString standardError = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(standardError.contains(message), qPrintable(standardError));
    QVERIFY2(!standardError.contains("no data set was read") || message.contains("no data set"),
             qPrintable(standardError));
    QCOMPARE(program.exitCode(), status);
    const QStringList pictures = QDir(folder.path()).entryList({"out.*"}, QDir::Files);
    QCOMPARE(pictures, written.isEmpty() ? QStringList{} : QStringList{written});
}

QTEST_GUILESS_MAIN(TestRunEndings)
#include "test_run_endings.moc"
