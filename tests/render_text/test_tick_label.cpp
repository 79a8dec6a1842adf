// Tick label texts: the label formats, the modulus form, the decibel suffix and the label buffer.
#include "plot/render/tick_label.h"

#include <QTest>

#include <cfloat>
#include <cstring>
#include <memory>

// Feeds axisLabel, formatLabel and storeLabstr with rows of input and compares the returned or
// stored text exactly. Each slot whose name has a twin ending in _data runs once per row of that
// twin, and QFETCH picks up the columns by name. The storing slots use a RendererStatics of their
// own, so no text is carried from one row to the next.
class TestTickLabel : public QObject {
    Q_OBJECT
  private slots:
    void axisLabels_data() {
        QTest::addColumn<int>("labl_cnvt");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("modulus");
        QTest::addColumn<bool>("decibel");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("expected");

        // A streamed value must have the type of its column, so the format ids are held as int for
        // the column labl_cnvt.
        const int autoFmt = IDM_LABEL_AUTO, sci = IDM_LABEL_SCI, fixed = IDM_LABEL_FIXED,
                  none = IDM_LABEL_NONE;
        QTest::newRow("fixed format") << fixed << 0.5f << 0.f << false << 1 << "0.50";
        QTest::newRow("scientific format") << sci << 1500.f << 0.f << false << 1 << "1.50e+03";
        // The automatic format keeps four significant digits and drops trailing zeros: 123456
        // becomes 1.235e+05.
        QTest::newRow("automatic, small") << autoFmt << 0.0001f << 0.f << false << 1 << "0.0001";
        QTest::newRow("automatic, large") << autoFmt << 123456.f << 0.f << false << 1 << "1.235e+05";
        // A single-precision value is printed as the double it is, not as the decimal typed.
        QTest::newRow("fixed, float value") << fixed << 0.125f << 0.f << false << 1 << "0.12";
        QTest::newRow("no labels") << none << 5.f << 0.f << false << 1 << "";
        // The text is the number of whole turns, then the rest: 540 / 360 gives 1 turn and 180
        // left over.
        QTest::newRow("modulus 0") << autoFmt << 0.f << 360.f << false << 0 << "0m +0";
        QTest::newRow("modulus 180") << autoFmt << 180.f << 360.f << false << 1 << "0m +180";
        QTest::newRow("modulus 360") << autoFmt << 360.f << 360.f << false << 1 << "1m +0";
        QTest::newRow("modulus 540") << autoFmt << 540.f << 360.f << false << 1 << "1m +180";
        QTest::newRow("modulus 720") << autoFmt << 720.f << 360.f << false << 1 << "2m +0";
        // Turns round down, not towards zero, so the rest is not negative here: -30 = -1 * 360 +
        // 330.
        QTest::newRow("modulus, negative value") << autoFmt << -30.f << 360.f << false << 1 << "-1m +330";
        // The turn count has two significant digits: 44280 / 360 = 123 prints as 1.2e+02.
        QTest::newRow("modulus, many turns") << autoFmt << 44280.f << 360.f << false << 1 << "1.2e+02m +0";
        QTest::newRow("modulus replaces the fixed format")
            << fixed << 540.f << 360.f << false << 1 << "1m +180";
        QTest::newRow("modulus replaces no labels") << none << 540.f << 360.f << false << 1 << "1m +180";
        // The size of the modulus decides, not its sign: 0.5 and -0.9 leave the plain format, -1
        // gives 30 / -1 = -30 turns.
        QTest::newRow("modulus below 1 does not apply") << autoFmt << 540.f << 0.5f << false << 1 << "540";
        QTest::newRow("modulus -0.9 does not apply") << autoFmt << 540.f << -0.9f << false << 1 << "540";
        QTest::newRow("modulus -1 applies") << autoFmt << 30.f << -1.f << false << 1 << "-30m +0";
        QTest::newRow("modulus not finite")
            << autoFmt << 540.f << std::numeric_limits<float>::infinity() << false << 1 << "540";
        QTest::newRow("decibel, first line") << autoFmt << -3.5f << 0.f << true << 0 << "-3.5";
        QTest::newRow("decibel, later line") << autoFmt << 4.f << 0.f << true << 1 << "4dB";
        QTest::newRow("decibel after the modulus text")
            << autoFmt << 400.f << 360.f << true << 2 << "1m +40dB";
        // The suffix goes after whatever the format gave, an empty text included.
        QTest::newRow("decibel with no labels") << none << 4.f << 0.f << true << 1 << "dB";
    }

    void axisLabels() {
        QFETCH(int, labl_cnvt);
        QFETCH(float, value);
        QFETCH(float, modulus);
        QFETCH(bool, decibel);
        QFETCH(int, k);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(axisLabel(labl_cnvt, value, modulus, decibel, k)), expected);
    }

    void longestLabelsFitTheBufferWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("minLength");
        // Sign, 39 digits, point with two decimals and dB make 1 + 39 + 3 + 2 = 45 characters.
        QTest::newRow("fixed format of the largest float, decibel")
            << QString::fromStdString(axisLabel(IDM_LABEL_FIXED, -FLT_MAX, 0, true, 1)) << 45;
        // The float nearest 1e12 is 999999995904, so the text has 12 digits and three more
        // characters for the decimals.
        QTest::newRow("fixed format of 1e12")
            << QString::fromStdString(formatLabel(IDM_LABEL_FIXED, 1e12f)) << 15;
        QTest::newRow("modulus form with two exponents")
            << QString::fromStdString(axisLabel(IDM_LABEL_AUTO, -1e30f, 3e20f, true, 1)) << 20;
    }

    void longestLabelsFitTheBufferWhole() {
        QFETCH(QString, text);
        QFETCH(int, minLength);
        // The lower bound proves that the row really gives a long text; the upper one is strict.
        // The comparison after storing then shows that nothing was cut.
        QVERIFY2(text.size() >= minLength && text.size() < kLongestTickLabel, qPrintable(text));
        auto statics = std::make_unique<RendererStatics>();
        storeLabstr(*statics, text.toStdString());
        QCOMPARE(QString(statics->labstr), text);
    }

    void storingCutsATextLongerThanTheBuffer() {
        auto statics = std::make_unique<RendererStatics>();
        const std::string longText(200, '7');
        storeLabstr(*statics, longText);
        // With 200 characters offered, the text must fill the array up to its last byte, which
        // holds the terminator.
        QCOMPARE(std::strlen(statics->labstr), sizeof statics->labstr - 1);
        // A short text after a long one must end at its own terminator, with none of the old
        // sevens showing.
        storeLabstr(*statics, "12");
        QCOMPARE(QString(statics->labstr), QString("12"));
    }
};

// The main function made here creates no application object. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_APPLESS_MAIN(TestTickLabel)
#include "test_tick_label.moc"
