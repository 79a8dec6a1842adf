// Saving the picture: SVG or, by the name, PDF; written whole or not at all.
#include "platform/qt/PdfWriter.h"
#include "platform/qt/PictureFile.h"
#include "sample_pictures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace playback_test;

namespace {

// Saves sample recordings to files in a temporary folder, or to PDF bytes in memory, and checks
// the outcome from outside: leading bytes, page count, image size and what else lies in the
// folder. Most tests go through savePicture, which picks the format by the file name and reports
// through a bool and an error string; the PDF tests call the writer directly. Small helpers read a
// file back and take a PDF apart with text searches instead of a PDF library, so they depend on
// how the writer lays out its objects.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // The lookahead keeps the page tree's "/Type /Pages" out of the count; without it a document
    // of one page would give 2.
    return int(QString::fromLatin1(pdf).count(page));
}

// The page's drawing operations: the first stream of the document, inflated.
QByteArray firstContentStream(const QByteArray& pdf) {
    // The 7 used below is the length of "stream" and its newline, so the cut begins at the first
    // compressed byte. The end is searched from the start found here, and a missing marker gives
    // an empty array, which the caller reports as a failure.
    const qsizetype start = pdf.indexOf("stream\n");
    const qsizetype end = pdf.indexOf("endstream", start);
    if (start < 0 || end < 0) return {};
    const QByteArray deflated = pdf.mid(start + 7, end - start - 7);
    QByteArray sized(4, '\0');
    // qUncompress expects the unpacked size in four bytes, highest first, ahead of the zlib data,
    // and a PDF stream has no such prefix. The bytes 00 10 00 00 make 1,048,576.
    sized[1] = 0x10; // room for 1 MB, far more than a page of drawing operations
    return qUncompress(sized + deflated);
}

} // namespace

class TestMetafileFiles : public QObject {
    Q_OBJECT
  private slots:
    void pdfIsOnePageOfThePicture() {
        QTemporaryDir dir;
        const QString path = dir.filePath("plot.pdf");
        std::string error;
        QVERIFY2(writePdf(samplePlot(), path.toStdString(), error), error.c_str());
        const QByteArray pdf = readAll(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pageCount(pdf), 1);
        // The page is the recording's page in points.
        QVERIFY(QString::fromLatin1(pdf).contains(
            QRegularExpression(R"(/MediaBox \[0 0 500(\.0*)? 375(\.0*)?\])")));
    }

    // A viewer that shows no paper behind the page, or dark paper, still shows the picture on white.
    void pdfPageIsWhite() {
        std::string error;
        const QByteArray page = firstContentStream(recordingToPdf(samplePlot(), error));
        QVERIFY2(!page.isEmpty(), error.c_str());
        // A white fill of the whole page, before the first stroked line.
        static const QRegularExpression whitePage(
            QStringLiteral(R"(1 1 1 scn\s+(/\w+ gs\s+)?0 0 500 375 re\s+f\s)"));
        // The pattern reads as a fill colour of 1 1 1, perhaps a graphics state, then a rectangle
        // of the whole 500 x 375 page and its fill.
        const QRegularExpressionMatch fill = whitePage.match(QString::fromLatin1(page));
        QVERIFY2(fill.hasMatch(), page.left(300).constData());
        const qsizetype firstStroke = page.indexOf("\nS\n");
        // A search without a hit gives -1, so this also proves that the page strokes something to
        // compare with.
        QVERIFY(firstStroke > 0);
        QVERIFY(fill.capturedStart() < firstStroke);
    }

    void formatFollowsTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("pdf") << "plot.pdf" << QByteArray("%PDF-");
        QTest::newRow("PDF in capitals") << "PLOT.PDF" << QByteArray("%PDF-");
        QTest::newRow("svg") << "plot.svg" << QByteArray("<?xml");
        QTest::newRow("the platform's own extension") << "plot.met" << QByteArray("<?xml");
        QTest::newRow("no extension") << "plot" << QByteArray("<?xml");
        // The last extension decides, so ".pdf" in the middle of the name must not select PDF.
        QTest::newRow("pdf only inside the name") << "plot.pdf.svg" << QByteArray("<?xml");
    }
    void formatFollowsTheName() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        std::string error;
        QVERIFY2(savePicture(samplePlot(), path.toStdString(), QSize(), error), error.c_str());
        QVERIFY(readAll(path).startsWith(start));
        // Nothing but the file itself is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    }

    void pelFilesTakeTheAskedSize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("pels");
        QTest::addColumn<QSize>("expected");
        // An invalid QSize stands for no wish, and the picture then takes one pel per page unit.
        QTest::newRow("png, no size: the page") << "plot.png" << QSize() << QSize(500, 375);
        QTest::newRow("png at 1000 x 750") << "plot.png" << QSize(1000, 750) << QSize(1000, 750);
        QTest::newRow("bitmap at 123 x 45") << "plot.bmp" << QSize(123, 45) << QSize(123, 45);
    }
    void pelFilesTakeTheAskedSize() {
        QFETCH(QString, name);
        QFETCH(QSize, pels);
        QFETCH(QSize, expected);
        QTemporaryDir dir;
        std::string error;
        QVERIFY2(savePicture(samplePlot(), dir.filePath(name).toStdString(), pels, error), error.c_str());
        const QImage picture(dir.filePath(name));
        QCOMPARE(picture.size(), expected);
        // The page stretched over it: the curves (page x 50 to 450) reach across most of it.
        int right = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != qRgb(255, 255, 255)) right = std::max(right, x);
        // At 123 pels wide the curves end near 450 * 123 / 500 = 110, past the limit of 98; a page
        // drawn unscaled into a 1000 pel image would stop near 450, short of 800.
        QVERIFY2(right > picture.width() * 8 / 10, qPrintable(QString::number(right)));
    }

    void savingReplacesAnExistingFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("plot.svg");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old content is a megabyte of x, so that writing over it without cutting the file
        // would leave x after the closing tag and fail the endsWith check.
        old.write(QByteArray(1 << 20, 'x'));
        old.close();
        std::string error;
        QVERIFY(savePicture(samplePlot(), path.toStdString(), QSize(), error));
        const QByteArray svg = readAll(path);
        QVERIFY(svg.startsWith("<?xml") && svg.endsWith("</svg>\n"));
    }

    void failureIsReportedAndWritesNothing_data() {
        QTest::addColumn<QString>("name");
        // The folder "missing" is never created in the fresh temporary folder, so the file can't
        // be opened there.
        QTest::newRow("svg") << "missing/plot.svg";
        QTest::newRow("pdf") << "missing/plot.pdf";
    }
    void failureIsReportedAndWritesNothing() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        std::string error;
        QVERIFY(!savePicture(samplePlot(), dir.filePath(name).toStdString(), QSize(), error));
        QVERIFY(!error.empty());
        // Hidden entries and folders count too, so neither a leftover temporary file nor a newly
        // made "missing" folder goes unnoticed.
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Files to look at by eye beside the pictures of the playback test.
    void writeFilesToLookAt() {
        const QString folder = QStringLiteral(ORBINAX_BINARY_DIR "/look");
        QVERIFY(QDir().mkpath(folder));
        std::string error;
        for (const char* name : {"plot.svg", "plot.pdf"})
            QVERIFY2(savePicture(samplePlot(), (folder + "/" + name).toStdString(), QSize(), error),
                     error.c_str());
        QVERIFY(savePicture(markerSheet(), (folder + "/markers.svg").toStdString(), QSize(), error));
        QVERIFY(savePicture(lineSheet(), (folder + "/lines.pdf").toStdString(), QSize(), error));
    }
};

QTEST_MAIN(TestMetafileFiles)
#include "test_metafile_files.moc"
