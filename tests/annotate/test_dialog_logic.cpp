// What the annotation editor and the Modify Plot Values dialog do to the plot state, without
// widgets: storing and clearing texts with their boxes, the "%g" texts and their scanning, and the
// rejection of values the renderer cannot draw; on a time axis the X limits as date-times.
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "plot/window/core/AnnotationTexts.h"
#include "plot/window/core/ModifyValues.h"

#include "ZoneOfTheMachine.h"

#include <QTest>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace {

// The starting plot of most value tests: round limits that pass the checks on a linear plot. With
// no table set, values are kept in single precision. Ten steps of 10 span X and five steps of 2
// span Y1, which the grid line counts in the rejection rows build on.
std::unique_ptr<PlotState> plotWithLimits() {
    auto s = std::make_unique<PlotState>();
    s->xmin = 0, s->xmax = 100, s->xgrid = 10;
    s->ymin = 0, s->ymax = 10, s->ygrid = 2;
    s->ymin1 = 0, s->ygrid1 = 50;
    return s;
}

// The texts the dialog shows when it opens.
std::array<std::string, kModifyFields> shownTexts(PlotState& s) {
    // Writes the texts into the state's own mod_msg. The strings returned are copies, so a test
    // can edit them as a user would without touching the state until applyModifyFields is called.
    formatModifyFields(s);
    std::array<std::string, kModifyFields> texts;
    for (int k = 0; k < kModifyFields; ++k)
        texts[k] = s.mod_msg[k];
    return texts;
}

// A time axis from 2026-03-28 00:00 UTC to 03:00 in `zone`: a table's limits in double precision,
// or, without `exact`, a classic file's in single precision.
std::unique_ptr<PlotState> timePlot(const std::string& zone, bool exact) {
    // The zone must be one that TimeZone::parse accepts, as its result is dereferenced at once.
    // The grid step of 1800 s differs from the 15 min calendar step of a three-hour range, so a
    // test can tell the stored step from the one shown.
    auto s = plotWithLimits();
    // The table is what makes the scale exact, so it has to be in place before keptScaleValue is
    // called below. Without it the limits are rounded to single precision, where neighbouring
    // values near 1.77e9 lie 128 apart: 1774656000 is a multiple of 128 and stays, while
    // 1774666800 becomes 1774666752.
    if (exact)
        s->table = makeTablePlot(
            std::move(readTable("time,level\n2026-03-28T00:00Z,1\n2026-03-28T03:00Z,2\n", {}).table));
    s->time_axis = true;
    s->time_zone = *TimeZone::parse(zone);
    s->xmin = s->keptScaleValue(1774656000), s->xmax = s->keptScaleValue(1774666800), s->xgrid = 1800;
    return s;
}

// Copies the stored texts, so that a test changes only the entries it is about and hands the
// others back as they were.
std::array<std::string, kAnnotations> annotationTexts(const PlotState& s) {
    std::array<std::string, kAnnotations> texts;
    for (int i = 0; i < kAnnotations; ++i)
        texts[i] = s.anno_msg[i];
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test of its own. A slot whose name ends in _data is no test:
// it fills the table of rows for the slot of the same name without the ending, which then runs
// once per row. The tests build their own PlotState and do not depend on their order.
class TestDialogLogic : public QObject {
    Q_OBJECT
  private slots:
    // Three boxes are set beforehand, but only two texts: the third entry goes from empty to
    // blanks, which must count as a text and leave its box alone.
    void okStoresTextsAndResetsEmptiedBoxes() {
        auto s = std::make_unique<PlotState>();
        std::strcpy(s->anno_msg[0], "first");
        std::strcpy(s->anno_msg[1], "second");
        s->ptlBoxStart[0] = {100, 100}, s->ptlBoxEnd[0] = {180, 120};
        s->ptlBoxStart[1] = {200, 200}, s->ptlBoxEnd[1] = {260, 230};
        s->ptlBoxStart[2] = {300, 300}, s->ptlBoxEnd[2] = {320, 310};

        auto texts = annotationTexts(*s);
        texts[0] = "first, longer now"; // edited: keeps its box, the text is fitted into it
        texts[1] = "";                  // emptied: deleted, box back to the default
        texts[2] = "   ";               // only blanks is not empty
        applyAnnotationTexts(*s, texts);

        QCOMPARE(s->anno_msg[0], "first, longer now");
        QVERIFY((s->ptlBoxStart[0] == POINTL{100, 100} && s->ptlBoxEnd[0] == POINTL{180, 120}));
        QCOMPARE(s->anno_msg[1], "");
        // The default box has its end on its start. {5, 23} is the default of the second
        // annotation, the same place clearAllAnnotations gives it.
        QVERIFY((s->ptlBoxStart[1] == POINTL{5, 23} && s->ptlBoxEnd[1] == POINTL{5, 23}));
        QCOMPARE(s->anno_msg[2], "   ");
        QVERIFY((s->ptlBoxEnd[2] == POINTL{320, 310}));
    }

    void aFullFieldKeeps149Characters() {
        auto s = std::make_unique<PlotState>();
        auto texts = annotationTexts(*s);
        // One byte over the field's limit, so exactly the last one has to go.
        texts[9] = std::string(kAnnotationFieldLimit + 1, 'x');
        // The length of 8 is given so that the string holds the zero byte and what follows it. The
        // stored text is a C string and therefore ends at that byte.
        texts[8] = std::string("cut\0here", 8);
        applyAnnotationTexts(*s, texts);
        QCOMPARE(std::strlen(s->anno_msg[9]), size_t(149));
        QCOMPARE(s->anno_msg[8], "cut");
    }

    // An edit of an annotation field: kept whole when it fits, else only as much of what it inserted
    // as fits, never part of a character. The limit is small here; the field's is 149 bytes.
    void editsStopAtTheLimit_data() {
        // The texts are byte arrays because the limit counts bytes: an accented letter takes two
        // of them in UTF-8.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("fits") << QByteArray("abcdefghi") << QByteArray("abcdefghij") << 10
                              << QByteArray("abcdefghij");
        QTest::newRow("one too many at the end")
            << QByteArray("abcdefghij") << QByteArray("abcdefghijk") << 10 << QByteArray("abcdefghij");
        // Six bytes are there and the limit is 10, so four of the six pasted ones fit: XYZW stays,
        // VU goes, and the text after the paste is untouched.
        QTest::newRow("pasted in the middle: its start")
            << QByteArray("abcdef") << QByteArray("abcXYZWVUdef") << 10 << QByteArray("abcXYZWdef");
        // XYZ replaces the 2. Nine bytes remain around the selection, which leaves room for X
        // alone; the replaced character does not come back.
        QTest::newRow("a selection replaced")
            << QByteArray("0123456789") << QByteArray("01XYZ3456789") << 10 << QByteArray("01X3456789");
        // Two bytes are free after the eight letters, enough for one of the two inserted
        // characters.
        QTest::newRow("a two-byte character that fits")
            << QByteArray("abcdefgh") << QByteArray("abcdefgh\xC3\xA9\xC3\xA9") << 10
            << QByteArray("abcdefgh\xC3\xA9");
        // One byte is free and the character needs two, so it is dropped whole rather than cut in
        // half.
        QTest::newRow("a two-byte character that does not fit")
            << QByteArray("abcdefgh") << QByteArray("abcdefgh\xC3\xA9") << 9 << QByteArray("abcdefgh");
        // Both characters begin with the byte C3. Compared byte by byte, the insertion would seem
        // to lie between C3 and A9, and keeping the one byte that fits would give C3 A8 A9, which
        // is broken text. The comparison has to respect character borders.
        QTest::newRow("inserted before a character of the same first byte")
            << QByteArray("\xC3\xA9") << QByteArray("\xC3\xA8\xC3\xA9") << 3 << QByteArray("\xC3\xA9");
        // Seven bytes are still over the limit of 5, but the edit only removes text, so it is
        // accepted as it is. Otherwise a long text read from a file could not be shortened step by
        // step.
        QTest::newRow("a longer text from the file may shrink")
            << QByteArray("abcdefgh") << QByteArray("abcdefg") << 5 << QByteArray("abcdefg");
        QTest::newRow("but not grow")
            << QByteArray("abcdefgh") << QByteArray("abcdefghi") << 5 << QByteArray("abcdefgh");
    }
    void editsStopAtTheLimit() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, limit);
        QFETCH(QByteArray, kept);
        QCOMPARE(
            QByteArray::fromStdString(fittedEdit(before.toStdString(), after.toStdString(), size_t(limit))),
            kept);
    }

    // Every slot first gets a text, a box and a character size unlike the defaults, so a slot that
    // the clearing skips shows up.
    void clearAllEmptiesEveryTextAndBox() {
        auto s = std::make_unique<PlotState>();
        for (int i = 0; i < kAnnotations; ++i) {
            std::snprintf(s->anno_msg[i], kTextField, "text %d", i);
            s->ptlBoxStart[i] = {100 + i, 100};
            s->ptlBoxEnd[i] = {150 + i, 120};
            s->charbox[i] = {1, 2};
        }
        clearAllAnnotations(*s);
        // The default height of each of the ten annotations, in order; all of them start at x = 5.
        const int defaultY[] = {5, 23, 42, 61, 80, 98, 117, 136, 155, 173};
        for (int i = 0; i < kAnnotations; ++i) {
            QCOMPARE(s->anno_msg[i], "");
            QVERIFY((s->ptlBoxStart[i] == POINTL{5, defaultY[i]} && s->ptlBoxEnd[i] == s->ptlBoxStart[i]));
            QVERIFY((s->charbox[i] == SIZEF{819200, 614400}));
        }
    }

    void valuesAreShownAsPercentG_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        // "%g" keeps six significant digits and drops trailing zeros. It changes to an exponent
        // once the number has more than six digits before the point, as 1234567 does, or is below
        // 0.0001, as 0.00001 is.
        QTest::newRow("six significant digits") << 0.123456789f << "0.123457";
        QTest::newRow("whole number") << 360.0f << "360";
        QTest::newRow("largest fixed") << 123456.0f << "123456";
        QTest::newRow("exponent above six digits") << 1234567.0f << "1.23457e+06";
        QTest::newRow("small exponent") << -0.00001f << "-1e-05";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("largest float") << std::numeric_limits<float>::max() << "3.40282e+38";
        QTest::newRow("smallest normal, negative") << -std::numeric_limits<float>::min() << "-1.17549e-38";
    }

    void valuesAreShownAsPercentG() {
        QFETCH(float, value);
        QFETCH(QString, text);
        auto s = std::make_unique<PlotState>();
        s->xmin = value;
        formatModifyFields(*s);
        // Entry 5 of mod_msg is X-Min, the value set above.
        QCOMPARE(QString(s->mod_msg[5]), text);
    }

    void formattingAgreesWithPrintf() {
        // The formatter must be "%g" itself, in the C conventions, for any float.
        std::mt19937 rng(7);
        // Random bit patterns rather than random values, so that tiny, huge and negative numbers
        // all turn up. The generator's fixed seed makes a failure repeatable.
        std::uniform_int_distribution<std::uint32_t> bits;
        auto s = std::make_unique<PlotState>();
        for (int n = 0; n < 20000; ++n) {
            const std::uint32_t b = bits(rng);
            float value;
            std::memcpy(&value, &b, sizeof value);
            // Patterns with all exponent bits set are infinities or NaNs, about one in 256; they
            // are no limits a plot could have.
            if (!std::isfinite(value)) continue;
            s->ymax = value;
            formatModifyFields(*s);
            char expected[32];
            std::snprintf(expected, sizeof expected, "%g", static_cast<double>(value));
            // Entry 9 is Y1 Max. The comparison is of the texts, character by character, not of
            // the numbers they stand for.
            QCOMPARE(s->mod_msg[9], expected);
        }
    }

    // Scanning takes the longest number at the start of the text and ignores the rest; it fails
    // only when no number starts there. In the rows marked false the value column is not used.
    void scanning_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<float>("value"); // expected when read
        QTest::newRow("plain") << "12.5" << true << 12.5f;
        QTest::newRow("leading blanks and tab") << "  \t7" << true << 7.0f;
        QTest::newRow("trailing text ignored") << "1e3x" << true << 1000.0f;
        QTest::newRow("second point ends it") << "1.5.3" << true << 1.5f;
        QTest::newRow("signs") << "-.5" << true << -0.5f;
        QTest::newRow("plus sign") << "+3" << true << 3.0f;
        // An exponent without digits is no part of the number, so the 2 before it is still read.
        QTest::newRow("exponent without digits") << "2e+" << true << 2.0f;
        QTest::newRow("point only after digits") << "4." << true << 4.0f;
        // The scan reads the 0 and stops at the x.
        QTest::newRow("no hexadecimal") << "0x10" << true << 0.0f;
        QTest::newRow("single precision") << "0.1" << true << 0.1f;
        // A number too large for single precision still counts as read. Turning it down is left to
        // applyModifyFields, which reports it as out of range.
        QTest::newRow("overflow is infinite") << "1e39" << true << std::numeric_limits<float>::infinity();
        QTest::newRow("underflow is zero") << "1e-50" << true << 0.0f;
        QTest::newRow("empty") << "" << false << 0.0f;
        QTest::newRow("letters") << "abc" << false << 0.0f;
        QTest::newRow("lone point") << "." << false << 0.0f;
        QTest::newRow("lone sign") << "-" << false << 0.0f;
        QTest::newRow("no infinity words") << "inf" << false << 0.0f;
    }

    void scanning() {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(float, value);
        // No row expects 42, so finding it afterwards shows that a failed scan left the result
        // alone.
        double result = 42.0;
        QCOMPARE(scanModifyValue(text.toStdString(), result), read);
        // The default scan is in single precision, so "0.1" gives the double nearest to 0.1f, not
        // to 0.1; the expected value is widened in the same way.
        QCOMPARE(result, read ? static_cast<double>(value) : 42.0);
    }

    void okWithoutEditsRoundsToSixDigits() {
        auto s = plotWithLimits();
        s->xmin = 0.123456789f;
        s->x_offset = 1.0f / 3.0f;
        // An empty result means that the values were accepted. Plain number fields are read back
        // from their texts even when nobody edited them: 0.123456789 is shown as 0.123457, and
        // that becomes the limit. UserLimits allows for this rounding when it decides whether the
        // user changed a value.
        QVERIFY(!applyModifyFields(*s, shownTexts(*s)));
        QCOMPARE(s->xmin, 0.123457f);
        QCOMPARE(s->x_offset, 0.333333f);
        QCOMPARE(s->xmax, 100.0f);
    }

    void okReadsFourteenCharactersAndKeepsUnconvertible() {
        auto s = plotWithLimits();
        auto texts = shownTexts(*s);
        texts[0] = "12345678901234567"; // X offset: only "12345678901234" is read
        texts[1] = "abc";               // Y1 offset: unchanged
        texts[3] = "";                  // Y1 modulus: unchanged
        texts[13] = "  -2.5 volts";     // Y2 offset
        // These two are set after the texts were taken. Fields 1 and 3 hold nothing that can be
        // read, so OK must leave both values standing.
        s->y_offset = 7.0f;
        s->y_plot_modulus = 360.0f;
        QVERIFY(!applyModifyFields(*s, texts));
        QCOMPARE(s->x_offset, 12345678901234.0f);
        // The field keeps the fourteen characters that were read, not the "%g" form of the value,
        // which would be 1.23457e+13.
        QCOMPARE(s->mod_msg[0], "12345678901234");
        QCOMPARE(s->y_offset, 7.0f);
        QCOMPARE(s->y_plot_modulus, 360.0f);
        QCOMPARE(s->y_offset1, -2.5f);
    }

    // X-Grid of a time axis shows the calendar step the lines are drawn at, which follows the
    // limits; whatever the field holds, OK leaves the grid value alone.
    void timeAxisGridShowsTheCalendarStep_data() {
        // The calendar step divides the range into about ten parts: three hours in steps of 15 min
        // make 12, two days in steps of 6 h make 8, two weeks in days make 14.
        QTest::addColumn<double>("range");
        QTest::addColumn<QString>("shown");
        QTest::newRow("three hours") << 3 * 3600.0 << "15 min";
        QTest::newRow("two days") << 2 * 86400.0 << "6 h";
        QTest::newRow("two weeks") << 14 * 86400.0 << "1 d";
        QTest::newRow("six seconds") << 6.0 << "500 ms";
        QTest::newRow("ten years") << 3652.5 * 86400 << "1 y";
    }
    void timeAxisGridShowsTheCalendarStep() {
        QFETCH(double, range);
        QFETCH(QString, shown);
        auto s = timePlot("utc", true);
        // Only the limit moves; the stored grid step stays at 1800, so the step shown can only
        // come from the range.
        s->xmax = s->xmin + range;
        QVERIFY(isCalendarStepField(*s, 7));
        QCOMPARE(QString::fromStdString(modifyFieldText(*s, 7)), shown);
        // shownTexts gives the plain number texts. On a time axis the dialog shows date-times for
        // both X limits, so these replace fields 5 and 6 before OK is simulated.
        auto texts = shownTexts(*s);
        for (int k : {5, 6})
            texts[k] = modifyFieldText(*s, k);
        // The step as shown, a number that would be a valid grid step on another axis, and a word:
        // all three must be accepted and ignored.
        for (const std::string& typed : {modifyFieldText(*s, 7), std::string("60"), std::string("soon")}) {
            texts[7] = typed;
            QVERIFY(!applyModifyFields(*s, texts));
            QCOMPARE(s->xgrid, 1800.0);
        }
        // The same state without the time axis shows its stored grid value again, as an ordinary
        // number field.
        s->time_axis = false;
        QVERIFY(!isCalendarStepField(*s, 7));
        QCOMPARE(modifyFieldText(*s, 7), std::string("1800"));
    }

    // The X limits of a time axis open as date-times on the zone's clock; the other fields keep
    // "%g", and so does X on any other axis.
    void timeAxisLimitsAreShownAsDateTimes() {
        // Set up before any plot is made, because the plot in zone "local" below is expected on
        // Berlin's clock.
        const ZoneOfTheMachine berlin("Europe/Berlin");
        auto utc = timePlot("utc", true);
        utc->xmin += 0.25;
        // Called for its effect only: it refreshes the number texts in mod_msg after the limit has
        // changed. The returned copies are not needed.
        shownTexts(*utc);
        // The fraction appears only when there is one, without trailing zeros; the whole second in
        // the next check has none.
        QCOMPARE(modifyFieldText(*utc, 5), std::string("2026-03-28 00:00:00.25Z"));
        QCOMPARE(modifyFieldText(*utc, 6), std::string("2026-03-28 03:00:00Z"));
        QCOMPARE(modifyFieldText(*utc, 7), std::string("15 min"));
        // 03:00 UTC less five and a half hours is 21:30 on the day before.
        QCOMPARE(modifyFieldText(*timePlot("-05:30", true), 6), std::string("2026-03-27 21:30:00-05:30"));
        // 2026-03-29 01:30 UTC in Berlin: summer time has begun.
        auto berlinSpring = timePlot("local", true);
        berlinSpring->xmax = 1774747800;
        QCOMPARE(modifyFieldText(*berlinSpring, 6), std::string("2026-03-29 03:30:00+02:00"));
        utc->time_axis = false;
        shownTexts(*utc);
        // A table's limits are shown in more than six digits. In six, this value would read
        // 1.77466e+09 and lose hours.
        QCOMPARE(modifyFieldText(*utc, 5), std::string("1774656000.25"));
    }

    void timeAxisLimitsAreReadAsDateTimes_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // stored; NaN: refused
        // NaN marks the rows to be refused, since no accepted text stores it.
        const double refused = std::nan("");
        // 2026-03-28 02:00 UTC is 1774663200.
        QTest::newRow("UTC") << "utc" << true << 6 << "2026-03-28 02:00:00Z" << 1774663200.0;
        // An offset in the text wins over the zone of the axis: 03:00 at +01:00 is 02:00 UTC.
        QTest::newRow("an offset of its own")
            << "utc" << true << 6 << "2026-03-28T03:00+01:00" << 1774663200.0;
        QTest::newRow("no offset: the zone's clock")
            << "+01:00" << true << 6 << "2026-03-28 03:00" << 1774663200.0;
        QTest::newRow("blanks around, milliseconds")
            << "utc" << true << 6 << "  2026-03-28 02:00:00.125Z " << 1774663200.125;
        // Midnight at +01:00 is 23:00 UTC of the day before, 3600 s less than 1774656000.
        QTest::newRow("a date alone: midnight on the zone's clock")
            << "+01:00" << true << 5 << "2026-03-28" << 1774652400.0;
        QTest::newRow("seconds still taken") << "utc" << true << 6 << "1774663200" << 1774663200.0;
        // Berlin's clock jumps from 02:00 to 03:00 on 2026-03-29: 03:30 is 01:30 UTC.
        QTest::newRow("summer time in Berlin") << "local" << true << 6 << "2026-03-29 03:30" << 1774747800.0;
        // 1774663260 is no multiple of 128, so single precision stores the nearest one,
        // 1774663296, which is 36 s later.
        QTest::newRow("a classic file keeps single precision")
            << "utc" << false << 6 << "2026-03-28 02:01:00Z" << double(static_cast<float>(1774663260.0));
        QTest::newRow("no such day") << "utc" << true << 5 << "2026-03-32 00:00" << refused;
        QTest::newRow("a date with words after it") << "utc" << true << 6 << "2026-03-28 soon" << refused;
        QTest::newRow("neither a date nor a number") << "utc" << true << 6 << "noon" << refused;
    }
    void timeAxisLimitsAreReadAsDateTimes() {
        QFETCH(QString, zone);
        QFETCH(bool, exact);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(double, value);
        const ZoneOfTheMachine berlin("Europe/Berlin");
        auto s = timePlot(zone.toStdString(), exact);
        auto texts = shownTexts(*s);
        // Both limits are given as the dialog shows them, then one is replaced by the row's text.
        // The other stands for a field the user left alone.
        for (int k : {5, 6})
            texts[k] = modifyFieldText(*s, k);
        texts[field] = text.toStdString();
        const ModifyValueSet before = modifyValues(*s);
        const auto problem = applyModifyFields(*s, texts);
        // NaN equals nothing, itself included, so the mark is looked for with isnan.
        if (std::isnan(value)) {
            QVERIFY(problem);
            QCOMPARE(problem->field, field);
            QCOMPARE(problem->message, std::string(field == 5 ? "X-Min" : "X-Max") +
                                           " must be a date-time such as 2026-03-28 01:00:00, or seconds");
            // A refused text must leave all the values as they were, not just the one it was typed
            // for.
            QVERIFY(modifyValues(*s) == before);
            return;
        }
        QVERIFY2(!problem, problem ? problem->message.c_str() : "");
        QCOMPARE(field == 5 ? s->xmin : s->xmax, value);
        // The other limit, left as shown, keeps its value exactly.
        QCOMPARE(field == 5 ? s->xmax : s->xmin, field == 5 ? before[6] : before[5]);
    }

    // A limit between two milliseconds is shown rounded, and OK without an edit leaves it alone.
    void anUneditedDateTimeKeepsItsValue() {
        auto s = timePlot("utc", true);
        // 0.4 ms past the second, less than half a millisecond, so the text shows the whole
        // second. Reading that text back would move the limit, which is why an unedited date-time
        // is not read at all.
        s->xmin = 1774656000.0004;
        auto texts = shownTexts(*s);
        texts[5] = modifyFieldText(*s, 5);
        texts[6] = modifyFieldText(*s, 6);
        QCOMPARE(texts[5], std::string("2026-03-28 00:00:00Z"));
        QVERIFY(!applyModifyFields(*s, texts));
        QCOMPARE(s->xmin, 1774656000.0004);
        QCOMPARE(s->xmax, 1774666800.0);
    }

    // The field edited and the field reported are separate columns because a check on a pair of
    // limits names the upper one, whichever was changed.
    void unusableValuesAreRejected_data() {
        QTest::addColumn<int>("xlog");
        QTest::addColumn<int>("ylog");
        QTest::addColumn<int>("rt_axis");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problemField"); // -1: accepted
        QTest::addColumn<QString>("message");
        // Limits before the edit: X 0..100 step 10, Y1 0..10 step 2, Y2 from 0 step 50.
        const int lin = IDM_X_LINEAR, ylin = IDM_Y_LINEAR, polar = IDM_POLAR_CCW;
        QTest::newRow("zero X step") << lin << ylin << 0 << 7 << "0" << 7 << "X-Grid must be greater than 0";
        QTest::newRow("negative Y1 step")
            << lin << ylin << 0 << 10 << "-2" << 10 << "Y1 Grid must be greater than 0";
        QTest::newRow("equal X limits")
            << lin << ylin << 0 << 6 << "0" << 6 << "X-Max must be greater than X-Min";
        // The minimum is raised to 20, above the maximum of 10, and the maximum is the one
        // reported.
        QTest::newRow("swapped Y1 limits")
            << lin << ylin << 0 << 8 << "20" << 9 << "Y1 Max must be greater than Y1 Min";
        // 100 / 0.16025 is just over 624, so 624 steps and the line at the start make 625 lines.
        // In the next row 100 / 0.16 is 625 steps, one line too many.
        QTest::newRow("625 lines fit") << lin << ylin << 0 << 7 << "0.16025" << -1 << "";
        QTest::newRow("626 lines do not")
            << lin << ylin << 0 << 7 << "0.16" << 7 << "X-Grid is too small: more than 625 grid lines";
        QTest::newRow("zero X minimum on a log axis")
            << int(IDM_X_LOG) << ylin << 0 << 5 << "0" << 5 << "X-Min must be greater than 0 on a log axis";
        QTest::newRow("negative Y1 maximum on a log axis")
            << lin << int(IDM_Y_LOG) << 0 << 9 << "-1" << 9 << "Y1 Max must be greater than 0 on a log axis";
        // Decibel values may be zero or negative, so the log axis rule does not hold here.
        QTest::newRow("zero minimum on a decibel axis") << int(IDM_X_DB) << ylin << 0 << 5 << "0" << -1 << "";
        // Beyond the range of single precision the number is read as minus infinity, and an
        // infinite offset is refused.
        QTest::newRow("number out of range")
            << lin << ylin << 0 << 0 << "-1e39" << 0 << "X offset is out of range";
        QTest::newRow("zero Y2 step with a Y2 axis")
            << lin << ylin << 1 << 12 << "0" << 12 << "Y2 Grid must be greater than 0";
        // Without a right axis its grid step is not checked, so the value refused in the row above
        // is accepted.
        QTest::newRow("zero Y2 step without one") << lin << ylin << 0 << 12 << "0" << -1 << "";
        QTest::newRow("polar ignores the X axis") << lin << polar << 0 << 7 << "0" << -1 << "";
        QTest::newRow("polar needs a radius range")
            << lin << polar << 0 << 9 << "0" << 9 << "Y1 Max must be greater than Y1 Min";
        // A radius range of 10 in steps of 0.001 would take 10000 circles.
        QTest::newRow("polar circles beyond the point list")
            << lin << polar << 0 << 10 << "0.001" << 10 << "Y1 Grid is too small: more than 625 circles";
        QTest::newRow("polar circle of zero")
            << lin << polar << 0 << 4 << "0" << 4 << "Polar Plot Circle must not be 0";
    }

    void unusableValuesAreRejected() {
        QFETCH(int, xlog);
        QFETCH(int, ylog);
        QFETCH(int, rt_axis);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(int, problemField);
        QFETCH(QString, message);
        auto s = plotWithLimits();
        s->xlog = xlog, s->ylog = ylog, s->rt_axis = rt_axis;
        // The starting limits must suit the axis kind. With Y1 Min left at 0 on a log axis, the
        // row that edits Y1 Max could be refused for the minimum instead.
        if (xlog == IDM_X_LOG) s->xmin = 1;
        if (ylog == IDM_Y_LOG) s->ymin = 1;
        if (xlog == IDM_X_DB) s->xmin = -10;
        const ModifyValueSet before = modifyValues(*s);

        auto texts = shownTexts(*s);
        texts[field] = text.toStdString();
        const auto problem = applyModifyFields(*s, texts);
        if (problemField < 0) {
            // The message is read only when there is a problem, as an accepted edit returns none
            // to read it from.
            QVERIFY2(!problem, problem ? problem->message.c_str() : "");
            return;
        }
        QVERIFY(problem);
        QCOMPARE(problem->field, problemField);
        QCOMPARE(QString::fromStdString(problem->message), message);
        QVERIFY(modifyValues(*s) == before); // nothing is stored until every value can be drawn
    }
};

// No application object is created, as these tests need neither widgets nor an event loop. The moc
// file is included below because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_APPLESS_MAIN(TestDialogLogic)
#include "test_dialog_logic.moc"
