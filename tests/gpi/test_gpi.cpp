// The drawing layer: what a presentation space records and what its queries answer.
#include "platform/gpi/Gpi.h"
#include "platform/gpi/PlotFont.h"

#include <QTest>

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
        GpiSetCharBox(ps.get(), {MAKEFIXED(1000, 0), MAKEFIXED(1000, 0)});
        GpiCharStringAt(ps.get(), {INT32_MAX - 5, 0}, 4, "WWWW");
        QCOMPARE(ps->position.x, INT32_MAX);
        GpiSetCharAngle(ps.get(), {-1, 0});
        GpiCharStringAt(ps.get(), {INT32_MIN + 5, 0}, 4, "WWWW");
        QCOMPARE(ps->position.x, INT32_MIN);
    }

    void textBoxScalesWithTheCharacterBox() {
        auto ps = GpiCreatePS({500, 375});
        GpiSetCharBox(ps.get(), {MAKEFIXED(10, 0), MAKEFIXED(20, 0)});
        POINTL box[TXTBOX_COUNT];
        // "HI": 722 + 278 thousandths of a 10-unit em.
        GpiQueryTextBox(ps.get(), 2, "HI", TXTBOX_COUNT, box);
        QCOMPARE(box[TXTBOX_TOPRIGHT].x - box[TXTBOX_TOPLEFT].x, 10);
        QCOMPARE(box[TXTBOX_TOPRIGHT].y, 14);    // 0.718 x 20
        QCOMPARE(box[TXTBOX_BOTTOMRIGHT].y, -4); // 0.207 x 20
        FONTMETRICS fm;
        GpiQueryFontMetrics(ps.get(), &fm);
        QCOMPARE(fm.lMaxDescender, 4);
    }

    void textsDecodeAsUtf8OrLatin1() {
        QCOMPARE(decodePlotText("\xC2\xB5m"), std::u32string(U"\u00B5m"));
        QCOMPARE(decodePlotText("\xB5m"), std::u32string(U"\u00B5m"));
        QCOMPARE(decodePlotText("\xE2\x82"), std::u32string(U"\u00E2\u0082"));
    }
};

QTEST_APPLESS_MAIN(TestGpi)
#include "test_gpi.moc"
