// Playback of recordings into images: where the page lands, colours, line types, markers, curves,
// texts and the inverting mix, checked on pixels.
#include "platform/gpi/Appearance.h"
#include "platform/gpi/PlotFont.h"
#include "platform/qt/Playback.h"
#include "platform/qt/PlotFace.h"
#include "sample_pictures.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTest>

#include <functional>

using namespace playback_test;

namespace {

// Plays small recordings into white images and judges the result by single pixels. Most tests
// follow one path: a lambda draws into a prepared presentation space, the recording is taken out
// and played at a chosen size, and a helper that maps page points to pixels tells where ink or
// white must be. That helper repeats the scaling and rounding expected of the playback, so the two
// must change together. A few tests open their own painter instead, to draw on an existing image,
// to set a device pixel ratio or to see playback refuse.
QImage play(const Recording& r, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    GpiPlayMetaFile(p, r, viewingScale(size.width(), 500), viewingScale(size.height(), 375), size.height());
    return image;
}

// The pixel a page point lands on.
QPoint pixelOf(POINTL p, QSize size) {
    // The scale is a 16.16 fixed-point number, so dividing by 65536 gives pixels per page unit.
    // Page y grows upwards and image rows grow downwards, hence the flip: with a scale of 2 and a
    // height of 750, page point (250, 200) lands on column 500 and row 750 - 1 - 400 = 349. Adding
    // 0.5 before floor rounds halves up.
    const double sx = viewingScale(size.width(), 500) / 65536.0;
    const double sy = viewingScale(size.height(), 375) / 65536.0;
    return {int(std::floor(p.x * sx + 0.5)), size.height() - 1 - int(std::floor(p.y * sy + 0.5))};
}

// The handle passed to draw is valid just during the call, because the space is destroyed on
// return; the recording is copied out first. The space comes with font, marker set and 9 x 9
// marker box already set, so a lambda sets just what its test is about.
Recording record(const std::function<void(HPS)>& draw) {
    auto ps = plotSpace();
    draw(ps.get());
    return ps->recording;
}

Recording line(POINTL from, POINTL to, std::int32_t color, std::int32_t type = LINETYPE_SOLID,
               FIXED width = LINEWIDTH_NORMAL) {
    return record([&](HPS h) {
        GpiSetColor(h, color);
        GpiSetLineType(h, type);
        GpiSetLineWidth(h, width);
        GpiMove(h, from);
        // One point is enough, since the line starts from the current position that GpiMove set.
        GpiPolyLine(h, 1, &to);
    });
}

// Exact white is asked for, so the faintest smoothed edge already counts as ink here and in
// inkBounds.
bool isWhite(const QImage& image, QPoint p) {
    return image.pixel(p) == qRgb(255, 255, 255);
}
bool isDark(const QImage& image, QPoint p) {
    // The limit applies to the weighted grey value, so it suits black drawing: pure green has a
    // grey value of 127 and would not pass as dark.
    return qGray(image.pixel(p)) < 100;
}

// The smallest rectangle holding every pixel that is not white.
QRect inkBounds(const QImage& image) {
    // The rectangle starts out null, and uniting it with the first pixel gives that pixel. An
    // all-white image therefore returns a null rectangle of width 0. QRect's right and bottom are
    // the last inked column and row, not one past them.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!isWhite(image, {x, y})) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The third size scales x by about 1.47 and y by about 1.37, which brings out rounding errors and
// swapped axes that whole, equal factors would hide.
const QSize kSizes[] = {{500, 375}, {1000, 750}, {737, 512}};

} // namespace

class TestPlayback : public QObject {
    Q_OBJECT
  private slots:
    void boxLandsOnScaledPixels_data() {
        QTest::addColumn<QSize>("size");
        for (QSize s : kSizes)
            QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(s.width()).arg(s.height()))) << s;
    }
    void boxLandsOnScaledPixels() {
        QFETCH(QSize, size);
        const Recording frame = record([](HPS h) {
            GpiSetColor(h, CLR_BLACK);
            GpiMove(h, {50, 50});
            GpiBox(h, DRO_OUTLINE, {450, 350}, 0, 0);
        });
        const QImage image = play(frame, size);
        // Low and up refer to the page; in the image the lower page corner has the larger row
        // number. That is why the bounds at the end pair the left column with the upper row.
        const QPoint lowLeft = pixelOf({50, 50}, size);
        const QPoint upRight = pixelOf({450, 350}, size);
        const QPoint middle = pixelOf({250, 200}, size);
        for (QPoint corner :
             {lowLeft, upRight, QPoint(lowLeft.x(), upRight.y()), QPoint(upRight.x(), lowLeft.y())})
            QVERIFY2(isDark(image, corner),
                     qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
        // Each edge is one crisp pixel line: dark on it, untouched white three pixels either side.
        for (QPoint edge : {QPoint(lowLeft.x(), middle.y()), QPoint(upRight.x(), middle.y())}) {
            QVERIFY(isDark(image, edge));
            QVERIFY(isWhite(image, edge + QPoint(3, 0)) && isWhite(image, edge - QPoint(3, 0)));
        }
        for (QPoint edge : {QPoint(middle.x(), lowLeft.y()), QPoint(middle.x(), upRight.y())}) {
            QVERIFY(isDark(image, edge));
            QVERIFY(isWhite(image, edge + QPoint(0, 3)) && isWhite(image, edge - QPoint(0, 3)));
        }
        // Exact equality rules out a smoothed fringe or a pen reaching one pixel past the frame,
        // which the samples at distance 3 would miss.
        QCOMPARE(inkBounds(image), QRect(QPoint(lowLeft.x(), upRight.y()), QPoint(upRight.x(), lowLeft.y())));
    }

    void pageCornersAreTheTargetsCornerPixels() {
        // The page's outer units are the outer pixels at scale 1.
        const Recording r = record([](HPS h) {
            GpiSetColor(h, CLR_BLACK);
            GpiMove(h, {0, 0});
            // Page units run from 0 to 499 and from 0 to 374; a corner at 500 or 375 would fall
            // outside the image.
            GpiBox(h, DRO_OUTLINE, {499, 374}, 0, 0);
        });
        const QImage image = play(r, {500, 375});
        for (QPoint p : {QPoint(0, 0), QPoint(499, 0), QPoint(0, 374), QPoint(499, 374)})
            QVERIFY(isDark(image, p));
    }

    void colourIndicesGiveThePaletteColours_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QRgb>("rgb");
        QTest::newRow("blue") << int(CLR_BLUE) << qRgb(0, 0, 255);
        QTest::newRow("red") << int(CLR_RED) << qRgb(255, 0, 0);
        QTest::newRow("pink") << int(CLR_PINK) << qRgb(255, 0, 255);
        QTest::newRow("green") << int(CLR_GREEN) << qRgb(0, 255, 0);
        QTest::newRow("cyan") << int(CLR_CYAN) << qRgb(0, 255, 255);
        QTest::newRow("yellow") << int(CLR_YELLOW) << qRgb(255, 255, 0);
        QTest::newRow("neutral") << int(CLR_NEUTRAL) << qRgb(0, 0, 0);
        QTest::newRow("dark gray") << int(CLR_DARKGRAY) << qRgb(128, 128, 128);
        QTest::newRow("dark blue") << int(CLR_DARKBLUE) << qRgb(0, 0, 128);
        QTest::newRow("dark red") << int(CLR_DARKRED) << qRgb(128, 0, 0);
        QTest::newRow("dark pink") << int(CLR_DARKPINK) << qRgb(128, 0, 128);
        QTest::newRow("dark green") << int(CLR_DARKGREEN) << qRgb(0, 128, 0);
        QTest::newRow("dark cyan") << int(CLR_DARKCYAN) << qRgb(0, 128, 128);
        QTest::newRow("brown") << int(CLR_BROWN) << qRgb(128, 128, 0);
        QTest::newRow("pale gray") << int(CLR_PALEGRAY) << qRgb(204, 204, 204);
        QTest::newRow("black") << int(CLR_BLACK) << qRgb(0, 0, 0);
        QTest::newRow("default") << int(CLR_DEFAULT) << qRgb(0, 0, 0);
    }
    void colourIndicesGiveThePaletteColours() {
        QFETCH(int, index);
        QFETCH(QRgb, rgb);
        const QSize size(1000, 750);
        const QImage image = play(line({100, 200}, {400, 200}, index), size);
        // A straight line lies on whole pixels: its pixels have the colour itself.
        QCOMPARE(image.pixel(pixelOf({250, 200}, size)), rgb);
        // The row just below must stay untouched: at twice the page size a normal line is still
        // one pixel high.
        QVERIFY(isWhite(image, pixelOf({250, 200}, size) + QPoint(0, 1)));
    }

    void whiteDrawsOverOtherColours() {
        const Recording r = record([](HPS h) {
            GpiSetColor(h, CLR_BLACK);
            GpiMove(h, {100, 100});
            GpiBox(h, DRO_FILL, {200, 200}, 0, 0);
            // The order matters: the white line goes on after the black box, and the pixel one
            // unit above it proves that the box is there and the line has not spread.
            GpiSetColor(h, CLR_WHITE);
            GpiMove(h, {100, 150});
            const POINTL to{200, 150};
            GpiPolyLine(h, 1, &to);
        });
        const QImage image = play(r, {500, 375});
        QVERIFY(isWhite(image, pixelOf({150, 150}, {500, 375})));
        QCOMPARE(image.pixel(pixelOf({150, 151}, {500, 375})), qRgb(0, 0, 0));
    }

    void lineTypesHaveDistinctPatterns() {
        // One row of pixels along each line, as a string of on (#) and off (.) pixels.
        QStringList patterns;
        const QSize size(500, 375);
        // The pattern list is indexed by line type further down, so the loop has to start at type
        // 0 and leave none out.
        for (int type = LINETYPE_DEFAULT; type <= LINETYPE_ALTERNATE; ++type) {
            const QImage image = play(line({50, 200}, {450, 200}, CLR_BLACK, type), size);
            QString row;
            // The range covers 400 pixels, x 50 to 449, and leaves out the end point at 450, so
            // the length of a row matches the strings it is compared with.
            for (int x = 50; x < 450; ++x)
                row += isDark(image, {x, pixelOf({0, 200}, size).y()}) ? '#' : '.';
            patterns << row;
        }
        const QString solid(400, '#');
        QCOMPARE(patterns[LINETYPE_DEFAULT], solid);
        QCOMPARE(patterns[LINETYPE_SOLID], solid);
        QCOMPARE(patterns[LINETYPE_INVISIBLE], QString(400, '.'));
        QCOMPARE(patterns[LINETYPE_ALTERNATE], QStringLiteral("#.").repeated(200));
        // Types between dot and dash-double-dot have no fixed pattern here; each must mix on and
        // off pixels and differ from every later type up to LINETYPE_ALTERNATE.
        for (int a = LINETYPE_DOT; a <= LINETYPE_DASHDOUBLEDOT; ++a) {
            QVERIFY2(patterns[a].contains('#') && patterns[a].contains('.'), qPrintable(patterns[a]));
            for (int b = a + 1; b <= LINETYPE_ALTERNATE; ++b)
                QVERIFY(patterns[a] != patterns[b]);
        }
    }

    void lineWidthsStayInPixels_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pixels");
        // The expected widths are the same at both sizes: the page scale moves a line but does not
        // thicken it.
        for (QSize s : {QSize(500, 375), QSize(1000, 750)}) {
            QTest::newRow(qPrintable(QStringLiteral("normal at %1").arg(s.width())))
                << s << int(LINEWIDTH_NORMAL) << 1;
            QTest::newRow(qPrintable(QStringLiteral("thick at %1").arg(s.width())))
                << s << int(LINEWIDTH_THICK) << 2;
        }
    }
    void lineWidthsStayInPixels() {
        QFETCH(QSize, size);
        QFETCH(int, width);
        QFETCH(int, pixels);
        const QImage image = play(line({100, 200}, {400, 200}, CLR_BLACK, LINETYPE_SOLID, width), size);
        int dark = 0;
        // The column crosses the line at page x 250, far from the ends at 100 and 400, so the
        // shape of the caps has no influence.
        const int x = pixelOf({250, 0}, size).x();
        for (int y = 0; y < size.height(); ++y)
            dark += isDark(image, {x, y});
        QCOMPARE(dark, pixels);
    }

    // On a hi-DPI target widths and dashes are logical pixels, drawn as whole device pixels: at a
    // ratio of 2 the frame is 2 device pixels of full black, a thick line 4, a dot 2 with gaps of
    // 6; fractional ratios round the widths to whole device pixels and leave no grey edge.
    void linesScaleWithTheDevicePixelRatio_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("thin");  // device pixels of a normal line
        QTest::addColumn<int>("thick"); // and of a thick one
        QTest::newRow("1") << 1.0 << 1 << 2;
        // A thick line is two logical pixels, so 2 * 1.25 = 2.5 rounds up to 3, while a normal
        // line of 1.25 rounds down to 1.
        QTest::newRow("1.25") << 1.25 << 1 << 3;
        QTest::newRow("1.5") << 1.5 << 2 << 3;
        QTest::newRow("2") << 2.0 << 2 << 4;
    }
    void linesScaleWithTheDevicePixelRatio() {
        QFETCH(double, ratio);
        QFETCH(int, thin);
        QFETCH(int, thick);
        const Recording picture = record([](HPS h) {
            GpiSetColor(h, CLR_BLACK);
            GpiMove(h, {50, 50});
            GpiBox(h, DRO_OUTLINE, {450, 350}, 0, 0);
            GpiSetLineWidth(h, LINEWIDTH_THICK);
            const POINTL thickEnd{400, 100};
            GpiMove(h, {250, 100});
            GpiPolyLine(h, 1, &thickEnd);
            GpiSetLineWidth(h, LINEWIDTH_NORMAL);
            GpiSetLineType(h, LINETYPE_DOT);
            const POINTL dotsEnd{400, 200};
            GpiMove(h, {100, 200});
            GpiPolyLine(h, 1, &dotsEnd);
        });
        // The window's frame image: logical 500 x 375, device pixels `ratio` times as many.
        QImage image(QSize(500, 375) * ratio, QImage::Format_RGB32);
        // With the ratio set before the painter opens, painter coordinates are logical and Qt maps
        // them to device pixels. The playback below therefore gets the logical 500 x 375 although
        // the image holds more pixels.
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        {
            // The inner block destroys the painter, and so ends its drawing, before any pixel is
            // read.
            QPainter p(&image);
            QVERIFY(GpiPlayMetaFile(p, picture, viewingScale(500, 500), viewingScale(375, 375), 375));
        }
        auto device = [ratio](double logical) { return qRound(logical * ratio); };
        // Dark and grey pels along a column or a row of device pixels.
        struct Count {
            int dark = 0, grey = 0;
        };
        // Walks n pixels from a start in fixed steps. Values below 40 count as dark, 40 to 215 as
        // grey and the rest as light, so a width that fell between device pixels shows up as grey.
        auto count = [&](QPoint from, QPoint step, int n) {
            Count c;
            for (QPoint p = from; n-- > 0; p += step) {
                const int v = qGray(image.pixel(p));
                c.dark += v < 40;
                c.grey += v >= 40 && v <= 215;
            }
            return c;
        };
        // The top edge is at page y 350, logical row 375 - 1 - 350 = 24, inside the 60 rows
        // scanned. Column 150 avoids the frame's corners and the other lines.
        const Count top = count({device(150), 0}, {0, 1}, device(60)); // the frame's top edge
        QCOMPARE(top.dark, thin);
        QCOMPARE(top.grey, 0);
        const Count left = count({0, device(150)}, {1, 0}, device(80)); // its left edge
        QCOMPARE(left.dark, thin);
        QCOMPARE(left.grey, 0);
        // The thick line is at page y 100, logical row 274, inside the scanned rows 250 to 299;
        // column 300 lies within its span of 250 to 400.
        const Count thickLine = count({device(300), device(250)}, {0, 1}, device(50));
        QCOMPARE(thickLine.dark, thick);
        QCOMPARE(thickLine.grey, 0);

        // The dotted line: its dots `thin` long with gaps three times that.
        QList<int> dotRows;
        // The dots lie around logical row 174. A row belongs to the line as soon as one pixel in
        // it is dark, since most of its pixels are gaps.
        for (int y = device(165); y < device(185); ++y)
            if (count({device(200), y}, {1, 0}, device(180)).dark > 0) dotRows << y;
        // This must hold before constFirst below, which needs a list that is not empty.
        QCOMPARE(dotRows.size(), thin);
        const int row = dotRows.constFirst();
        QList<QPair<bool, int>> runs; // dark or light, and how many pels in a row
        for (int x = device(200); x < device(380); ++x) {
            const int v = qGray(image.pixel(x, row));
            // A pixel between the two limits would be neither dot nor gap, so it fails at once
            // instead of being added to a run.
            QVERIFY2(v < 40 || v > 215, qPrintable(QString::number(v)));
            if (!runs.isEmpty() && runs.last().first == (v < 40))
                ++runs.last().second;
            else
                runs.append({v < 40, 1});
        }
        // Guards the loop below, which would pass without checking anything on an empty list. At
        // ratio 1 the 180 pixels hold 45 periods of 1 + 3, about 90 runs.
        QVERIFY(runs.size() > 10);
        for (int i = 1; i + 1 < runs.size(); ++i) // the first and last are cut by the range
            QCOMPARE(runs[i].second, runs[i].first ? thin : 3 * thin);
    }

    void markersAreCentredInTheirBox_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QSize>("size");
        for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15})
            for (QSize s : {QSize(500, 375), QSize(1000, 750)})
                QTest::newRow(qPrintable(QStringLiteral("code %1 at %2").arg(code).arg(s.width())))
                    << code << s;
    }
    void markersAreCentredInTheirBox() {
        QFETCH(int, code);
        QFETCH(QSize, size);
        const POINTL at{250, 200};
        const QImage image = play(record([&](HPS h) {
                                      GpiSetColor(h, CLR_BLUE);
                                      GpiSetMarker(h, code);
                                      GpiPolyMarker(h, 1, &at);
                                  }),
                                  size);
        const QRect ink = inkBounds(image);
        const QPoint centre = pixelOf(at, size);
        // The box is 9 page units wide, so 9 pixels at 500 and 18 at 1000.
        const int box = 9 * size.width() / 500; // the 9 x 9 box in pixels
        QVERIFY2(ink.width() <= box + 1 && ink.height() <= box + 1,
                 qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
        // The lower limit, 3 or 6 pixels, also catches a marker that was not drawn, whose bounds
        // have width 0.
        QVERIFY(ink.width() >= box / 3 && ink.height() >= box / 3);
        // Centred: the ink reaches as far on either side of the point's pixel, within a pixel.
        QVERIFY2(std::abs((centre.x() - ink.left()) - (ink.right() - centre.x())) <= 1,
                 qPrintable(QString::number(ink.left())));
        // Both distances are taken from the pixel of the marked point. Reaching 9 pixels up and 8
        // down passes, as an even number of rows has no middle one; 10 and 8 does not.
        QVERIFY2(std::abs((centre.y() - ink.top()) - (ink.bottom() - centre.y())) <= 1,
                 qPrintable(QString::number(ink.top())));
        // Drawn in the colour: blue and nothing else, whatever the edges blend with white.
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                // Blue mixed with white lowers red and green equally and leaves blue at 255, for
                // example (128, 128, 255).
                QVERIFY(qRed(c) == qGreen(c) && qBlue(c) == 255);
            }
    }

    void differentMarkerCodesLookDifferent() {
        const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15};
        QList<QImage> looks;
        for (int code : codes) {
            const POINTL at{250, 200};
            looks << play(record([&](HPS h) {
                              GpiSetMarker(h, code);
                              GpiPolyMarker(h, 1, &at);
                          }),
                          {1000, 750});
        }
        // Each pair is compared once, 55 pairs for the 11 codes. Position and colour are the same
        // throughout, so a difference can come from the marker's shape alone.
        for (qsizetype a = 0; a < looks.size(); ++a)
            for (qsizetype b = a + 1; b < looks.size(); ++b)
                QVERIFY(looks[a] != looks[b]);
    }

    void filletFollowsItsControlPolygon() {
        const QSize size(1000, 750);
        const POINTL a{100, 100}, b{250, 300}, c{400, 100}, d{450, 300};
        auto fillet = [&](std::vector<POINTL> points) {
            return play(record([&](HPS h) {
                            GpiSetColor(h, CLR_BLACK);
                            // The current position is a, and the lists passed in begin with a as
                            // well; such a repeated start must not act as a corner of its own.
                            GpiMove(h, a);
                            GpiPolyFillet(h, static_cast<long>(points.size()), points.data());
                        }),
                        size);
        };
        // Three corners: one quadratic from a to c pulled by b, through (a + 2b + c) / 4.
        const QImage arch = fillet({a, b, c});
        // With these points (a + 2b + c) / 4 is ((100 + 500 + 400) / 4, (100 + 600 + 100) / 4) =
        // (250, 200). The corner b itself pulls the curve but stays white.
        QVERIFY(isDark(arch, pixelOf({250, 200}, size)));
        QVERIFY(isWhite(arch, pixelOf(b, size)));
        QVERIFY(isDark(arch, pixelOf(a, size)) && isDark(arch, pixelOf(c, size)));
        // The list beginning with the current position again draws the same curve.
        QCOMPARE(fillet({a, a, b, c}), arch);
        // Four corners: the curve passes the middle of the inner segment and ends on the last point.
        const QImage wave = fillet({a, b, c, d});
        // The inner segment runs from b (250, 300) to c (400, 100), so its middle is (325, 200),
        // where two arcs meet.
        QVERIFY(isDark(wave, pixelOf({325, 200}, size)));
        QVERIFY(isDark(wave, pixelOf(d, size)));
        QVERIFY(isWhite(wave, pixelOf(c, size)));
        // Two distinct points: a straight line.
        const QImage straight = fillet({a, c});
        QVERIFY(isDark(straight, pixelOf({250, 100}, size)));
        // A height of one row shows that no curve was bent into it.
        QCOMPARE(inkBounds(straight).height(), 1);
    }

    void splineRunsThroughEveryThirdPoint() {
        const QSize size(1000, 750);
        const POINTL p0{100, 100};
        // The first three points are two control points and an end point. The last two sit at y
        // 350, above anything the curve reaches, so that ink from them is easy to tell.
        const std::vector<POINTL> pts = {{100, 300}, {400, 300}, {400, 100}, {450, 350}, {60, 350}};
        const QImage image = play(record([&](HPS h) {
                                      GpiSetColor(h, CLR_BLACK);
                                      GpiMove(h, p0);
                                      GpiPolySpline(h, static_cast<long>(pts.size()), pts.data());
                                  }),
                                  size);
        // At its middle the cubic is at (p0 + 3 p1 + 3 p2 + p3) / 8 = (250, 250).
        QVERIFY(isDark(image, pixelOf({250, 250}, size)));
        // The third point is the curve's end and is touched; the control point (100, 300) is not.
        QVERIFY(isDark(image, pixelOf({400, 100}, size)));
        QVERIFY(isWhite(image, pixelOf({100, 300}, size)));
        // The points that make no whole group of three are not drawn.
        QVERIFY(inkBounds(image).top() > pixelOf({0, 320}, size).y());
    }

    void textSitsOnItsBaselineInItsDirection_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("widthUnits");
        QTest::newRow("horizontal") << 1 << 0 << 20;
        // Doubling the character box width alone must double the length along the baseline and
        // leave the cap height as it is.
        QTest::newRow("stretched") << 1 << 0 << 40;
        QTest::newRow("up") << 0 << 1 << 20;
        QTest::newRow("down") << 0 << -1 << 20;
    }
    void textSitsOnItsBaselineInItsDirection() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, widthUnits);
        const QSize size(1000, 750);
        const POINTL at{250, 200};
        const QImage image =
            play(record([&](HPS h) {
                     GpiSetColor(h, CLR_BLACK);
                     // The pair (dx, dy) is the baseline's direction on the page, where y grows
                     // upwards: (0, 1) reads up, (0, -1) reads down.
                     text(h, at, "HHHH", {MAKEFIXED(widthUnits, 0), MAKEFIXED(20, 0)}, {dx, dy});
                 }),
                 size);
        const QRect ink = inkBounds(image);
        const QPoint start = pixelOf(at, size);
        // Along the baseline: the four advances less the side bearings; across it: the cap height.
        const double advance = 4 * plotFontAdvance('H') / 1000.0 * widthUnits * 2;
        // The letter H is 0.718 of the character height, so 20 units at twice the page size give
        // 28.7 pixels. H has no part below the baseline, which lets one edge of the ink stand for
        // the baseline.
        const double capHeight = 0.718 * 20 * 2;
        const int along = dx != 0 ? ink.width() : ink.height();
        const int across = dx != 0 ? ink.height() : ink.width();
        // The ink is shorter than the sum of the advances by the empty margins before the first
        // and after the last letter; down to 85 percent is accepted for that.
        QVERIFY2(along > advance * 0.85 && along <= advance + 1, qPrintable(QString::number(along)));
        QVERIFY2(std::abs(across - capHeight) <= 2, qPrintable(QString::number(across)));
        if (dx == 1) {
            // The ink starts right of the point, by the first letter's side bearing, while its
            // lowest row lies on the baseline.
            QVERIFY(std::abs(ink.bottom() - start.y()) <= 1 && ink.left() > start.x());
        } else if (dy == 1) { // reads upwards, its top to the left
            QVERIFY(std::abs(ink.right() - start.x()) <= 1 && ink.bottom() < start.y());
        } else { // reads downwards, its top to the right
            QVERIFY(std::abs(ink.left() - start.x()) <= 1 && ink.top() > start.y());
        }
    }

    void faceAdvancesMatchTheMeasurementTable() {
        const QFont face = plotFace();
        // Qt replaces a font it can't find without any error. Checking the family first makes that
        // case readable, instead of a long list of wrong advances.
        QVERIFY2(QFontInfo(face).family().startsWith(QStringLiteral("Nimbus Sans")),
                 qPrintable(QFontInfo(face).family()));
        const QFontMetricsF metrics(face);
        const QRawFont raw = QRawFont::fromFont(face);
        int checked = 0;
        for (char32_t c = 0x20; c < 0x10000; ++c) {
            // Leaves out delete and the control codes after it, then the surrogates, which are no
            // characters by themselves, and the private use area up to F8FF.
            if ((c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xF900)) continue;
            // A character the face lacks would be measured in a substitute font, and its width
            // would say nothing about the table.
            if (!raw.supportsCharacter(uint(c))) continue;
            const QString s = QString::fromUcs4(&c, 1);
            // Turns pixels at the reference size into thousandths of the font size, the unit of
            // the table. A width of half the reference size becomes 500.
            const double drawn = metrics.horizontalAdvance(s) * 1000 / kPlotFaceReferencePixels;
            QVERIFY2(std::abs(drawn - plotFontAdvance(c)) < 0.5,
                     qPrintable(QStringLiteral("U+%1: drawn %2, table %3")
                                    .arg(uint(c), 4, 16, QChar('0'))
                                    .arg(drawn)
                                    .arg(plotFontAdvance(c))));
            ++checked;
        }
        // A floor for the number of characters compared, so that a face with few glyphs can't pass
        // by skipping nearly everything.
        QVERIFY(checked > 600);
        // Neither kerning nor ligatures change a text's advance.
        const std::string sample = "AVATAR fi fl Tw \xC3\xA9t\xC3\xA9";
        // The sample holds pairs that fonts usually kern, such as AV and Tw, the sequences fi and
        // fl, and two-byte UTF-8 letters. Their measured total must equal the plain sum from the
        // table.
        QCOMPARE(qRound(metrics.horizontalAdvance(plotTextString(sample)) * 1000 / kPlotFaceReferencePixels),
                 int(plotTextAdvance(sample)));
    }

    void invertingMixUndoesItself() {
        const QSize size(737, 512);
        const QImage before = play(samplePlot(), size);
        const Recording feedback = record([](HPS h) {
            GpiSetMix(h, FM_INVERT);
            // The dotted outline and the filled box are both played, because lines and areas must
            // each undo themselves. The filled box lies inside the outline without touching it; an
            // overlap would invert twice and hide itself.
            GpiSetLineType(h, LINETYPE_DOT);
            GpiMove(h, {120, 120});
            GpiBox(h, DRO_OUTLINE, {300, 250}, 0, 0);
            GpiMove(h, {200, 200});
            GpiBox(h, DRO_FILL, {220, 210}, 0, 0);
        });
        // The copy shares its pixels with the original until the painter writes to it, so before
        // keeps the unmarked picture for the last comparison.
        QImage image = before;
        {
            QPainter p(&image);
            QVERIFY(GpiPlayMetaFile(p, feedback, viewingScale(737, 500), viewingScale(512, 375), 512));
        }
        // Without this, feedback that drew nothing would pass the final check.
        QVERIFY(image != before);
        const QPoint inside = pixelOf({210, 205}, size);
        // Inverting takes each channel from 255: white becomes black and (0, 0, 255) becomes (255,
        // 255, 0).
        QCOMPARE(image.pixel(inside),
                 qRgb(255 - qRed(before.pixel(inside)), 255 - qGreen(before.pixel(inside)),
                      255 - qBlue(before.pixel(inside))));
        {
            // The second pass must use the same recording, scales and height, so that it inverts
            // exactly the same pixels back.
            QPainter p(&image);
            GpiPlayMetaFile(p, feedback, viewingScale(737, 500), viewingScale(512, 375), 512);
        }
        // Every pixel has to match. A smoothed edge in the feedback would blend instead of invert
        // and leave a trace after two passes.
        QCOMPARE(image, before);
    }

    void pointsFarOffThePageAreHarmless() {
        // Nothing clips a plot's points to the page; values far outside its range must still draw.
        const POINTL far[] = {
            {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {250, 200}, {INT32_MAX, INT32_MIN}};
        const Recording r = record([&](HPS h) {
            GpiSetColor(h, CLR_BLACK);
            // Solid and dotted lines in both widths are tried with each kind of figure, since a
            // pattern along a line billions of units long could cost endless steps.
            for (int type : {LINETYPE_SOLID, LINETYPE_DOT})
                for (FIXED width : {LINEWIDTH_NORMAL, LINEWIDTH_THICK}) {
                    GpiSetLineType(h, type);
                    GpiSetLineWidth(h, width);
                    GpiMove(h, far[0]);
                    GpiPolyLine(h, 4, far);
                    GpiPolyFillet(h, 4, far);
                    // Starting at the second entry leaves three points, one whole group for a
                    // cubic.
                    GpiPolySpline(h, 3, far + 1);
                    GpiPolyLineDisjoint(h, 4, far);
                    GpiBox(h, DRO_OUTLINEFILL, far[1], 0, 0);
                }
            GpiPolyMarker(h, 4, far);
            text(h, {-1000000000, 1000000000}, "far away", {MAKEFIXED(12, 0), MAKEFIXED(12, 0)});
            // This text starts on the page but is huge, a different strain from the ordinary text
            // placed far away above.
            text(h, {400, 300}, "huge", {MAKEFIXED(30000, 0), MAKEFIXED(30000, 0)});
        });
        // Of the four points just (250, 200) is on the page. Its pixel must be dark at every size,
        // so drawing has to survive the extremes and still put the ordinary point in its place.
        for (QSize size : kSizes)
            QVERIFY(isDark(play(r, size), pixelOf({250, 200}, size)));
    }

    void inactivePainterFails() {
        QPainter painter;
        // A painter without a device is not active, and playback must answer false. The scale
        // 65536 is 1.0 in 16.16 fixed point, so the arguments themselves are ordinary.
        QVERIFY(!GpiPlayMetaFile(painter, samplePlot(), 65536, 65536, 375));
    }

    // Pictures to look at by eye; the checks above hold what they must show.
    void writePicturesToLookAt() {
        const QString folder = QStringLiteral(ORBINAX_BINARY_DIR "/look");
        QVERIFY(QDir().mkpath(folder));
        // Each entry owns its recording, made when the array is built. The name becomes the file
        // name, so the size in it is there to tell the files apart.
        const struct {
            const char* name;
            Recording recording;
            QSize size;
        } pictures[] = {
            {"plot-1000x750", samplePlot(), {1000, 750}}, {"plot-500x375", samplePlot(), {500, 375}},
            {"plot-737x420", samplePlot(), {737, 420}},   {"markers-1000x750", markerSheet(), {1000, 750}},
            {"lines-1000x750", lineSheet(), {1000, 750}},
        };
        // QImage::save picks the format by the extension and returns false when the file can't be
        // written, so an unwritable folder fails the test.
        for (const auto& picture : pictures)
            QVERIFY(play(picture.recording, picture.size).save(folder + "/" + picture.name + ".png"));
    }
};

// The generated main creates the application object before the tests run, which the font calls
// need. The include after it brings in the meta-object code that a Q_OBJECT class defined in a
// source file requires.
QTEST_MAIN(TestPlayback)
#include "test_playback.moc"
