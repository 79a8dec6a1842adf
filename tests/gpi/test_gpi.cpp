// The drawing layer: what a presentation space records and what its queries answer.
#include "platform/gpi/Gpi.h"
#include "platform/gpi/PlotFont.h"
#include "platform/text/TextEncoding.h"

#include <QTest>

// Draws into presentation spaces made by GpiCreatePS and checks what they hold afterwards: the
// recorded operations, the current position and the text measurements the queries return.
// Attribute and move calls change the space's state, which the next drawing call takes into its
// operation, so the order of calls in a test decides the expected values. The tests of text
// decoding and cutting need no space and take their cases from the _data methods.
class TestGpi : public QObject {
    Q_OBJECT
  private slots:
    void drawingCallsCarryTheirAttributesAndPosition() {
        auto ps = GpiCreatePS({500, 375});
        GpiSetColor(ps.get(), CLR_RED);
        GpiSetLineType(ps.get(), LINETYPE_DOT);
        GpiMove(ps.get(), {10, 20});
        const POINTL pts[] = {{30, 40}, {50, 60}};
        GpiPolyLine(ps.get(), 2, pts);
        GpiBox(ps.get(), DRO_OUTLINE, {70, 80}, 0, 0);

        // Five calls give two operations: setting the colour, the line type and the position
        // records nothing by itself.
        QCOMPARE(ps->recording.ops.size(), size_t(2));
        const auto& line = std::get<gpiop::PolyLine>(ps->recording.ops[0]);
        QCOMPARE(line.attrs.color, CLR_RED);
        QCOMPARE(line.attrs.lineType, LINETYPE_DOT);
        QVERIFY((line.from == POINTL{10, 20}));
        QVERIFY((line.points.back() == POINTL{50, 60}));
        // A box starts at the position the line left.
        const auto& box = std::get<gpiop::Box>(ps->recording.ops[1]);
        QVERIFY((box.from == POINTL{50, 60}));
    }

    void emptyCallsRecordNothing() {
        auto ps = GpiCreatePS({500, 375});
        GpiPolyLine(ps.get(), 0, nullptr);
        GpiCharStringAt(ps.get(), {1, 2}, 0, "");
        QVERIFY(ps->recording.ops.empty());
    }

    void textNearTheCoordinateLimitKeepsThePositionInRange() {
        auto ps = GpiCreatePS({500, 375});
        // At an em of 1000 units four W's advance far beyond the 5 units left before INT32_MAX, so
        // the new position must stop at the limit, not wrap round.
        GpiSetCharBox(ps.get(), {MAKEFIXED(1000, 0), MAKEFIXED(1000, 0)});
        GpiCharStringAt(ps.get(), {INT32_MAX - 5, 0}, 4, "WWWW");
        QCOMPARE(ps->position.x, INT32_MAX);
        // This angle turns the baseline to the left, which tests the lower limit in the same way.
        GpiSetCharAngle(ps.get(), {-1, 0});
        GpiCharStringAt(ps.get(), {INT32_MIN + 5, 0}, 4, "WWWW");
        QCOMPARE(ps->position.x, INT32_MIN);
    }

    void textBoxScalesWithTheCharacterBox() {
        auto ps = GpiCreatePS({500, 375});
        // Width and height differ so that mixing them up shows: the box is 10 wide, and 14.36 and
        // 4.14 round to 14 and 4.
        GpiSetCharBox(ps.get(), {MAKEFIXED(10, 0), MAKEFIXED(20, 0)});
        POINTL box[TXTBOX_COUNT];
        // "HI": 722 + 278 thousandths of a 10-unit em.
        GpiQueryTextBox(ps.get(), 2, "HI", TXTBOX_COUNT, box);
        QCOMPARE(box[TXTBOX_TOPRIGHT].x - box[TXTBOX_TOPLEFT].x, 10);
        QCOMPARE(box[TXTBOX_TOPRIGHT].y, 14);    // 0.718 x 20
        QCOMPARE(box[TXTBOX_BOTTOMRIGHT].y, -4); // 0.207 x 20
        FONTMETRICS fm;
        GpiQueryFontMetrics(ps.get(), &fm);
        // The descender is positive in the metrics, though the box gives the same depth as y = -4.
        QCOMPARE(fm.lMaxDescender, 4);
    }

    void textsDecodeAsUtf8OrCodePage850_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("characters");
        // Code page 850 characters from the public mapping table of the code page.
        QTest::newRow("ASCII") << QByteArray("Run 7") << QStringLiteral("Run 7") << 5;
        QTest::newRow("UTF-8") << QByteArray("\xC2\xB5m \xE2\x82\xAC") << QStringLiteral("\u00B5m \u20AC")
                               << 4;
        QTest::newRow("degree and micro in code page 850")
            << QByteArray("Angle (\xF8), \xE6s") << QStringLiteral("Angle (\u00B0), \u00B5s") << 13;
        QTest::newRow("cut UTF-8 sequence") << QByteArray("\xE2\x82") << QStringLiteral("\u00D4\u00E9") << 2;
        // C0 AF would spell "/" in two bytes; UTF-8 forbids the longer form, so both bytes are
        // read as code page 850.
        QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << QStringLiteral("\u2514\u00BB") << 2;
        QTest::newRow("the table's corners")
            << QByteArray("\x80\x9F\xB0\xD5\xF2\xFE\xFF")
            << QStringLiteral("\u00C7\u0192\u2591\u0131\u2017\u25A0\u00A0") << 7;
    }
    void textsDecodeAsUtf8OrCodePage850() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(int, characters);
        const std::u32string text = decodePlotText(bytes.toStdString());
        QCOMPARE(QString::fromUcs4(text.data(), qsizetype(text.size())), shown);
        // The count is of characters, not bytes: the UTF-8 row has 7 bytes and 4 characters.
        QCOMPARE(plotTextCharacters(bytes.toStdString()), size_t(characters));
    }

    void fieldCutKeepsUtf8CharactersWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("kept");
        QTest::newRow("fits") << QByteArray("ab\xC2\xB0") << 4 << 4;
        QTest::newRow("ASCII cut at the room") << QByteArray("abcdef") << 4 << 4;
        QTest::newRow("UTF-8 cut before a two-byte character") << QByteArray("abc\xC2\xB0") << 4 << 3;
        QTest::newRow("UTF-8 cut before a three-byte character") << QByteArray("a\xE2\x82\xAC") << 3 << 1;
        QTest::newRow("UTF-8 cut between characters") << QByteArray("\xC2\xB0\xC2\xB0") << 2 << 2;
        QTest::newRow("code page 850 cut at the room") << QByteArray("abc\xF8\xF8") << 4 << 4;
        // The FF lies beyond the cut but still decides it: the whole text is judged first, so C2
        // counts as a character of its own and 4 bytes stay, not 3.
        QTest::newRow("invalid UTF-8 is code page 850") << QByteArray("abc\xC2\xB0\xFF") << 4 << 4;
    }
    void fieldCutKeepsUtf8CharactersWhole() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, room);
        QFETCH(int, kept);
        QCOMPARE(textFieldLength(bytes.toStdString(), size_t(room)), size_t(kept));
    }
};

QTEST_APPLESS_MAIN(TestGpi)
#include "test_gpi.moc"
