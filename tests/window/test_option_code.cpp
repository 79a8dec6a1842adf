// The option code: its six digits by the remainder arithmetic, and the options and output requests
// each digit selects at a plot start.
#include "plot/PlotState.h"
#include "plot/window/core/OptionCode.h"

#include <QTest>

#include <memory>

// Checks splitOptionCode on its own, then applyOptionCode, which turns the op_code of a PlotState
// into plot options and output requests. The splitter is held against plain decimal division for 0
// to 999999, then tried on overlong and negative codes from a data table. The option tests give a
// fresh state known values, set op_code, apply it and read the fields back. OptionDigits is
// declared a meta-type so that it can be a column of the data table.
Q_DECLARE_METATYPE(OptionDigits)

class TestOptionCode : public QObject {
    Q_OBJECT
  private slots:
    void everySixDigitCodeGivesItsDigits();
    void digits_data();
    void digits();
    void options();
    void interpolationKeptByHundredsThreeToNine();
};

// The arithmetic must give the plain decimal digits for the whole six-digit range.
void TestOptionCode::everySixDigitCodeGivesItsDigits() {
    for (int code = 0; code <= 999999; ++code) {
        const OptionDigits d = splitOptionCode(code);
        // The digits stand units first: 110371 gives 1, 7, 3, 0, 1, 1. Division drops the digits
        // below the wanted one and % 10 drops those above it.
        const OptionDigits expected{code % 10,        code / 10 % 10,    code / 100 % 10,
                                    code / 1000 % 10, code / 10000 % 10, code / 100000 % 10};
        if (!(d == expected)) QFAIL(qPrintable(QString("option code %1 splits wrongly").arg(code)));
    }
}

void TestOptionCode::digits_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<OptionDigits>("expected");
    QTest::newRow("zero") << 0 << OptionDigits{0, 0, 0, 0, 0, 0};
    QTest::newRow("batch metafile with markers") << 110371 << OptionDigits{1, 7, 3, 0, 1, 1};
    QTest::newRow("largest six-digit code") << 999999 << OptionDigits{9, 9, 9, 9, 9, 9};
    QTest::newRow("seventh digit ignored") << 1234567 << OptionDigits{7, 6, 5, 4, 3, 2};
    // In C++ a remainder takes the sign of its dividend, so the nonzero digits of a negative code
    // are negative themselves: -123 gives -3, -2, -1.
    QTest::newRow("minus one") << -1 << OptionDigits{-1, 0, 0, 0, 0, 0};
    QTest::newRow("minus 123") << -123 << OptionDigits{-3, -2, -1, 0, 0, 0};
    QTest::newRow("minus 110000") << -110000 << OptionDigits{0, 0, 0, 0, -1, -1};
}

void TestOptionCode::digits() {
    QFETCH(int, code);
    QFETCH(OptionDigits, expected);
    const OptionDigits d = splitOptionCode(code);
    QCOMPARE(d.plot_code, expected.plot_code);
    QCOMPARE(d.line_code, expected.line_code);
    QCOMPARE(d.interp_code, expected.interp_code);
    QCOMPARE(d.clipbrd_code, expected.clipbrd_code);
    QCOMPARE(d.file_code, expected.file_code);
    QCOMPARE(d.action_code, expected.action_code);
}

// What each code sets, starting from a state whose options differ from every value a code gives.
void TestOptionCode::options() {
    // The table fills the members by position, so their order must match it. The tens digit works
    // as bits, 1 for black, 2 for thin and 4 for solid: 70 sets all three, while 80 has none of
    // them and acts as 0. An odd thousands digit asks for a clipboard copy, and its bit of value 2
    // makes that a bitmap: 3 is a bitmap, 5 a metafile, 2 nothing.
    struct Row {
        const char* name;
        int code;
        int ylog, line_color, line_width, line_type, interpolation, markers_on, line_vis;
        unsigned copyMeta, saveMeta, copyBitmap, saveBitmap;
        int action_code;
    };
    // Expected values from the digit table of the option code.
    const Row rows[] = {
        {"0: plain plot", 0, 803, 601, 701, 502, 301, 0, 0, 0, 0, 0, 0, 0},
        {"1: polar counter-clockwise", 1, 810, 601, 701, 502, 301, 0, 0, 0, 0, 0, 0, 0},
        {"2: same as 0", 2, 803, 601, 701, 502, 301, 0, 0, 0, 0, 0, 0, 0},
        {"3: polar clockwise", 3, 811, 601, 701, 502, 301, 0, 0, 0, 0, 0, 0, 0},
        {"10: black", 10, 803, 603, 701, 502, 301, 0, 0, 0, 0, 0, 0, 0},
        {"20: thin", 20, 803, 601, 702, 502, 301, 0, 0, 0, 0, 0, 0, 0},
        {"40: solid", 40, 803, 601, 701, 501, 301, 0, 0, 0, 0, 0, 0, 0},
        {"70: black thin solid", 70, 803, 603, 702, 501, 301, 0, 0, 0, 0, 0, 0, 0},
        {"80: acts as 0", 80, 803, 601, 701, 502, 301, 0, 0, 0, 0, 0, 0, 0},
        {"90: acts as 10", 90, 803, 603, 701, 502, 301, 0, 0, 0, 0, 0, 0, 0},
        {"100: smoothed", 100, 803, 601, 701, 502, 302, 0, 0, 0, 0, 0, 0, 0},
        {"200: spline", 200, 803, 601, 701, 502, 303, 0, 0, 0, 0, 0, 0, 0},
        {"300: markers only", 300, 803, 601, 701, 502, 999, 304, 604, 0, 0, 0, 0, 0},
        {"1000: metafile to clipboard", 1000, 803, 601, 701, 502, 301, 0, 0, 1, 0, 0, 0, 0},
        {"3000: bitmap to clipboard", 3000, 803, 601, 701, 502, 301, 0, 0, 0, 0, 1, 0, 0},
        {"5000: odd digit, metafile", 5000, 803, 601, 701, 502, 301, 0, 0, 1, 0, 0, 0, 0},
        {"2000: even digit, nothing", 2000, 803, 601, 701, 502, 301, 0, 0, 0, 0, 0, 0, 0},
        {"10000: metafile file", 10000, 803, 601, 701, 502, 301, 0, 0, 0, 1, 0, 0, 0},
        {"30000: bitmap file", 30000, 803, 601, 701, 502, 301, 0, 0, 0, 0, 0, 1, 0},
        {"110000: batch metafile file", 110000, 803, 601, 701, 502, 301, 0, 0, 0, 1, 0, 0, 1},
        {"133000: batch bitmap both", 133000, 803, 601, 701, 502, 301, 0, 0, 0, 0, 1, 1, 1},
        {"200000: action 2 is interactive", 200000, 803, 601, 701, 502, 301, 0, 0, 0, 0, 0, 0, 2},
        {"1234567 as 234567", 1234567, 803, 601, 702, 501, 999, 0, 0, 0, 0, 0, 1, 2},
        // Negative digits are tested bit by bit in two's complement: -1 has every bit.
        {"-10: tens -1 sets every line bit", -10, 803, 603, 702, 501, 301, 0, 0, 0, 0, 0, 0, 0},
        {"-1000: thousands -1 is a bitmap", -1000, 803, 601, 701, 502, 301, 0, 0, 0, 0, 1, 0, 0},
        {"-1: units -1 is linear", -1, 803, 601, 701, 502, 301, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        auto state = std::make_unique<PlotState>();
        // The table expects no 0 in these four fields, so one that applyOptionCode fails to write
        // is caught.
        state->ylog = state->line_color = state->line_width = state->line_type = 0;
        state->interpolation = 999; // left alone unless the hundreds digit is 0 to 2
        state->markers_on = state->line_vis = 0;
        // 7 is neither of the expected values 0 and 1, so a request the code does not make has to
        // be cleared, not just left alone.
        state->Copy_Meta = state->Save_Meta = state->Copy_Bitmap = state->Save_Bitmap = 7;
        state->action_code = 7;
        state->op_code = row.code;
        applyOptionCode(*state);
        // All rows share one test function, so the name tells which one failed. The first failed
        // check returns, and the rows after it are not run.
        const QByteArray name = row.name;
        QVERIFY2(state->ylog == row.ylog, name);
        QVERIFY2(state->line_color == row.line_color, name);
        QVERIFY2(state->line_width == row.line_width, name);
        QVERIFY2(state->line_type == row.line_type, name);
        QVERIFY2(state->interpolation == row.interpolation, name);
        QVERIFY2(state->markers_on == row.markers_on, name);
        QVERIFY2(state->line_vis == row.line_vis, name);
        QVERIFY2(state->Copy_Meta == row.copyMeta, name);
        QVERIFY2(state->Save_Meta == row.saveMeta, name);
        QVERIFY2(state->Copy_Bitmap == row.copyBitmap, name);
        QVERIFY2(state->Save_Bitmap == row.saveBitmap, name);
        // The digit is stored as it is, not cut down to a flag: 200000 leaves 2 here.
        QVERIFY2(state->action_code == row.action_code, name);
    }
}

void TestOptionCode::interpolationKeptByHundredsThreeToNine() {
    for (int hundreds = 3; hundreds <= 9; ++hundreds) {
        auto state = std::make_unique<PlotState>();
        // The spline belongs to hundreds digit 2, so with digits 3 to 9 it can only be what was
        // there before. Falling back to the plain line would show.
        state->interpolation = IDM_INTERP_SPLINE;
        state->op_code = hundreds * 100;
        applyOptionCode(*state);
        QCOMPARE(state->interpolation, int(IDM_INTERP_SPLINE));
    }
}

QTEST_APPLESS_MAIN(TestOptionCode)
#include "test_option_code.moc"
