// The numbers of a data file: what counts as a number, how much of the line it takes, how it rounds.
#include "platform/text/NumberScanner.h"

#include <QTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using Floats = QList<float>;

// Holds scanFloat and scanInt to three results: the value, the number of characters taken, and for
// floats the flag for values out of range. The count matters as much as the value, because a
// caller finds the next number by adding it to its position. Tables of short texts cover the
// syntax and the limits; strtof is the reference for rounding.
class TestNumberScanner : public QObject {
    Q_OBJECT
  private slots:
    // A line is walked number by number, each read starting where the last one stopped, until a
    // read fails.
    void walksALine_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Floats>("numbers");
        // One flag for the whole line: true as soon as any of its numbers is out of range.
        QTest::addColumn<bool>("outOfRange");
        QTest::newRow("a word ends the list") << QByteArray("1 2 abc 3") << Floats{1, 2} << false;
        QTest::newRow("a comma ends the list") << QByteArray("1, 2") << Floats{1} << false;
        QTest::newRow("signs and exponents") << QByteArray("-1.5e3 2") << Floats{-1500, 2} << false;
        QTest::newRow("leading white space and plus") << QByteArray(" \t+.5\n") << Floats{0.5f} << false;
        QTest::newRow("point without fraction") << QByteArray("5. 6") << Floats{5, 6} << false;
        // A sign belongs to a number only at its start or right after the exponent letter, so
        // "1-2+3" splits into 1, -2 and 3 without any white space.
        QTest::newRow("a sign starts the next number") << QByteArray("1-2+3") << Floats{1, -2, 3} << false;
        QTest::newRow("a second point starts the next number")
            << QByteArray("1.2.3") << Floats{1.2f, 0.3f} << false;
        // The "e" has no digits and adds nothing to the value, but it is consumed. Left in place,
        // it would make the next read fail and the 5 would be lost.
        QTest::newRow("dangling exponent is taken with its number")
            << QByteArray("1e 5") << Floats{1, 5} << false;
        QTest::newRow("dangling signed exponent") << QByteArray("1.5e+ 3") << Floats{1.5f, 3} << false;
        QTest::newRow("exponent stops at a letter") << QByteArray("1e5x 2") << Floats{1e5f} << false;
        QTest::newRow("inf is no number") << QByteArray("inf 1") << Floats{} << false;
        QTest::newRow("nan is no number") << QByteArray("nan") << Floats{} << false;
        // strtof would read "0x10" as 16, and it accepts "inf" and "nan" too. Here the number ends
        // after the 0, and the read that starts at "x" fails.
        QTest::newRow("hex is read as its leading zero") << QByteArray("0x10 5") << Floats{0} << false;
        QTest::newRow("a lone sign or point") << QByteArray("- . +") << Floats{} << false;
        QTest::newRow("white space only") << QByteArray(" \t\n") << Floats{} << false;
        // The value is held at the largest float of its sign and flagged, and the walk goes on to
        // the next number.
        QTest::newRow("beyond the float range")
            << QByteArray("1e39 -4e38") << Floats{FLT_MAX, -FLT_MAX} << true;
        // The exponent has more digits than an int can hold, so it must not wrap round to a small
        // or negative one while being read.
        QTest::newRow("huge exponent") << QByteArray("1e99999999999999999999") << Floats{FLT_MAX} << true;
        // The range is judged on the finished value, not on the exponent: 0.0001e43 is 1e39 and
        // too large, while 0.001e41 is 1e38 and fits.
        QTest::newRow("beyond the range through the exponent")
            << QByteArray("0.0001e43 0.001e41") << Floats{FLT_MAX, 1e38f} << true;
        QTest::newRow("largest float still fits") << QByteArray("3.4028235e38") << Floats{FLT_MAX} << false;
        QTest::newRow("too small is zero, no error")
            << QByteArray("1e-50 -1e-99999999999") << Floats{0, 0} << false;
        // Zero digits stay zero whatever the exponent, so this is not out of range.
        QTest::newRow("zero with a huge exponent") << QByteArray("0e999999999") << Floats{0} << false;
        // The nearest float is the smallest subnormal, about 1.4e-45, to which the expected
        // literal rounds as well. It must not become zero.
        QTest::newRow("subnormal kept") << QByteArray("1.5e-45") << Floats{1.4e-45f} << false;
    }
    void walksALine() {
        QFETCH(QByteArray, line);
        QFETCH(Floats, numbers);
        QFETCH(bool, outOfRange);
        Floats read;
        bool anyOutOfRange = false;
        ScannedFloat number;
        // The count is relative to where the read began, so it is added to the position. At the
        // end of the line the scan meets the terminating zero of the byte array, finds no number
        // and ends the loop.
        for (int at = 0; scanFloat(line.constData() + at, number); at += number.consumed) {
            read << number.value;
            // Collected over the line, because the same result object serves each read and a later
            // number in range would hide an earlier one that was not.
            anyOutOfRange |= number.outOfRange;
        }
        QCOMPARE(read, numbers);
        QCOMPARE(anyOutOfRange, outOfRange);
    }

    // The consumed count includes the leading white space and a dangling exponent, as "%f%n" counts.
    void countsWhatItTakes_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("consumed");
        QTest::newRow("white space and number") << QByteArray("  12 ") << 4;
        QTest::newRow("dangling exponent") << QByteArray("1e") << 2;
        QTest::newRow("dangling exponent sign") << QByteArray("1.5e+") << 5;
        // The capital E counts like the small one, and the comma after the number is left for the
        // caller.
        QTest::newRow("full exponent") << QByteArray("-2.5E-3,") << 7;
    }
    void countsWhatItTakes() {
        QFETCH(QByteArray, text);
        QFETCH(int, consumed);
        ScannedFloat number;
        QVERIFY(scanFloat(text.constData(), number));
        QCOMPARE(number.consumed, consumed);
    }

    // Rounding is exactly strtof's: near halfway cases, long mantissas and random decimals.
    void roundsAsStrtof() {
        // 16777217 lies halfway between two floats and goes to the even one, 16777216; 16777219
        // goes up to 16777220. The three values near 1.0000000596 are just below, exactly at and
        // just above such a halfway point, so a digit far behind the float's precision decides.
        std::vector<std::string> cases = {
            "16777217",
            "16777219",
            "0.1",
            "3.4028234e38",
            "1.17549435e-38",
            "7.006492321624086e-46",
            "7.0064923216240862e-46",
            "1.00000005960464477539062499",
            "1.000000059604644775390625",
            "1.00000005960464477539062501",
            std::string(300, '9'),
            "0." + std::string(60, '0') + "123",
            "123456789012345678901234567890e-20",
            "2.7182818284590452353602874713527",
        };
        // The fixed seed brings up the same texts on each run with the same library, so a failure
        // can be repeated.
        std::mt19937 random(20240501);
        std::uniform_int_distribution<int> digit(0, 9), length(1, 25), exponent(-50, 45);
        for (int n = 0; n < 20000; ++n) {
            std::string text;
            const int digits = length(random);
            // A position of 0 gives a text such as ".5". A position equal to the digit count is
            // not reached by the loop and gives a text without a point.
            const int point = std::uniform_int_distribution<int>(0, digits)(random);
            for (int i = 0; i < digits; ++i) {
                if (i == point) text += '.';
                text += char('0' + digit(random));
            }
            // Every second text gets an exponent. From -50 to 45 the values run from below the
            // smallest subnormal to beyond the largest float.
            if (n % 2) text += 'e' + std::to_string(exponent(random));
            cases.push_back(text);
        }
        for (const std::string& text : cases) {
            const float expected = std::strtof(text.c_str(), nullptr);
            // strtof answers infinity here, where scanFloat holds the value at FLT_MAX, so the two
            // cannot agree. The walksALine table covers that case.
            if (std::isinf(expected)) continue;
            ScannedFloat number;
            QVERIFY2(scanFloat(text.c_str(), number), text.c_str());
            // Compares the bits, since QCOMPARE allows floats a small tolerance and would let an
            // error in the last bit pass.
            QVERIFY2(std::memcmp(&number.value, &expected, sizeof expected) == 0, text.c_str());
            QCOMPARE(number.consumed, int(text.size()));
        }
    }

    void readsIntegers_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("consumed");
        QTest::addColumn<int>("value");
        QTest::newRow("signed with blanks") << QByteArray("  -12,3") << 5 << -12;
        // The blank does not count when no digit follows: the result is 0, and the caller's
        // variable keeps the 99 it held.
        QTest::newRow("no digits") << QByteArray(" ,1") << 0 << 99;
        // All 14 digits are taken although the value stops at INT_MAX, so the next read does not
        // start in the middle of the number.
        QTest::newRow("held at the int range") << QByteArray("99999999999999") << 14 << INT_MAX;
        QTest::newRow("held at the negative range") << QByteArray("-99999999999999") << 15 << INT_MIN;
    }
    void readsIntegers() {
        QFETCH(QByteArray, text);
        QFETCH(int, consumed);
        QFETCH(int, value);
        // A value none of the texts contains, so an untouched variable can be told from one that
        // was set.
        int read = 99;
        QCOMPARE(scanInt(text.constData(), read), consumed);
        QCOMPARE(read, value);
    }
};

QTEST_APPLESS_MAIN(TestNumberScanner)
#include "test_number_scanner.moc"
