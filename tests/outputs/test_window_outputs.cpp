// The plot window's picture outputs in an interactive run: the bitmap capture of a paint, to the
// clipboard and to a file, and Save Metafile As, with their dialogs and failures.
#include "platform/files/PlottedDataFile.h"
#include "platform/win/WinServices.h"
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/window/QPainterSurface.h"
#include "plot/window/WindowOutputs.h"
#include "plot/window/core/ClientWndProc.h"
#include "plot/window/core/SaveData.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class QuietHost final : public WindowHost {
  public:
    void invalidate() override {}
    void postQuit() override {}
    void showAbout(const char*) override {}
    void showHelp() override {}
    void selectAnotherFile() override {}
    void CopyMetafile(const Recording&) override {}
    void saveMetafileAs(ClientWndProc&) override {}
    void saveModifiedData(bool) override {}
    void runAnnotateDialog() override {}
    void runModifyDialog() override {}
};

// A plot of two sets in a client of 491 x 375 pels, recorded.
struct Window {
    // The order of these members matters: proc is built from the state, the host and the scaling
    // sink, so it has to be declared after them. They are then constructed before it and destroyed
    // after it.
    std::unique_ptr<PlotState> state = std::make_unique<PlotState>();
    QuietHost host;
    RecordingSink scaling;
    ClientWndProc proc{*state, host, Recording{}, scaling};

    // Leaves the window ready to be painted: the data goes in first, autoscale works on that data,
    // the size is set, and only then is the picture recorded. A recording made earlier would lack
    // the scaling or the client size.
    Window() {
        state->nsets = 2;
        for (int s = 0; s < 2; ++s) {
            state->dat[s].npoints = 4;
            for (int i = 0; i < 4; ++i) {
                state->dat[s].x[i] = float(i);
                // Set 0 gets y = 2, 4, 6, 8 and set 1 gets y = 3, 6, 9, 12, both over x = 0 to 3,
                // so the two curves differ at every point.
                state->dat[s].y[i] = float((i + 1) * (s + 2));
            }
        }
        std::strcpy(state->label[2], "Run");
        RecordingSink messages;
        autoscale(*state, messages);
        proc.onSize(RECTL{0, 0, 491, 375});
        proc.rerecord();
    }

    // What the window's own paint shows.
    QImage painted() {
        // QImage does not initialise its pels, so comparing a picture with this one relies on
        // paintPicture covering the whole client area.
        QImage image(int(proc.cx), int(proc.cy), QImage::Format_RGB32);
        QPainter painter(&image);
        QPainterSurface surface(painter, image.height(), SurfaceTarget::Screen);
        proc.paintPicture(surface);
        return image;
    }
};

// Answers file dialogs and message boxes in place of a user and keeps a record of them. The
// handlers are installed process-wide and capture this object's address, so it must stay where it
// was built, and one instance at a time can be in charge. A test may change the answer between two
// saves.
struct Dialogs {
    std::vector<FILEDLG> shown;
    std::vector<std::string> messages;
    std::string answer;     // empty: Cancel
    std::size_t filter = 0; // the filter in use when the answer is chosen

    Dialogs() {
        setFileDialogHandler([this](FILEDLG& d) {
            // The copy is taken before the answer is filled in, so shown holds the dialog as the
            // program opened it, with the proposed name still in szFullFile.
            shown.push_back(d);
            d.lReturn = answer.empty() ? DID_CANCEL : DID_OK;
            // On Cancel the proposed name is left in place, so the caller has to go by lReturn and
            // not by the name.
            if (!answer.empty()) d.szFullFile = answer;
            d.filterChosen = filter;
        });
        setMessageBoxHandler([this](std::string_view text, std::string_view title, unsigned long) {
            // Title and text are joined as "title: text", the form that the tests compare against.
            messages.push_back(std::string(title) + ": " + std::string(text));
        });
    }
    // Takes the handlers away again, since they would otherwise point to a destroyed object when
    // the next test opens a dialog.
    ~Dialogs() {
        setFileDialogHandler({});
        setMessageBoxHandler({});
    }
};

} // namespace

// Each test builds its own Window and Dialogs, then drives one of two entry points:
// carryOutPaintOutputs, fed by the requests that takePaintOutputs collects from the state's flags,
// or the free function saveMetafileAs. A failed QVERIFY or QCOMPARE returns from the slot at once,
// so cleanup is left to destructors where possible.
class TestWindowOutputs : public QObject {
    Q_OBJECT
  private slots:
    void bitmapCopyIsThePaintedPicture() {
        Window window;
        Dialogs dialogs;
        window.state->Copy_Bitmap = 1;
        QVERIFY(!carryOutPaintOutputs(window.proc, window.proc.takePaintOutputs(),
                                      1)); // no second drawing after a clipboard copy alone
        QCOMPARE(window.state->Copy_Bitmap, 0u);
        const QMimeData* held = QGuiApplication::clipboard()->mimeData();
        QVERIFY(held && held->hasImage());
        // QImage equality takes the pel format into account, so the copy is brought to the format
        // that painted() uses.
        const QImage copied = qvariant_cast<QImage>(held->imageData()).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(copied.size(), QSize(491, 375));
        QCOMPARE(copied, window.painted());
        QVERIFY(dialogs.shown.empty() && dialogs.messages.empty());
    }

    void saveBitmapAs_data() {
        QTest::addColumn<QString>("output_name");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("typed"); // the name the user gives
        QTest::addColumn<int>("filter");    // the filter in use then
        QTest::newRow("proposes *.bmp") << ""
                                        << "*.bmp" << false << "plot.bmp" << 0;
        QTest::newRow("proposes the output name") << "given.bmp"
                                                  << "given.bmp" << false << "plot.bmp" << 0;
        QTest::newRow("cancelled") << ""
                                   << "*.bmp" << true << "plot.bmp" << 0;
        QTest::newRow("a bare name gets .bmp") << ""
                                               << "*.bmp" << false << "plot" << 0;
        // Filter 2 names no extension of its own, so the bitmap default applies, as it does under
        // filter 0.
        QTest::newRow("a bare name under All files gets .bmp") << ""
                                                               << "*.bmp" << false << "plot" << 2;
    }
    void saveBitmapAs() {
        QFETCH(QString, output_name);
        QFETCH(QString, proposed);
        QFETCH(bool, cancel);
        QFETCH(QString, typed);
        QFETCH(int, filter);
        Window window;
        window.state->output_name = output_name.toStdString();
        window.state->Copy_Bitmap = 1;
        window.state->Save_Bitmap = 1;
        QTemporaryDir dir;
        // The file expected in every row, whatever was typed: "plot" has to arrive here as
        // "plot.bmp".
        const QString path = dir.filePath("plot.bmp");
        Dialogs dialogs;
        // An empty answer is what makes Dialogs press Cancel, so the typed name is not used in
        // that row.
        if (!cancel) dialogs.answer = dir.filePath(typed).toStdString();
        dialogs.filter = size_t(filter);

        // The result is true in the cancelled row as well: asking for a file is enough to call for
        // another drawing, whether or not one is written.
        QVERIFY(carryOutPaintOutputs(window.proc, window.proc.takePaintOutputs(),
                                     1)); // the window is drawn once more
        QCOMPARE(window.state->Copy_Bitmap, 0u);
        QCOMPARE(window.state->Save_Bitmap, 0u);
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(dialogs.shown[0].pszTitle, std::string("Select Bitmap O/P File"));
        QCOMPARE(QString::fromStdString(dialogs.shown[0].szFullFile), proposed);
        QCOMPARE(dialogs.shown[0].fl, 0xA01ul);
        QCOMPARE(dialogs.shown[0].filters,
                 (std::vector<std::string>{"Bitmap (*.bmp)", "PNG picture (*.png)", "All files (*)"}));
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasImage()); // the copy came first
        QCOMPARE(QFile::exists(path), !cancel);
        if (cancel) return;
        // Bitmap rows are padded to a multiple of four bytes, so at one byte a pel the 491 pels
        // take 492. The rows come to 492 * 375 = 184500 bytes and the file to 185294.
        QCOMPARE(QFileInfo(path).size(), 794 + 492 * 375);
        QCOMPARE(QImageReader(path).read().size(), QSize(491, 375));
        // Rules out a second file, such as a bare "plot" or a leftover from writing.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"plot.bmp"});
        QVERIFY(dialogs.messages.empty());
    }

    void bitmapNamedUnderThePngFilterIsAPng() {
        Window window;
        window.state->Save_Bitmap = 1;
        QTemporaryDir dir;
        Dialogs dialogs;
        dialogs.answer = dir.filePath("plot").toStdString();
        // An index into the filter list, counted from 0, so 1 is the PNG entry. It decides both
        // the extension added to the bare name and the format written.
        dialogs.filter = 1;
        QVERIFY(carryOutPaintOutputs(window.proc, window.proc.takePaintOutputs(), 1));
        QImageReader png(dir.filePath("plot.png"));
        QCOMPARE(png.format(), QByteArray("png"));
        QCOMPARE(png.read().size(), QSize(491, 375));
    }

    void bitmapThatCannotBeWrittenIsReported() {
        Window window;
        window.state->Save_Bitmap = 1;
        QTemporaryDir dir;
        // A directory in the file's place makes the write fail whatever the user's rights are,
        // which a read-only file would not do for root.
        QVERIFY(QDir(dir.path()).mkdir("plot.bmp"));
        Dialogs dialogs;
        dialogs.answer = dir.filePath("plot.bmp").toStdString();
        QVERIFY(carryOutPaintOutputs(window.proc, window.proc.takePaintOutputs(), 1));
        QCOMPARE(dialogs.messages.size(), size_t(1));
        QVERIFY2(dialogs.messages[0].starts_with(std::string(kSaveErrorTitle) + ": ") &&
                     dialogs.messages[0].find("Is a directory") != std::string::npos,
                 dialogs.messages[0].c_str());
        QVERIFY(QFileInfo(dir.filePath("plot.bmp")).isDir());
    }

    void saveMetafileAs_data() {
        QTest::addColumn<QString>("name");     // empty: Cancel
        QTest::addColumn<int>("filter");       // the filter in use when the name is chosen
        QTest::addColumn<QString>("written");  // the file's name
        QTest::addColumn<QByteArray>("start"); // of the written file
        QTest::newRow("svg") << "plot.svg" << 0 << "plot.svg" << QByteArray("<?xml");
        // The typed name is kept as it is; only the content falls back to SVG.
        QTest::newRow("any other extension is svg") << "plot.met" << 0 << "plot.met" << QByteArray("<?xml");
        QTest::newRow("pdf by name") << "plot.pdf" << 0 << "plot.pdf" << QByteArray("%PDF");
        QTest::newRow("a bare name gets .svg") << "plot" << 0 << "plot.svg" << QByteArray("<?xml");
        QTest::newRow("a bare name under the PDF filter gets .pdf")
            << "plot" << 1 << "plot.pdf" << QByteArray("%PDF");
        QTest::newRow("a bare name under All files gets .svg")
            << "plot" << 2 << "plot.svg" << QByteArray("<?xml");
        // Here the name wins over the filter: ".svg" under the PDF filter still gives SVG content.
        QTest::newRow("an extension is kept under another filter")
            << "plot.svg" << 1 << "plot.svg" << QByteArray("<?xml");
        // The extension is matched without regard to case, and the file keeps the capitals. In the
        // literal the escape ends after 89 because P is not a hexadecimal digit.
        QTest::newRow("png by name") << "plot.PNG" << 0 << "plot.PNG" << QByteArray("\x89PNG");
        QTest::newRow("bitmap by name") << "plot.bmp" << 0 << "plot.bmp" << QByteArray("BM");
        QTest::newRow("cancelled") << "" << 0 << "" << QByteArray();
    }
    // Inside this class the slot hides the free function of the same name, so calls to the latter
    // need the leading "::".
    void saveMetafileAs() {
        QFETCH(QString, name);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        Window window;
        QTemporaryDir dir;
        const QString path = dir.filePath(written);
        // An older file is put under the final name, "plot.svg" for a typed "plot", so the save
        // has to replace it. The block closes it, and so flushes it, before the save starts.
        if (!name.isEmpty()) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        Dialogs dialogs;
        if (!name.isEmpty()) dialogs.answer = dir.filePath(name).toStdString();
        dialogs.filter = size_t(filter);
        // Building the Window has already made a recording, so the test compares with this count
        // and not with zero.
        const long recordings = window.proc.recording_count;

        ::saveMetafileAs(window.proc);
        QCOMPARE(dialogs.shown.size(), size_t(1));
        QCOMPARE(dialogs.shown[0].pszTitle, std::string("Select Meta O/P File"));
        QCOMPARE(dialogs.shown[0].szFullFile, std::string("*.svg"));
        QCOMPARE(dialogs.shown[0].filters,
                 (std::vector<std::string>{"SVG picture (*.svg)", "PDF document (*.pdf)", "All files (*)"}));
        QCOMPARE(dialogs.shown[0].fl, 0xA01ul);
        QVERIFY(dialogs.messages.empty());
        // A save is followed by a new recording; a cancelled dialog changes nothing.
        QCOMPARE(window.proc.recording_count, recordings + (name.isEmpty() ? 0 : 1));
        if (name.isEmpty()) return;
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith(start));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written}); // nothing else
    }

    // Interactively too, a picture never replaces the data file it shows: a box says why.
    void dataFileBeingPlottedIsRefused() {
        QTemporaryDir dir;
        const QString data = dir.filePath("self.dat");
        {
            QFile file(data);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("0 1\n***\n###\n");
        }
        // The link gives the data file a second name with a picture's extension, so comparing
        // names alone would not detect it. The metafile save goes through the link and the bitmap
        // save uses the data file's own name.
        QVERIFY(QFile::link(data, dir.filePath("alias.svg")));
        setPlottedDataFile(data.toStdString());
        Window window;
        Dialogs dialogs;
        dialogs.answer = dir.filePath("alias.svg").toStdString();
        ::saveMetafileAs(window.proc);
        dialogs.answer = data.toStdString();
        window.state->Save_Bitmap = 1;
        QVERIFY(carryOutPaintOutputs(window.proc, window.proc.takePaintOutputs(), 1));
        // The setting outlives the Window, so it is cleared before the checks below, which leave
        // the function when they fail.
        setPlottedDataFile({});

        QCOMPARE(dialogs.messages.size(), size_t(2));
        for (const std::string& message : dialogs.messages)
            QVERIFY2(message.starts_with(std::string(kSaveErrorTitle) + ": ") &&
                         message.find("data file being plotted") != std::string::npos,
                     message.c_str());
        QFile file(data);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The content is compared as well as the messages, because a refusal that came after the
        // file was opened for writing could already have emptied it.
        QCOMPARE(file.readAll(), QByteArray("0 1\n***\n###\n"));
    }

    // A FIFO that no program reads would hold the window until one came: refused at once instead.
    void fifoNobodyReadsIsRefusedAtOnce() {
        QTemporaryDir dir;
        // The name already has an extension, so none is added and the message quotes this very
        // path.
        const std::string fifo = dir.filePath("pipe.svg").toStdString();
        QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
        Window window;
        Dialogs dialogs;
        dialogs.answer = fifo;
        ::alarm(30); // a save that waits for a reader ends the test here
        ::saveMetafileAs(window.proc);
        ::alarm(0);
        QCOMPARE(dialogs.messages.size(), size_t(1));
        QCOMPARE(dialogs.messages[0],
                 std::string(kSaveErrorTitle) + ": No program is reading \"" + fifo + "\"");
    }

    void metafileThatCannotBeWrittenIsReported() {
        Window window;
        window.state->output_name = "proposed.svg";
        QTemporaryDir dir;
        Dialogs dialogs;
        // The folder "missing" is never created, so the file cannot be opened.
        dialogs.answer = dir.filePath("missing/plot.svg").toStdString();
        const long recordings = window.proc.recording_count;
        ::saveMetafileAs(window.proc);
        QCOMPARE(dialogs.shown[0].szFullFile, std::string("proposed.svg"));
        QCOMPARE(dialogs.messages.size(), size_t(1));
        QVERIFY2(dialogs.messages[0].find("No such file or directory") != std::string::npos,
                 dialogs.messages[0].c_str());
        // A failed save is followed by a new recording just as a successful one is; only Cancel
        // leaves the count alone.
        QCOMPARE(window.proc.recording_count, recordings + 1);
    }
};

// Supplies the application object that the clipboard needs and runs the private slots, those with
// a _data partner once per row. The .moc file is included after it because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_MAIN(TestWindowOutputs)
#include "test_window_outputs.moc"
