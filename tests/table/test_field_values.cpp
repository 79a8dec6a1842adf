// What a field holds: numbers as C reads them in the "C" locale, missing values, ISO 8601 times.
#include "plot/table/FieldValues.h"

#include <QTest>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

// Checks three readers of field text: readDecimal and readDateTime return whether the whole field
// was accepted and pass the value out through a reference, while isMissingField only answers yes
// or no. Tables of rows cover the accepted and refused spellings, and a random run compares
// readDecimal with strtod. One slot changes the locale of the whole process and sets it back to
// "C", which the strtod comparison needs to read a point.
class TestFieldValues : public QObject {
    Q_OBJECT
  private slots:
    void readsDecimals_data() {
        // Fields are streamed as QByteArray because a bare string literal would be stored as a
        // QString and not match the column.
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<bool>("decimalComma");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        // Expected values are the double nearest the decimal text, as strtod gives it.
        QTest::newRow("integer") << QByteArray("42") << false << true << 42.0;
        QTest::newRow("plus sign") << QByteArray("+1.5") << false << true << 1.5;
        QTest::newRow("minus and exponent") << QByteArray("-2.5E-3") << false << true << -2.5e-3;
        QTest::newRow("point first") << QByteArray(".5") << false << true << 0.5;
        QTest::newRow("point last") << QByteArray("5.") << false << true << 5.0;
        QTest::newRow("Unix time in milliseconds")
            << QByteArray("1700000000.001") << false << true << 1700000000.001;
        // Too small and too large are treated differently: 1e-400 is accepted as zero, but 1e400
        // is refused. strtod may report a range error for both, so that report alone cannot
        // decide.
        QTest::newRow("below the double range is zero") << QByteArray("1e-400") << false << true << 0.0;
        // This is the smallest positive double, so a result flushed to zero would fail.
        QTest::newRow("subnormal") << QByteArray("4.9e-324") << false << true << 4.9e-324;
        // The flag replaces the point by the comma; it does not allow both.
        QTest::newRow("decimal comma") << QByteArray("0,1") << true << true << 0.1;
        QTest::newRow("a point is no decimal comma") << QByteArray("0.1") << true << false << 0.0;
        QTest::newRow("a comma is no point") << QByteArray("0,1") << false << false << 0.0;
        QTest::newRow("beyond the double range") << QByteArray("1e400") << false << false << 0.0;
        // strtod would take the infinities and hexadecimal numbers, and would read 1 from "1e" and
        // 12 from "12abc". A field counts as a number only if it is a plain decimal to its last
        // character.
        QTest::newRow("inf") << QByteArray("inf") << false << false << 0.0;
        QTest::newRow("infinity with sign") << QByteArray("-infinity") << false << false << 0.0;
        QTest::newRow("hexadecimal") << QByteArray("0x10") << false << false << 0.0;
        QTest::newRow("dangling exponent") << QByteArray("1e") << false << false << 0.0;
        QTest::newRow("two signs") << QByteArray("+-1") << false << false << 0.0;
        QTest::newRow("lone point") << QByteArray(".") << false << false << 0.0;
        QTest::newRow("trailing text") << QByteArray("12abc") << false << false << 0.0;
        QTest::newRow("inner space") << QByteArray("1 2") << false << false << 0.0;
    }
    void readsDecimals() {
        QFETCH(QByteArray, field);
        QFETCH(bool, decimalComma);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        // Starting from -1 makes the rows that expect 0 fail if nothing is stored.
        double read = -1;
        QCOMPARE(readDecimal(field.toStdString(), decimalComma, read), isNumber);
        // QCOMPARE allows a tiny relative difference between doubles, so exact rounding is left to
        // roundsAsStrtod.
        if (isNumber) QCOMPARE(read, value);
    }

    // Short decimals take a quicker way than the full conversion; both must give the double strtod
    // gives, digit counts and exponents at the edges of the quick way included.
    void roundsAsStrtod() {
        // The fixed seed gives the same texts on every run, so a failure can be repeated.
        std::mt19937_64 random(7);
        for (int i = 0; i < 200000; ++i) {
            // From 1 to 21 digits: this passes both the 16 digits of 2^53, up to which whole
            // numbers are exact in a double, and the 20 digits of the largest 64-bit integer.
            const int digits = 1 + static_cast<int>(random() % 21);
            // The point may stand before the first digit or after the last. With 3 digits, 0 gives
            // ".ddd" and 3 gives "ddd.".
            const int point = static_cast<int>(random() % (digits + 1));
            std::string text = random() % 2 ? "-" : "";
            // One turn more than there are digits, as one position is taken by the point.
            for (int d = 0; d <= digits; ++d)
                text += d == point ? '.' : static_cast<char>('0' + random() % 10);
            double value = 0;
            QVERIFY2(readDecimal(text, false, value), text.c_str());
            // Compared with == because a difference in the last bit must count.
            QVERIFY2(value == std::strtod(text.c_str(), nullptr), text.c_str());
        }
    }

    // The user's locale has a decimal comma; the file's numbers are still read with a point.
    void ignoresTheLocale() {
        // setlocale returns null if the system lacks this locale. The checks then run in the
        // locale already set, and there is nothing to restore.
        const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
        double value = 0;
        // Under a decimal comma strtod would stop at the point and give 2.
        QVERIFY(readDecimal("2.5", false, value));
        QCOMPARE(value, 2.5);
        QVERIFY(readDecimal("1e-400", false, value));
        if (german) std::setlocale(LC_ALL, "C");
    }

    void knowsMissingValues_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<bool>("missing");
        // Each text names its own row; the empty one gets a name in words.
        for (const char* text : {"", "NA", "na", "N/A", "n/a", "NaN", "nan", "NAN", "null", "NULL", "-"})
            QTest::newRow(text[0] ? text : "empty") << QByteArray(text) << true;
        // Near misses: a beginning of a known word, similar words, a doubled dash, and zero, which
        // is a value.
        for (const char* text : {"n", "none", "--", "0", "nil"})
            QTest::newRow(text) << QByteArray(text) << false;
    }
    void knowsMissingValues() {
        QFETCH(QByteArray, field);
        QFETCH(bool, missing);
        QCOMPARE(isMissingField(field.toStdString()), missing);
    }

    void readsDateTimes_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<bool>("isTime");
        QTest::addColumn<double>("seconds");
        // Seconds from Python's calendar.timegm of the same UTC time.
        QTest::newRow("date") << QByteArray("2026-12-16") << true << 1797379200.0;
        QTest::newRow("date-time, no zone is UTC")
            << QByteArray("2026-12-16T20:41:07") << true << 1797453667.0;
        QTest::newRow("fraction") << QByteArray("2026-12-16T20:41:07.125") << true << 1797453667.125;
        QTest::newRow("space and Z") << QByteArray("2026-12-16 20:41:07Z") << true << 1797453667.0;
        // The offset is subtracted to reach UTC: 21:41:07 at +01:00 and 15:41:07 at -0500 are both
        // 20:41:07.
        QTest::newRow("offset east") << QByteArray("2026-12-16T21:41:07+01:00") << true << 1797453667.0;
        QTest::newRow("offset west, no colon")
            << QByteArray("2026-12-16T15:41:07-0500") << true << 1797453667.0;
        QTest::newRow("minutes only") << QByteArray("2026-12-16T20:41") << true << 1797453660.0;
        // Times before 1970 are negative: one hour before the epoch is -3600.
        QTest::newRow("before the epoch") << QByteArray("1969-12-31T23:00:00") << true << -3600.0;
        QTest::newRow("leap day") << QByteArray("2024-02-29") << true << 1709164800.0;
        // Days are checked against the month and year, since 2026 is no leap year.
        QTest::newRow("no leap day") << QByteArray("2026-02-29") << false << 0.0;
        QTest::newRow("month 13") << QByteArray("2026-13-01") << false << 0.0;
        QTest::newRow("hour 25") << QByteArray("2026-12-16T25:00") << false << 0.0;
        // A second point after the fraction is left over, so the field is refused as a whole.
        QTest::newRow("trailing text") << QByteArray("2026-12-16T20:41:07.1.2") << false << 0.0;
        QTest::newRow("not a date") << QByteArray("2026-1-16") << false << 0.0;
    }
    void readsDateTimes() {
        QFETCH(QByteArray, field);
        QFETCH(bool, isTime);
        QFETCH(double, seconds);
        double read = 0;
        QCOMPARE(readDateTime(field.toStdString(), read), isTime);
        // The tolerance at 1.8e9 is about 0.002 seconds, so losing the fraction .125 would still
        // fail.
        if (isTime) QCOMPARE(read, seconds);
    }
};

QTEST_APPLESS_MAIN(TestFieldValues)
#include "test_field_values.moc"
