// The SVG file written from a recording: the element each operation becomes, with its flipped
// coordinates and presentation attributes, and a well-formed document for any text.
#include "platform/gpi/SvgWriter.h"
#include "sample_pictures.h"

#include <QTest>
#include <QXmlStreamReader>

#include <functional>

using namespace playback_test;

namespace {

// Each call draws into a presentation space of its own and returns a copy of its recording, so
// colours, line types and positions set by one case cannot reach the next.
Recording record(const std::function<void(HPS)>& draw) {
    auto ps = plotSpace();
    draw(ps.get());
    return ps->recording;
}

// Takes the array by reference so that N comes from the braced list at the call: three points in
// braces give op a count of 3, and the count cannot drift from the points.
template <size_t N> void poly(HPS h, void (*op)(HPS, long, const POINTL*), const POINTL (&pts)[N]) {
    op(h, static_cast<long>(N), pts);
}

// The expected piece is searched for as exact text, so attribute order and number format count. A
// piece may stop early where the rest of the element is not the point of the case.
struct Case {
    const char* name;
    std::function<void(HPS)> draw;
    const char* expected; // a piece of the document
};

// Expected values: page y written as 375 - y; "Time" measures 611 + 222 + 833 + 556 thousandths.
const Case kCases[] = {
    {"polyline from the current position",
     [](HPS h) {
         // The current position becomes the first point of the line: {10, 20} is written as 10,355
         // because 375 - 20 = 355, and the two given points follow it.
         GpiSetColor(h, CLR_RED);
         GpiSetLineType(h, LINETYPE_DOT);
         GpiMove(h, {10, 20});
         poly(h, GpiPolyLine, {{30, 40}, {50, 60}});
     },
     "<polyline points=\"10,355 30,335 50,315\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1\" "
     "stroke-dasharray=\"1 3\"/>"},
    {"disjoint lines as M/L pairs, default colour black",
     [](HPS h) {
         // Points are taken two at a time, so the fifth, {40, 40}, has no partner and adds nothing
         // to the path.
         poly(h, GpiPolyLineDisjoint, {{0, 0}, {10, 10}, {20, 20}, {30, 30}, {40, 40}});
     },
     "<path d=\"M0 375 L10 365 M20 355 L30 345\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1\"/>"},
    {"fillet of three corners, the repeated start taken once",
     [](HPS h) {
         // Without a GpiMove the fillet starts at 0,0, which the first given point repeats.
         // Counted twice it would make four corners, and the curve would no longer be the single Q
         // expected here.
         poly(h, GpiPolyFillet, {{0, 0}, {100, 100}, {200, 0}});
     },
     "<path d=\"M0 375 Q100 275 200 375\""},
    {"fillet of four corners through the middle of the inner segment",
     [](HPS h) {
         // The corners are 0,0, 100,100, 200,0 and 300,101. The inner segment runs from 100,100 to
         // 200,0, its middle is 150,50, and 375 - 50 gives the joint 150 325 between the two
         // curves.
         poly(h, GpiPolyFillet, {{100, 100}, {200, 0}, {300, 101}});
     },
     "<path d=\"M0 375 Q100 275 150 325 Q200 375 300 274\""},
    {"fillet of two corners is straight",
     [](HPS h) {
         // With no inner corner the control point is the middle of the segment, 50,50, written as
         // 50 325. It lies on the line itself, so the curve is straight.
         poly(h, GpiPolyFillet, {{100, 100}});
     },
     "<path d=\"M0 375 Q50 325 100 275\""},
    {"spline in whole groups of three",
     [](HPS h) {
         // A group is two control points and an end point. The first three points make one curve
         // from 5,5 to 30,30; the fourth does not fill a group and is left out.
         GpiMove(h, {5, 5});
         poly(h, GpiPolySpline, {{10, 10}, {20, 20}, {30, 30}, {40, 40}});
     },
     "<path d=\"M5 370 C10 365 20 355 30 345\""},
    {"box outline",
     [](HPS h) {
         // SVG wants the upper left corner, so y is 375 - 350 = 25. The half unit of translation
         // puts the middle of a stroke of width 1 in the middle of a pixel; on the edge between
         // two it would smear over both.
         GpiSetColor(h, CLR_BLACK);
         GpiMove(h, {50, 50});
         GpiBox(h, DRO_OUTLINE, {450, 350}, 0, 0);
     },
     "<rect x=\"50\" y=\"25\" width=\"400\" height=\"300\" fill=\"none\" stroke=\"#000000\" "
     "stroke-width=\"1\" transform=\"translate(0.5 -0.5)\"/>"},
    {"filled rounded box from its upper right corner",
     [](HPS h) {
         // Drawn from the opposite corner, the box still gets x 50, y 25 and positive sizes. The
         // roundings 20 and 10 are full axes of the corner ellipse, so the radii are 10 and 5. A
         // fill has no stroke to centre and gets no translation.
         GpiSetColor(h, CLR_BLUE);
         GpiMove(h, {450, 350});
         GpiBox(h, DRO_FILL, {50, 50}, 20, 10);
     },
     "<rect x=\"50\" y=\"25\" width=\"400\" height=\"300\" rx=\"10\" ry=\"5\" fill=\"#0000ff\" "
     "stroke=\"none\"/>"},
    {"thick long dashes",
     [](HPS h) {
         GpiSetLineWidth(h, LINEWIDTH_THICK);
         GpiSetLineType(h, LINETYPE_LONGDASH);
         GpiSetColor(h, CLR_BROWN);
         poly(h, GpiPolyLine, {{1, 1}});
     },
     "stroke=\"#808000\" stroke-width=\"2\" stroke-dasharray=\"24 8\""},
    {"grid line type",
     [](HPS h) {
         GpiSetLineType(h, LINETYPE_ALTERNATE);
         poly(h, GpiPolyLine, {{1, 1}});
     },
     "stroke-dasharray=\"1 1\""},
    {"invisible line",
     [](HPS h) {
         // The invisible line is still written, with no stroke, which keeps one element for each
         // operation.
         GpiSetLineType(h, LINETYPE_INVISIBLE);
         poly(h, GpiPolyLine, {{1, 1}});
     },
     "<polyline points=\"0,375 1,374\" fill=\"none\" stroke=\"none\"/>"},
    {"markers, one per point at the point",
     [](HPS h) {
         // The colour stands once on the group and the two uses inherit it. Their y values are 375
         // - 200 = 175 and 375 - 250 = 125.
         GpiSetColor(h, CLR_GREEN);
         GpiSetMarker(h, 3);
         poly(h, GpiPolyMarker, {{100, 200}, {150, 250}});
     },
     "<g fill=\"#00ff00\">\n<use class=\"marker\" xlink:href=\"#marker3\" x=\"100\" y=\"175\"/>\n"
     "<use class=\"marker\" xlink:href=\"#marker3\" x=\"150\" y=\"125\"/>\n</g>"},
    {"marker symbol defined once",
     [](HPS h) {
         GpiSetMarker(h, 15);
         poly(h, GpiPolyMarker, {{100, 200}});
         poly(h, GpiPolyMarker, {{100, 200}});
     },
     "<defs>\n<path id=\"marker15\" d=\"M"},
    {"text in its own box proportions",
     [](HPS h) {
         // The four widths add up to 2222 thousandths of the font size: 2.222 * 12 = 26.664.
         // Writing that as textLength holds the text to this width whatever font the viewer picks.
         text(h, {20, 30}, "Time", {MAKEFIXED(12, 0), MAKEFIXED(12, 0)});
     },
     "<text x=\"20\" y=\"345\" font-size=\"12\" fill=\"#000000\" textLength=\"26.664\" "
     "lengthAdjust=\"spacingAndGlyphs\">Time</text>"},
    {"text stretched along its baseline",
     [](HPS h) {
         // The font size follows the box height, and the width comes in as a scale of 16 / 12 =
         // 1.333, so textLength stays the unscaled 26.664. The two translations keep the starting
         // point 210,358 where it is while the text is stretched.
         text(h, {210, 17}, "Time", {MAKEFIXED(16, 0), MAKEFIXED(12, 0)});
     },
     "<text x=\"210\" y=\"358\" font-size=\"12\" fill=\"#000000\" textLength=\"26.664\" "
     "lengthAdjust=\"spacingAndGlyphs\" transform=\"translate(210 358) scale(1.333 1) translate(-210 "
     "-358)\">"},
    {"text reading upwards",
     [](HPS h) {
         // The last argument is the direction of the baseline. Up the page is a turn of -90 in
         // SVG, where y grows downwards and positive angles turn clockwise.
         text(h, {14, 170}, "Y", {MAKEFIXED(12, 0), MAKEFIXED(12, 0)}, {0, 1});
     },
     "transform=\"rotate(-90 14 205)\">Y</text>"},
    {"text reading downwards, narrower than high",
     [](HPS h) {
         // The transform written last is applied first: the text is narrowed by 6 / 12 = 0.5 along
         // its own baseline and then turned. In the other order the scale would act across the
         // page instead.
         text(h, {485, 230}, "Y", {MAKEFIXED(6, 0), MAKEFIXED(12, 0)}, {0, -1});
     },
     "transform=\"rotate(90 485 145) translate(485 145) scale(0.5 1) translate(-485 -145)\">Y</text>"},
    {"text mirrored by a box turned inside out",
     [](HPS h) {
         // The font size is the box height without its sign; the signs go into scale(-1 -1).
         text(h, {10, 10}, "Y", {MAKEFIXED(-12, 0), MAKEFIXED(-12, 0)});
     },
     "font-size=\"12\" fill=\"#000000\" textLength=\"8.004\" lengthAdjust=\"spacingAndGlyphs\" "
     "transform=\"translate(10 365) scale(-1 -1) translate(-10 -365)\">Y</text>"},
};

// Every element of the document in order, with its attributes, and the text of <text> elements.
struct Element {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
    // 0 for the root, 1 for its children, 2 for what lies inside a group or the definitions.
    int depth = 0;
};

// Leaves error untouched when the document is well-formed, so callers pass an empty string and
// test whether it is still empty. Malformed input also ends the loop, and the elements read up to
// there are returned.
QList<Element> parse(const std::string& svg, QString* error) {
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    QList<Element> elements;
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            elements.append({reader.name().toString(), reader.attributes(), {}, depth++});
        } else if (reader.isEndElement()) {
            --depth;
        } else if (reader.isCharacters() && !reader.isWhitespace() && !elements.isEmpty()) {
            // Text is added to the element started last, which is its owner as long as <text>
            // elements have no children. Whitespace between elements is skipped so that line
            // breaks in the file do not count as text.
            elements.last().text += reader.text();
        }
    }
    if (reader.hasError()) *error = reader.errorString();
    return elements;
}

} // namespace

class TestSvgWriter : public QObject {
    Q_OBJECT
  private slots:
    // A match of the piece alone could hide a broken document around it, so each result is parsed
    // as well.
    void operationsBecomeElements() {
        for (const Case& c : kCases) {
            const std::string svg = recordingToSvg(record(c.draw));
            QVERIFY2(svg.find(c.expected) != std::string::npos,
                     qPrintable(QString("%1:\n%2").arg(c.name, svg.c_str())));
            QString error;
            parse(svg, &error);
            QVERIFY2(error.isEmpty(), qPrintable(QString("%1: %2").arg(c.name, error)));
        }
    }

    void documentIsThePageWithOneElementPerOperation() {
        const Recording plot = samplePlot();
        QString error;
        const QList<Element> elements = parse(recordingToSvg(plot), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const Element& root = elements.first();
        QCOMPARE(root.name, QStringLiteral("svg"));
        QCOMPARE(root.attributes.value("width"), QStringLiteral("500"));
        QCOMPARE(root.attributes.value("height"), QStringLiteral("375"));
        QCOMPARE(root.attributes.value("viewBox"), QStringLiteral("0 0 500 375"));
        QCOMPARE(root.attributes.value("font-family"), QString(kSvgFontFamily));

        // The root's first child other than the definitions is the white page; the picture's
        // elements are the others.
        QStringList drawn;
        int markers = 0;
        bool page = false;
        for (const Element& e : elements) {
            // Depth 1 keeps the uses inside a marker group out of the list; a group counts as one
            // element for its one operation.
            if (e.depth != 1 || e.name == "defs") continue;
            if (!page) {
                QCOMPARE(e.name, QStringLiteral("rect"));
                QCOMPARE(e.attributes.value("width"), QStringLiteral("500"));
                QCOMPARE(e.attributes.value("height"), QStringLiteral("375"));
                QCOMPARE(e.attributes.value("fill"), QStringLiteral("#ffffff"));
                QVERIFY(!e.attributes.hasAttribute("x") && !e.attributes.hasAttribute("y"));
                page = true;
                continue;
            }
            drawn << e.name;
        }
        // Without this a document lacking any drawn child would skip the checks of the page
        // unnoticed.
        QVERIFY(page);
        for (const Element& e : elements) {
            if (e.name == "use") {
                QCOMPARE(e.attributes.value("class"), QStringLiteral("marker"));
                ++markers;
            }
        }
        // Must come before the loop: a failed QCOMPARE leaves the test, so drawn is not indexed
        // past its end.
        QCOMPARE(drawn.size(), qsizetype(plot.ops.size()));
        int recordedMarkers = 0;
        for (size_t i = 0; i < plot.ops.size(); ++i) {
            // Indexed by the position of the alternative in the operation variant. A change in the
            // order of the alternatives needs the same change here.
            static const char* kNames[] = {"polyline", "path", "path", "path", "rect", "g", "text"};
            QCOMPARE(drawn[qsizetype(i)], QString(kNames[plot.ops[i].index()]));
            if (const auto* m = std::get_if<gpiop::PolyMarker>(&plot.ops[i]))
                recordedMarkers += int(m->points.size());
        }
        QCOMPARE(markers, recordedMarkers);
    }

    // The column "shown" is what an XML reader gives back, so the rows fix the characters a viewer
    // sees and not which escapes the writer chooses.
    void textsAreEscapedAndDecoded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("markup characters")
            << QByteArray("a<b & \"c\" 'd' >") << QStringLiteral("a<b & \"c\" 'd' >");
        QTest::newRow("UTF-8") << QByteArray("5 \xE2\x82\xAC \xC2\xB5V")
                               << QStringLiteral("5 \u20AC \u00B5V");
        // 0xF1 would open a sequence of four bytes in UTF-8, but a space follows, so the bytes are
        // not UTF-8 and are read as code page 850.
        QTest::newRow("code page 850")
            << QByteArray("\xF1 5 \xE6V, 20 \xF8") << QStringLiteral("\u00B1 5 \u00B5V, 20 \u00B0");
        // The tab is dropped with the other controls. The literal is split before the c because c
        // is a hexadecimal digit and would be taken into the \x7F escape.
        QTest::newRow("control characters") << QByteArray("a\x01\tb\x7F"
                                                          "c\x1B")
                                            << QStringLiteral("abc");
        QTest::newRow("code page 850 has letters where Latin-1 has controls")
            << QByteArray("x\x85y\xFF") << QStringLiteral("x\u00E0y\u00A0");
        // The text element is still written, with nothing in it.
        QTest::newRow("only controls") << QByteArray("\x02\x03") << QString();
    }
    void textsAreEscapedAndDecoded() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const Recording r = record([&](HPS h) {
            text(h, {10, 10}, bytes.toStdString(), {MAKEFIXED(12, 0), MAKEFIXED(12, 0)});
        });
        QString error;
        const QList<Element> elements = parse(recordingToSvg(r), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(elements.last().name, QStringLiteral("text"));
        QCOMPARE(elements.last().text, shown);
    }
};

// No application object is created, so a test added here cannot count on one. The .moc file is
// included because the Q_OBJECT class is defined in this .cpp file.
QTEST_APPLESS_MAIN(TestSvgWriter)
#include "test_svg_writer.moc"
