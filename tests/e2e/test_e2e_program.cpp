// The real program: on a virtual X display (started here, on a free display number) it shows the
// plot, and a missing file leads through "File Access Error" and the file dialog to the abnormal
// end; without any display a batch run writes its SVG or PDF, and a rejected file ends the run
// with its message on standard error.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kProgram = QStringLiteral(ORBINAX_PROGRAM);
const QString kExample = QStringLiteral(ORBINAX_SOURCE_DIR "/examples/voltage.dat");

QProcessEnvironment headlessEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray standardError;
};

Run runProgram(const QStringList& args, const QProcessEnvironment& env, int timeoutMs = 30000) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(kProgram, args);
    Run run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    run.standardError = process.readAllStandardError();
    return run;
}

// A virtual X display for one test; the server picks a free display number itself.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000)) return;
        // Either outcome is read below: a display number, or none from a server that ended.
        static_cast<void>(QTest::qWaitFor(
            [this] { return m_server.canReadLine() || m_server.state() != QProcess::Running; }, 10000));
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty()) m_name = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~VirtualDisplay() {
        m_server.terminate();
        if (!m_server.waitForFinished(3000)) m_server.kill();
    }
    const QString& name() const { return m_name; }
    QProcessEnvironment environment() const {
        QProcessEnvironment env = headlessEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        return env;
    }
    // Runs a tool on this display; its standard output, trimmed, or a null array on failure.
    QByteArray tool(const QString& program, const QStringList& args, int timeoutMs = 15000) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, args);
        if (!process.waitForFinished(timeoutMs) || process.exitCode() != 0) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return process.readAllStandardOutput().trimmed() + ' ';
    }
    // The id of the first window whose title matches, waiting for it to appear.
    QString waitForWindow(const QString& title) const {
        const QByteArray ids =
            tool(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"),
                  QStringLiteral("^") + QRegularExpression::escape(title) + QStringLiteral("$")});
        return QString::fromLatin1(ids).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0).trimmed();
    }
    bool pressKey(const QString& window, const QString& key) const {
        return !tool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                                 window, QStringLiteral("key"), key})
                    .isNull();
    }

  private:
    QProcess m_server;
    QString m_name;
};

// The longest run of dark pels along row y (or column x) of `image`.
int longestDarkRun(const QImage& image, int index, bool row) {
    const int length = row ? image.width() : image.height();
    int best = 0, current = 0;
    for (int i = 0; i < length; ++i) {
        const QRgb pel = row ? image.pixel(i, index) : image.pixel(index, i);
        current = qGray(pel) < 80 ? current + 1 : 0;
        best = std::max(best, current);
    }
    return best;
}

} // namespace

class TestE2eProgram : public QObject {
    Q_OBJECT
  private slots:
    void windowShowsThePlot();
    void missingFileThenCancelEndsWithStatus3_data();
    void missingFileThenCancelEndsWithStatus3();
    void headlessBatchWritesSvg();
    void headlessBatchWritesPdf();
    void headlessRejectedFileEndsWithItsMessage();
    void batchSvgStartsNoToolkit();
    void headlessPictureRuns_data();
    void headlessPictureRuns();
};

void TestE2eProgram::windowShowsThePlot() {
    VirtualDisplay display;
    QVERIFY2(!display.name().isEmpty(), "Xvfb did not start");
    QProcess program;
    program.setProcessEnvironment(display.environment());
    program.start(kProgram, {kExample});
    const QString window = display.waitForWindow(kExample);
    QVERIFY2(!window.isEmpty(), "no window titled with the data file's name");
    const QByteArray geometry = display.tool(
        QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QRect area;
    for (const QByteArray& line : geometry.split('\n')) {
        const QList<QByteArray> pair = line.trimmed().split('=');
        if (pair.size() != 2) continue;
        if (pair[0] == "X") area.moveLeft(pair[1].toInt());
        if (pair[0] == "Y") area.moveTop(pair[1].toInt());
        if (pair[0] == "WIDTH") area.setWidth(pair[1].toInt());
        if (pair[0] == "HEIGHT") area.setHeight(pair[1].toInt());
    }
    QVERIFY(area.width() >= 500 && area.height() >= 375);

    // Not blank: mostly white ground, with black lines and coloured curves. The screen is taken
    // again until the first paint pass has shown them.
    QTemporaryDir folder;
    const QString shot = folder.filePath(QStringLiteral("screen.png"));
    QImage picture;
    int white = 0, dark = 0, coloured = 0;
    auto plotShown = [&] {
        display.tool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
        picture = QImage(shot).copy(area);
        white = dark = coloured = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.lightness() > 240)
                    ++white;
                else if (c.lightness() < 80 && c.saturation() < 40)
                    ++dark;
                else if (c.saturation() > 150)
                    ++coloured;
            }
        return dark > 1000 && coloured > 100;
    };
    // A timeout leaves the last screen for the checks below to report.
    static_cast<void>(QTest::qWaitFor(plotShown, 15000));
    QVERIFY(!picture.isNull());
    picture.save(QStringLiteral(ORBINAX_BINARY_DIR "/e2e-window.png")); // for a look by eye
    const int pels = picture.width() * picture.height();
    QVERIFY2(white > pels / 2, "the picture is not on white");
    QVERIFY2(dark > 1000, "no lines");
    QVERIFY2(coloured > 100, "no coloured curves");

    // The plot frame: 400 x 300 page units on a 500 x 375 client, so two long dark rows and two
    // long dark columns.
    int frameRows = 0, frameColumns = 0;
    for (int y = 0; y < picture.height(); ++y)
        frameRows += longestDarkRun(picture, y, true) >= 390 ? 1 : 0;
    for (int x = 0; x < picture.width(); ++x)
        frameColumns += longestDarkRun(picture, x, false) >= 290 ? 1 : 0;
    QVERIFY2(frameRows >= 2, qPrintable(QString("frame rows: %1").arg(frameRows)));
    QVERIFY2(frameColumns >= 2, qPrintable(QString("frame columns: %1").arg(frameColumns)));

    program.kill();
    program.waitForFinished();
}

// With a display a message is a real box, and the file dialog follows it; in a batch run that would
// write only an SVG file too, which the program then hands to the toolkit.
void TestE2eProgram::missingFileThenCancelEndsWithStatus3_data() {
    QTest::addColumn<QStringList>("values");
    QTest::newRow("window") << QStringList{};
    QTest::newRow("batch SVG run") << QStringList{"110000", "360", "0", "0", "0", "0"};
}

void TestE2eProgram::missingFileThenCancelEndsWithStatus3() {
    QFETCH(QStringList, values);
    VirtualDisplay display;
    QVERIFY2(!display.name().isEmpty(), "Xvfb did not start");
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("never.svg"));
    QProcess program;
    program.setProcessEnvironment(display.environment());
    program.start(kProgram, QStringList{QStringLiteral("/nonexistent/missing.dat")} + values +
                                (values.isEmpty() ? QStringList{} : QStringList{output}));

    const QString error = display.waitForWindow(QStringLiteral("File Access Error"));
    QVERIFY2(!error.isEmpty(), "no \"File Access Error\" box");
    QVERIFY(display.pressKey(error, QStringLiteral("Return")));
    const QString dialog = display.waitForWindow(QStringLiteral("Select data file"));
    QVERIFY2(!dialog.isEmpty(), "no file dialog after the message");
    QVERIFY(display.pressKey(dialog, QStringLiteral("Escape")));

    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no signal, no core dump
    QCOMPARE(program.exitCode(), 3);
    QVERIFY(!QFile::exists(output));
}

void TestE2eProgram::headlessBatchWritesSvg() {
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.svg"));
    const Run run =
        runProgram({kExample, "110000", "360", "0", "0", "0", "0", output}, headlessEnvironment());
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 0);

    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    QMap<QString, int> elements;
    QStringList texts;
    QStringList polylines;
    QString frame;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement) continue;
        const QString name = svg.name().toString();
        ++elements[name];
        const QXmlStreamAttributes a = svg.attributes();
        if (name == QLatin1String("svg")) {
            QCOMPARE(a.value("width"), QLatin1String("500"));
            QCOMPARE(a.value("height"), QLatin1String("375"));
            QCOMPARE(a.value("viewBox"), QLatin1String("0 0 500 375"));
        } else if (name == QLatin1String("text")) {
            texts << svg.readElementText();
        } else if (name == QLatin1String("polyline")) {
            polylines << a.value("points").toString();
        } else if (name == QLatin1String("rect")) {
            frame = QStringLiteral("%1,%2 %3x%4")
                        .arg(a.value("x"), a.value("y"), a.value("width"), a.value("height"));
        }
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QCOMPARE(elements.value(QStringLiteral("svg")), 1);
    // Two sets drawn with straight lines: one polyline each, from the current position through
    // the seven points; both start at X 0, the left edge of the frame.
    QCOMPARE(polylines.size(), 2);
    for (const QString& points : polylines) {
        QCOMPARE(points.split(QLatin1Char(' ')).size(), 8);
        QVERIFY(points.startsWith(QLatin1String("50,")));
    }
    QCOMPARE(frame, QStringLiteral("50,25 400x300")); // page (50, 50)-(450, 350), y flipped
    for (const char* caption : {"Time (s)", "Voltage", "Run 7", "Current"})
        QVERIFY2(texts.contains(QLatin1String(caption)), caption);
    QVERIFY(texts.contains(QStringLiteral("0")) && texts.contains(QStringLiteral("6"))); // X tick labels
    QVERIFY(
        !QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".orbinax")).size());
}

void TestE2eProgram::headlessBatchWritesPdf() {
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out.pdf"));
    const Run run =
        runProgram({kExample, "110000", "360", "0", "0", "0", "0", output}, headlessEnvironment());
    QCOMPARE(run.exitCode, 0);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    QCOMPARE(int(QString::fromLatin1(pdf).count(page)), 1);
    QVERIFY(pdf.contains("/Count 1"));
}

void TestE2eProgram::headlessRejectedFileEndsWithItsMessage() {
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("never.svg"));
    const Run run =
        runProgram({QStringLiteral("/nonexistent/missing.dat"), "110000", "360", "0", "0", "0", "0", output},
                   headlessEnvironment());
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.standardError.contains("File Access Error: Can't open input data file"), run.standardError);
    QVERIFY(!QFile::exists(output));

    // Without a display an interactive run cannot show its window, and says so.
    const Run interactive = runProgram({kExample}, headlessEnvironment());
    QCOMPARE(interactive.exitCode, 3);
    QVERIFY(interactive.standardError.contains("No display is reachable"));
}

// An SVG batch run needs no platform plugin, with or without a display, in either form of the
// command line: one that does not exist changes nothing in the file.
void TestE2eProgram::batchSvgStartsNoToolkit() {
    QTemporaryDir folder;
    const QStringList positional = {kExample, "110000", "360", "0", "0", "0", "0"};
    const QString reference = folder.filePath(QStringLiteral("reference.svg"));
    QCOMPARE(runProgram(positional + QStringList{reference}, headlessEnvironment()).exitCode, 0);

    VirtualDisplay display;
    QVERIFY2(!display.name().isEmpty(), "Xvfb did not start");
    const struct {
        const char* name;
        QProcessEnvironment env;
        bool named;
    } runs[] = {{"headless", headlessEnvironment(), false},
                {"display", display.environment(), false},
                {"named", display.environment(), true}};
    for (const auto& run : runs) {
        QProcessEnvironment env = run.env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
        const QString output = folder.filePath(QString::fromLatin1(run.name) + QStringLiteral(".svg"));
        const QStringList args = run.named ? QStringList{kExample, QStringLiteral("-o"), output}
                                           : positional + QStringList{output};
        const Run result = runProgram(args, env);
        QVERIFY2(result.status == QProcess::NormalExit && result.exitCode == 0, run.name);
        QVERIFY2(result.standardError.isEmpty(), result.standardError.constData());
        QFile made(output), expected(reference);
        QVERIFY(made.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
        QVERIFY2(made.readAll() == expected.readAll(), run.name);
    }
}

// PDF and PNG are painted by the toolkit's program without a window; a bitmap is taken from a
// window painted offscreen (and such a run has always ended with status 3).
void TestE2eProgram::headlessPictureRuns_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("status");
    const QStringList positional = {kExample, "110000", "360", "0", "0", "0", "0"};
    QTest::newRow("PDF, positional") << positional << "out.pdf" << 0;
    QTest::newRow("PNG, named") << QStringList{kExample, QStringLiteral("-o")} << "out.png" << 0;
    QTest::newRow("bitmap file") << QStringList{kExample, "130000", "360", "0", "0", "0", "0"} << "out.bmp"
                                 << 3;
}

void TestE2eProgram::headlessPictureRuns() {
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(int, status);
    QTemporaryDir folder;
    const QString file = folder.filePath(output);
    const Run run = runProgram(args + QStringList{file}, headlessEnvironment());
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, status);
    QVERIFY(QFileInfo(file).size() > 0);
}

QTEST_GUILESS_MAIN(TestE2eProgram)
#include "test_e2e_program.moc"
