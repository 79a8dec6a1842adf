// Which runs are carried out without the toolkit: batch runs whose only output is an SVG file.
// Everything else (a window, the clipboard, a bitmap, a file named for another format) goes to a
// program on Qt.
#include "app/launch/BatchSvgRun.h"
#include "app/startup/ProgramCommandLine.h"
#include "plot/PlotState.h"

#include <QTest>

#include <cstdio>
#include <memory>

namespace {

// Only the option code and the output name vary, so a row's verdict can depend on nothing else. An
// empty output is still passed as an eighth argument, not left out.
bool batchSvg(const char* opCode, const char* output) {
    const std::vector<std::string> args = {"plot.dat", opCode, "360", "0", "0", "0", "0", output};
    return isBatchSvgRun(*stateBeforeReading(readProgramCommandLine(args, stdout, stderr)));
}

// Takes the whole argument list, so it also covers the named options and an empty command line,
// which batchSvg cannot express. The parsed line is kept in a local because both the state and the
// final decision need it.
RunPlace placeOf(const std::vector<std::string>& args) {
    const ProgramCommandLine commandLine = readProgramCommandLine(args, stdout, stderr);
    return placeOfRun(commandLine, *stateBeforeReading(commandLine));
}

} // namespace

class TestBatchSvgRun : public QObject {
    Q_OBJECT
  private slots:
    void chosenByOptionCodeAndName_data();
    void chosenByOptionCodeAndName();
    void otherRunsAreLeftUntouched();
};

// The code is read by decimal digits from the right: the sixth asks for a batch run, the fifth for
// a picture file (1 metafile, 3 bitmap), the fourth for the clipboard. So 110000 is a batch run
// that writes a metafile.
void TestBatchSvgRun::chosenByOptionCodeAndName_data() {
    QTest::addColumn<QString>("opCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("expected");
    QTest::newRow("metafile digit, .svg") << "110000"
                                          << "out.svg" << true;
    // An extension that names no other picture format does not turn the run away.
    QTest::newRow("metafile digit, any other name") << "110000"
                                                    << "picture.dat" << true;
    QTest::newRow("metafile digit, no name: nothing to write") << "110000"
                                                               << "" << true;
    QTest::newRow("batch with no output at all") << "100000"
                                                 << "" << true;
    // The lower three digits, here 376, have no say, nor does the case of the extension.
    QTest::newRow("line and interpolation digits") << "110376"
                                                   << "OUT.SVG" << true;
    // 1110000 counts as 110000, because its seventh digit is dropped.
    QTest::newRow("digits above the sixth are ignored") << "1110000"
                                                        << "out.svg" << true;
    QTest::newRow("named for PDF") << "110000"
                                   << "out.pdf" << false;
    QTest::newRow("named for PDF, upper case") << "110000"
                                               << "OUT.PDF" << false;
    QTest::newRow("named for PNG") << "110000"
                                   << "out.png" << false;
    QTest::newRow("named for the bitmap") << "110000"
                                          << "out.Bmp" << false;
    // 10000 has the metafile digit but a zero in the sixth place.
    QTest::newRow("not a batch run") << "10000"
                                     << "out.svg" << false;
    QTest::newRow("negative code") << "-110000"
                                   << "out.svg" << false;
    QTest::newRow("metafile to the clipboard") << "101000"
                                               << "" << false;
    QTest::newRow("bitmap to the clipboard") << "103000"
                                             << "" << false;
    // One clipboard digit is enough to refuse the run, even beside an acceptable SVG file.
    QTest::newRow("SVG file and clipboard") << "111000"
                                            << "out.svg" << false;
    // The digit outranks the name: 3 in the fifth place means a bitmap, though the name ends in
    // .svg.
    QTest::newRow("bitmap file") << "130000"
                                 << "out.svg" << false;
}

void TestBatchSvgRun::chosenByOptionCodeAndName() {
    QFETCH(QString, opCode);
    QFETCH(QString, output);
    QFETCH(bool, expected);
    QCOMPARE(batchSvg(qPrintable(opCode), qPrintable(output)), expected);
}

// Each of these is left alone before anything is read: the data file does not exist.
void TestBatchSvgRun::otherRunsAreLeftUntouched() {
    QCOMPARE(placeOf({}), RunPlace::Toolkit);
    QCOMPARE(placeOf({"/nonexistent/plot.dat"}), RunPlace::Toolkit);
    // Only Here is ruled out, so the test does not fix which of the other places takes a PDF.
    QVERIFY(placeOf({"/nonexistent/plot.dat", "110000", "360", "0", "0", "0", "0", "x.pdf"}) !=
            RunPlace::Here);
    QCOMPARE(placeOf({"/nonexistent/plot.dat", "--x-axis", "log"}), RunPlace::Toolkit);
    // The same command line with .png or .svg lands in different places, so the extension alone
    // decides here.
    QCOMPARE(placeOf({"/nonexistent/plot.dat", "-o", "x.png"}), RunPlace::PictureProgram);
    QCOMPARE(placeOf({"/nonexistent/plot.dat", "-o", "x.svg"}), RunPlace::Here);
}

QTEST_APPLESS_MAIN(TestBatchSvgRun)
#include "test_batch_svg_run.moc"
