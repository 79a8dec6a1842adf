// Captions, title and annotations on the recording: boxes, directions and baseline starts, and the
// fitting of annotation texts into their boxes. Text sizes follow from the plot font's metrics:
// ascender 0.718 and descender 0.207 of the box height, advance widths in thousandths of its width.
#include "plot/render/captions.h"

#include "RecordedOps.h"

#include <QTest>

#include <cstring>
#include <limits>
#include <memory>

Q_DECLARE_METATYPE(POINTL)
Q_DECLARE_METATYPE(SIZEF)
Q_DECLARE_METATYPE(GRADIENTL)

namespace {

constexpr GRADIENTL kHoriz{1, 0}, kUp{0, 1}, kDown{0, -1};
constexpr SIZEF kXCaptionBox{16 * 65536, 12 * 65536};
constexpr SIZEF kSideCaptionBox{819200, 1092266};
constexpr SIZEF kTitleBox{16 * 65536, 17 * 65536};
constexpr SIZEF kBaseBox{819200, 614400}; // 12.5 x 9.375, the default annotation box

// "Orbinax" at the base box: advances 778+333+556+222+556+556+500 = 3501 -> 43.76, rounded 44 wide;
// 0.718 * 9.375 = 6.7 -> 7 above and 0.207 * 9.375 = 1.94 -> 2 below the baseline: 9 high.
constexpr const char* kAnnotation = "Orbinax";
constexpr int kAnnotationWidth = 44;
constexpr int kAnnotationHeight = 9;

void setText(char* field, int length, char fill = 'a') {
    std::memset(field, fill, length);
    field[length] = '\0';
}

std::unique_ptr<PresentationSpace> freshSpace() {
    return GpiCreatePS({500, 375});
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT
    RendererStatics m_statics;

  private slots:
    void captions_data() {
        QTest::addColumn<int>("slot"); // label index: 0 X, 1 Y1, 2 title, 3 Y2
        QTest::addColumn<int>("length");
        QTest::addColumn<POINTL>("start");
        QTest::addColumn<GRADIENTL>("direction");
        QTest::addColumn<SIZEF>("box");
        QTest::newRow("X caption, 10 characters") << 0 << 10 << POINTL{210, 17} << kHoriz << kXCaptionBox;
        QTest::newRow("X caption, 63 characters") << 0 << 63 << POINTL{-2, 17} << kHoriz << kXCaptionBox;
        QTest::newRow("Y1 caption, 10 characters") << 1 << 10 << POINTL{14, 170} << kUp << kSideCaptionBox;
        QTest::newRow("Y1 caption, 70 characters") << 1 << 70 << POINTL{14, -10} << kUp << kSideCaptionBox;
        QTest::newRow("title, 11 characters") << 2 << 11 << POINTL{206, 358} << kHoriz << kTitleBox;
        QTest::newRow("title, 149 characters") << 2 << 149 << POINTL{-346, 358} << kHoriz << kTitleBox;
        QTest::newRow("Y2 caption, 10 characters") << 3 << 10 << POINTL{485, 230} << kDown << kSideCaptionBox;
    }

    void captions() {
        QFETCH(int, slot);
        QFETCH(int, length);
        QFETCH(POINTL, start);
        QFETCH(GRADIENTL, direction);
        QFETCH(SIZEF, box);
        auto ps = std::make_unique<PlotState>();
        ps->rt_axis = 1;
        setText(ps->label[slot], length);
        auto hps = freshSpace();
        drawCaptions(*ps, m_statics, hps.get());

        const auto texts = recordedTexts(*hps);
        QCOMPARE(texts.size(), size_t(1)); // the empty captions draw nothing
        QCOMPARE(int(texts[0].text.size()), length);
        QCOMPARE(texts[0].at, start);
        QVERIFY(texts[0].attrs.charAngle == direction);
        QCOMPARE(texts[0].attrs.charBox, box);
        QCOMPARE(texts[0].attrs.charMode, CM_MODE3);
    }

    // A caption is centred by the characters it shows: its UTF-8 form (29 bytes) starts where its
    // code page 850 form (26 bytes) does, at the start of any 26-character caption.
    void captionsCentreByCharacters_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<POINTL>("start");
        QTest::newRow("X caption") << 0 << POINTL{146, 17};   // (500 - 8 * 26) / 2
        QTest::newRow("Y1 caption") << 1 << POINTL{14, 122};  // 200 - 3 * 26
        QTest::newRow("title") << 2 << POINTL{146, 358};      // (500 - 8 * 26) / 2
        QTest::newRow("Y2 caption") << 3 << POINTL{485, 278}; // 200 + 3 * 26
    }
    void captionsCentreByCharacters() {
        QFETCH(int, slot);
        QFETCH(POINTL, start);
        for (const char* caption :
             {"Temperatur (\u00B0C) \u00FCber L\u00E4nge", "Temperatur (\370C) \201ber L\204nge"}) {
            auto ps = std::make_unique<PlotState>();
            ps->rt_axis = 1;
            std::strcpy(ps->label[slot], caption);
            auto hps = freshSpace();
            drawCaptions(*ps, m_statics, hps.get());
            const auto texts = recordedTexts(*hps);
            QCOMPARE(texts.size(), size_t(1));
            QCOMPARE(texts[0].text, std::string(caption)); // drawn whole, in its own bytes
            QCOMPARE(texts[0].at, start);
        }
    }

    void captionOrderAndTheY2Caption() {
        auto ps = std::make_unique<PlotState>();
        std::strcpy(ps->label[0], "X");
        std::strcpy(ps->label[1], "Y1");
        std::strcpy(ps->label[2], "Title");
        std::strcpy(ps->label[3], "Y2");
        auto hps = freshSpace();
        drawCaptions(*ps, m_statics, hps.get());
        auto texts = recordedTexts(*hps);
        QCOMPARE(texts.size(), size_t(3)); // no Y2 axis: its caption stays undrawn
        QCOMPARE(QString::fromStdString(texts[2].text), QString("Title"));

        ps->rt_axis = 1;
        hps = freshSpace();
        drawCaptions(*ps, m_statics, hps.get());
        texts = recordedTexts(*hps);
        const char* order[] = {"X", "Y1", "Y2", "Title"};
        QCOMPARE(texts.size(), size_t(4));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(QString::fromStdString(texts[i].text), QString(order[i]));
    }

    // Annotation boxes: how each box shapes the character box and the baseline start, and which end
    // corner a box without size receives.
    void annotationFitting_data() {
        QTest::addColumn<POINTL>("start");
        QTest::addColumn<POINTL>("end");
        QTest::addColumn<SIZEF>("base");
        QTest::addColumn<POINTL>("expectedEnd");
        QTest::addColumn<SIZEF>("box");
        QTest::addColumn<POINTL>("baseline");

        QTest::newRow("new box takes the text's size")
            << POINTL{5, 5} << POINTL{5, 5} << kBaseBox << POINTL{5 + kAnnotationWidth, 5 + kAnnotationHeight}
            << kBaseBox << POINTL{5, 6}; // descender 2 at the base box
        QTest::newRow("box at the text's size keeps the base box")
            << POINTL{5, 5} << POINTL{49, 14} << kBaseBox << POINTL{49, 14} << kBaseBox << POINTL{5, 6};
        // 88 / 44 = twice as wide, 27 / 9 = three times as high: 25.0 x 28.125; descender 5.8 -> 6.
        QTest::newRow("resized box stretches the text")
            << POINTL{5, 5} << POINTL{93, 32} << kBaseBox << POINTL{93, 32} << SIZEF{1638400, 1843200}
            << POINTL{5, 10};
        QTest::newRow("end left of and below the start: filled upright from the lower left")
            << POINTL{93, 32} << POINTL{5, 5} << kBaseBox << POINTL{5, 5} << SIZEF{1638400, 1843200}
            << POINTL{5, 10};
        QTest::newRow("end left of the start only")
            << POINTL{93, 5} << POINTL{5, 32} << kBaseBox << POINTL{5, 32} << SIZEF{1638400, 1843200}
            << POINTL{5, 10};
        // Multiplied first, 200000 * 819200 needs more than 32 bits; the width is pinned to the
        // largest box instead of wrapping round to a negative one.
        QTest::newRow("huge box is pinned, not wrapped")
            << POINTL{0, 0} << POINTL{200000, 9} << kBaseBox << POINTL{200000, 9}
            << SIZEF{std::numeric_limits<FIXED>::max(), 614400} << POINTL{0, 1};
        // A base box so narrow that the text measures 0 wide keeps its width; the height still fits.
        QTest::newRow("text of zero width keeps the base width")
            << POINTL{5, 5} << POINTL{93, 32} << SIZEF{10, 614400} << POINTL{93, 32} << SIZEF{10, 1843200}
            << POINTL{5, 10};
        QTest::newRow("text of zero height keeps the base height")
            << POINTL{5, 5} << POINTL{93, 32} << SIZEF{819200, 10} << POINTL{93, 32} << SIZEF{1638400, 10}
            << POINTL{5, 4};
    }

    void annotationFitting() {
        QFETCH(POINTL, start);
        QFETCH(POINTL, end);
        QFETCH(SIZEF, base);
        QFETCH(POINTL, expectedEnd);
        QFETCH(SIZEF, box);
        QFETCH(POINTL, baseline);
        auto ps = std::make_unique<PlotState>();
        std::strcpy(ps->anno_msg[3], kAnnotation);
        ps->ptlBoxStart[3] = start;
        ps->ptlBoxEnd[3] = end;
        ps->charbox[3] = base;

        for (int recording = 0; recording < 2; ++recording) { // a second recording draws the same
            auto hps = freshSpace();
            GpiSetCharAngle(hps.get(), kUp);
            drawAnnotations(*ps, m_statics, hps.get());
            const auto texts = recordedTexts(*hps);
            QCOMPARE(texts.size(), size_t(1));
            QCOMPARE(QString::fromStdString(texts[0].text), QString(kAnnotation));
            QCOMPARE(ps->ptlBoxEnd[3], expectedEnd);
            QCOMPARE(texts[0].attrs.charBox, box);
            QCOMPARE(texts[0].at, baseline);
            QCOMPARE(texts[0].attrs.color, CLR_BLACK);
            QVERIFY(texts[0].attrs.charAngle == kHoriz);
            QCOMPARE(ps->charbox[3], base); // the base box is never changed
            QCOMPARE(ps->ptlBoxStart[3], start);
        }
    }

    void annotationsAreDrawnInSlotOrder() {
        auto ps = std::make_unique<PlotState>();
        for (int i = 0; i < kAnnotations; ++i)
            if (i != 4) setText(ps->anno_msg[i], 1, char('0' + i));
        auto hps = freshSpace();
        drawAnnotations(*ps, m_statics, hps.get());
        const auto texts = recordedTexts(*hps);
        QCOMPARE(texts.size(), size_t(9)); // the free slot 4 draws nothing
        const int defaultHeights[] = {5, 23, 42, 61, 98, 117, 136, 155, 173};
        for (int n = 0; n < 9; ++n) {
            const int slot = n < 4 ? n : n + 1;
            QCOMPARE(texts[n].text, std::string(1, char('0' + slot)));
            QCOMPARE(texts[n].at, (POINTL{5, defaultHeights[n] + 1}));
        }
        QCOMPARE(ps->ptlBoxEnd[4], ps->ptlBoxStart[4]); // a free slot keeps its box without size
    }
};

QTEST_APPLESS_MAIN(TestCaptions)
#include "test_captions.moc"
