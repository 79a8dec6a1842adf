// The clear style on the recorded operations: texts of 9, 10 and 12 pt that keep their shape at
// every window shape and device pixel ratio, decade and minor lines on logarithmic axes, numbers
// that touch neither each other nor the frame, and the palette of the sets.
#include "platform/gpi/Appearance.h"
#include "platform/gpi/PlotFont.h"
#include "plot/MessageSink.h"
#include "plot/reader/DataReader.h"
#include "plot/render/autoscale.h"
#include "plot/render/clear_grid.h"
#include "plot/render/curves.h"
#include "plot/render/makemetafile.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "plot/window/core/PlotPreparation.h"
#include "render_fixture.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace render_test;

namespace {

// Captions, a title, a right axis: every kind of text of a Cartesian plot.
std::unique_ptr<PlotState> captionedState() {
    auto state = linearState();
    addSet(*state, {0, 50, 100}, {1, 5, 9});
    addSet(*state, {0, 50, 100}, {2, 3, 4}, 1);
    std::strcpy(state->label[0], "Time (s)");
    std::strcpy(state->label[1], "Voltage");
    std::strcpy(state->label[2], "Run 7");
    std::strcpy(state->label[3], "Current");
    state->rt_axis = 1;
    state->ymin1 = 0;
    state->ygrid1 = 0.5;
    state->style = PlotStyle::Clear;
    return state;
}

bool upright(const GpiAttrs& a) {
    return a.charAngle.x == 0 && a.charAngle.y != 0;
}

// A text's size on the target, device pixels: along its baseline and across it.
struct DrawnSize {
    double along;
    double across;
};
DrawnSize drawnSize(const gpiop::CharStringAt& op, const TargetGeometry& target) {
    const bool up = upright(op.attrs);
    return {op.attrs.charBox.cx / 65536.0 * (up ? target.pixelsY : target.pixelsX),
            op.attrs.charBox.cy / 65536.0 * (up ? target.pixelsX : target.pixelsY)};
}

// Whether a text crosses one of the frame's edges.
bool crossesFrame(const TextArea& a) {
    const auto across = [](double lo, double hi, double at) { return lo < at && at < hi; };
    const bool besideX = a.top > PlotState::ptl.y && a.bottom < PlotState::ptl2.y;
    const bool besideY = a.right > PlotState::ptl.x && a.left < PlotState::ptl2.x;
    return (besideX &&
            (across(a.left, a.right, PlotState::ptl.x) || across(a.left, a.right, PlotState::ptl2.x))) ||
           (besideY &&
            (across(a.bottom, a.top, PlotState::ptl.y) || across(a.bottom, a.top, PlotState::ptl2.y)));
}

// Why the texts do not each stand on the page, clear of the frame and of every other; empty when
// they do.
QString textsApart(const std::vector<gpiop::CharStringAt>& texts, const SIZEL& page) {
    for (size_t i = 0; i < texts.size(); ++i) {
        const TextArea a = areaOf(texts[i]);
        const QString text = QString::fromStdString(texts[i].text);
        // Texts start at whole page units: half a unit over an edge is the rounding of the start.
        if (a.left < -0.5 || a.right > page.cx + 0.5 || a.bottom < -0.5 || a.top > page.cy + 0.5)
            return QString("%1 at %2, %3 leaves the page").arg(text).arg(texts[i].at.x).arg(texts[i].at.y);
        if (crossesFrame(a)) return text + " crosses the frame";
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (a.meets(areaOf(texts[j])))
                return QString("%1 at %3 meets %2 at %4")
                    .arg(text, texts[j].text.c_str())
                    .arg(texts[i].at.y)
                    .arg(texts[j].at.y);
    }
    return {};
}

// The vertical grid lines of a recording in `color`, as their page x.
std::vector<std::int32_t> verticalLines(const Recording& r, std::int32_t color) {
    std::vector<std::int32_t> xs;
    for (const auto& op : opsOf<gpiop::PolyLineDisjoint>(r))
        if (op.attrs.color == color)
            for (size_t i = 0; i + 1 < op.points.size(); i += 2)
                if (op.points[i].x == op.points[i + 1].x) xs.push_back(op.points[i].x);
    return xs;
}

// Texts just below the frame, left to right: the X numbers (the lowest Y number stands higher).
QStringList numbersBelow(const Recording& r) {
    std::vector<gpiop::CharStringAt> below;
    for (const auto& op : opsOf<gpiop::CharStringAt>(r))
        if (!upright(op.attrs) && op.at.y < PlotState::ptl.y - 8 && op.at.y > 30) below.push_back(op);
    std::sort(below.begin(), below.end(), [](const auto& a, const auto& b) { return a.at.x < b.at.x; });
    QStringList texts;
    for (const auto& op : below)
        texts << QString::fromStdString(op.text);
    return texts;
}

} // namespace

class TestClearStyle : public QObject {
    Q_OBJECT
  private slots:
    // 9 pt numbers, 10 pt captions, a 12 pt title, as many device pixels high as wide, at the
    // window's shape and ratio: a point is 4/3 of a logical pixel.
    void textsKeepTheirSizeAndShape_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("ratio");
        for (double ratio : {1.0, 2.0}) {
            const QByteArray at = ratio == 1 ? " at 1x" : " at 2x";
            QTest::newRow("the page" + at) << 500 << 375 << ratio;
            QTest::newRow("wide" + at) << 1200 << 450 << ratio;
            QTest::newRow("tall" + at) << 450 << 900 << ratio;
        }
    }
    void textsKeepTheirSizeAndShape() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, ratio);
        auto state = captionedState();
        const TargetGeometry target = targetGeometry(width, height, ratio);
        const Recording r = makemetafile(*state, target);
        int numbers = 0, captions = 0, titles = 0;
        for (const auto& op : opsOf<gpiop::CharStringAt>(r)) {
            const DrawnSize size = drawnSize(op, target);
            // Within the rounding of a 16.16 box.
            QVERIFY2(std::fabs(size.along - size.across) < 0.01, op.text.c_str());
            const double points = size.across / ratio * 72 / 96;
            if (std::fabs(points - kTickPoints) < 0.01)
                ++numbers;
            else if (std::fabs(points - kCaptionPoints) < 0.01)
                ++captions;
            else if (std::fabs(points - kTitlePoints) < 0.01)
                ++titles;
            else
                QFAIL(qPrintable(QString("%1 at %2 pt").arg(op.text.c_str()).arg(points)));
        }
        QCOMPARE(captions, 3);
        QCOMPARE(titles, 1);
        QVERIFY(numbers >= 2 * 6 + 6); // both sides of the 6 Y lines, and some of the 11 X lines
    }

    // A polar plot's numbers, caption and title are black and of the clear sizes, its grid light.
    void polarTexts() {
        auto state = captionedState();
        state->ylog = IDM_POLAR_CCW;
        state->rt_axis = 0;
        state->ymax = 10;
        const TargetGeometry target = targetGeometry(1200, 450, 1);
        const Recording r = makemetafile(*state, target);
        QStringList points;
        for (const auto& op : opsOf<gpiop::CharStringAt>(r)) {
            QCOMPARE(op.attrs.color, std::int32_t(CLR_BLACK));
            const DrawnSize size = drawnSize(op, target);
            QVERIFY(std::fabs(size.along - size.across) < 0.01);
            points << QString::number(std::round(size.across * 72 / 96));
        }
        points.removeDuplicates();
        points.sort();
        QCOMPARE(points, (QStringList{"10", "12", "9"}));
        QVERIFY(!verticalLines(r, kClearGridColor).empty()); // the radials up and down
    }

    // An annotation keeps its letters' shape: one without a size gets its text's at 10 pt, one the
    // user sized as much of the box as its letters fill undistorted.
    void annotationsKeepTheirShape() {
        auto state = captionedState();
        std::strcpy(state->anno_msg[0], "peak");
        std::strcpy(state->anno_msg[1], "dip");
        state->ptlBoxStart[1] = {100, 100};
        state->ptlBoxEnd[1] = {300, 120}; // wide and low: the height decides
        const TargetGeometry target = targetGeometry(1200, 450, 1);
        const Recording r = makemetafile(*state, target);
        QVERIFY(!(state->ptlBoxEnd[0] == state->ptlBoxStart[0]));
        int found = 0;
        for (const auto& op : opsOf<gpiop::CharStringAt>(r)) {
            if (op.text != "peak" && op.text != "dip") continue;
            ++found;
            const DrawnSize size = drawnSize(op, target);
            QVERIFY(std::fabs(size.along - size.across) < 0.01);
            if (op.text == "peak") QVERIFY(std::fabs(size.across * 72 / 96 - kCaptionPoints) < 0.01);
            if (op.text == "dip") {
                const double height =
                    (kPlotFontAscender + kPlotFontDescender) * op.attrs.charBox.cy / 65536.0 / 1000;
                QVERIFY2(std::fabs(height - 20) < 0.1, qPrintable(QString::number(height)));
                QCOMPARE(op.at.x, 100);
            }
        }
        QCOMPARE(found, 2);
    }

    // The window is recorded for its shape: the same plot at another size has other boxes.
    void theBoxesFollowTheTarget() {
        auto state = captionedState();
        QVERIFY(!(makemetafile(*state, targetGeometry(1200, 450, 1)) == makemetafile(*state)));
        state->style = PlotStyle::Classic;
        QCOMPARE(makemetafile(*state, targetGeometry(1200, 450, 1)), makemetafile(*state));
    }

    // A line at every decade in the grid's colour, fainter lines at 2..9 times each, the decades
    // numbered, all as powers where one must be; under a decade 1-2-5 lines.
    void logarithmicLines_data() {
        QTest::addColumn<double>("xmin");
        QTest::addColumn<double>("xmax");
        QTest::addColumn<int>("decades");
        QTest::addColumn<int>("minors");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("one decade") << 1.0 << 10.0 << 2 << 8 << QStringList{"1", "10"};
        QTest::newRow("three decades") << 1.0 << 1000.0 << 4 << 24 << QStringList{"1", "10", "100", "1000"};
        QTest::newRow("small values")
            << 1e-6 << 1e-3 << 4 << 24 << QStringList{"10⁻⁶", "10⁻⁵", "10⁻⁴", "10⁻³"};
        QTest::newRow("five decades")
            << 10.0 << 1e6 << 6 << 40 << QStringList{"10¹", "10²", "10³", "10⁴", "10⁵", "10⁶"};
        QTest::newRow("under a decade") << 2.0 << 8.0 << 2 << 5 << QStringList{"2", "5"};
    }
    void logarithmicLines() {
        QFETCH(double, xmin);
        QFETCH(double, xmax);
        QFETCH(int, decades);
        QFETCH(int, minors);
        QFETCH(QStringList, numbers);
        auto state = linearState();
        state->style = PlotStyle::Clear;
        state->xlog = IDM_X_LOG;
        state->xmin = xmin;
        state->xmax = xmax;
        const Recording r = makemetafile(*state);
        QCOMPARE(int(verticalLines(r, kClearGridColor).size()), decades);
        QCOMPARE(int(verticalLines(r, kClearMinorGridColor).size()), minors);
        QCOMPARE(numbersBelow(r), numbers);
    }

    // In a window too narrow for a number at every decade, a zoomed view keeps the numbers of the
    // same decades whichever decade is the first in view, so that a pan leaves them in place.
    void aPannedLogarithmicAxisThinsTheSameDecades_data() {
        QTest::addColumn<double>("firstDecade");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("from an odd decade") << 1.0 << QStringList{"10²", "10⁴", "10⁶", "10⁸", "10¹⁰"};
        QTest::newRow("from an even decade")
            << 2.0 << QStringList{"10²", "10⁴", "10⁶", "10⁸", "10¹⁰", "10¹²"};
    }
    void aPannedLogarithmicAxisThinsTheSameDecades() {
        QFETCH(double, firstDecade);
        QFETCH(QStringList, numbers);
        auto state = linearState();
        state->style = PlotStyle::Clear;
        state->xlog = IDM_X_LOG;
        state->zoomedView = true;
        state->xmin = std::pow(10.0, firstDecade - 0.5);
        state->xmax = std::pow(10.0, firstDecade + 10.5);
        QCOMPARE(numbersBelow(makemetafile(*state, targetGeometry(250, 375, 1))), numbers);
    }

    // bode.dat on a logarithmic X and a decibel Y: no text meets another or crosses the frame, on
    // the page, in a small and a large window and in a small and a large bitmap file; voltage.dat,
    // with captions on both sides, in windows too small for them beside the numbers. The annotation
    // is the user's to place and is left out. (In a window below about 450 x 340 the note of bode.dat
    // has no room under the X caption.)
    void noTextMeetsAnother_data() {
        QTest::addColumn<QString>("example");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("file");
        QTest::newRow("bode, the page") << "bode.dat" << 500 << 375 << true;
        QTest::newRow("bode, small window") << "bode.dat" << 450 << 340 << false;
        QTest::newRow("bode, large window") << "bode.dat" << 1600 << 1000 << false;
        QTest::newRow("bode, tall window") << "bode.dat" << 450 << 900 << false;
        QTest::newRow("bode, small bitmap") << "bode.dat" << 320 << 240 << true;
        QTest::newRow("bode, large bitmap") << "bode.dat" << 1600 << 1000 << true;
        QTest::newRow("voltage, small window") << "voltage.dat" << 320 << 240 << false;
        QTest::newRow("voltage, narrow window") << "voltage.dat" << 300 << 600 << false;
    }
    void noTextMeetsAnother() {
        QFETCH(QString, example);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, file);
        auto state = std::make_unique<PlotState>();
        static DataReader reader;
        RecordingSink messages;
        const QByteArray path = QByteArray(ORBINAX_SOURCE_DIR "/examples/") + example.toLatin1();
        const ReadResult read = reader.readFile(*state, path.constData(), messages);
        QVERIFY(read.accepted);
        state->start_options.style = StyleChoice::Clear;
        PlotChoices choices;
        if (example == "bode.dat") {
            choices.xlog = IDM_X_LOG;
            choices.ylog = IDM_Y_DB;
        }
        QVERIFY(preparePlot(*state, read.nsets, choices, messages));
        const TargetGeometry target =
            file ? pictureFileGeometry(width, height) : targetGeometry(width, height, 1);
        const Recording r = makemetafile(*state, target);

        std::vector<gpiop::CharStringAt> texts;
        for (const auto& op : opsOf<gpiop::CharStringAt>(r))
            if (op.text != state->anno_msg[0]) texts.push_back(op);
        QVERIFY(texts.size() > 10);
        const QString fault = textsApart(texts, r.page);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Numbers too wide for the side of the page beside the frame are drawn smaller and stay on it,
    // clear of the frame and of each other: a table's long values, scientific labels of a
    // logarithmic axis, on the left and on a right axis of either kind.
    void wideNumbersStayOnThePage_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("ylog");
        QTest::addColumn<int>("labels");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        const QString wide = "x,y,r\n1,123456.781,2\n2,123457.250,3\n3,123458.500,4\n";
        const QString wideRight = "x,y,r\n1,1,123456.781\n2,10,123457.250\n3,100,123458.500\n";
        const QString decades = "x,y,r\n1,1,0.01\n2,10,0.1\n3,100,1\n";
        const int autoLabels = IDM_LABEL_AUTO, scientific = IDM_LABEL_SCI;
        QTest::newRow("long values") << wide << int(IDM_Y_LINEAR) << autoLabels << 500 << 375;
        QTest::newRow("long values, small window") << "x,y\n1,123456.781\n2,123457.250\n3,123458.500\n"
                                                   << int(IDM_Y_LINEAR) << autoLabels << 320 << 240;
        QTest::newRow("long right values") << wideRight << int(IDM_Y_LINEAR) << autoLabels << 500 << 375;
        QTest::newRow("long right values, decibel") << wideRight << int(IDM_Y_DB) << autoLabels << 500 << 375;
        QTest::newRow("long right values, logarithmic")
            << wideRight << int(IDM_Y_LOG) << autoLabels << 500 << 375;
        QTest::newRow("scientific, logarithmic") << decades << int(IDM_Y_LOG) << scientific << 500 << 375;
        QTest::newRow("scientific, large window") << decades << int(IDM_Y_LOG) << scientific << 1600 << 1000;
    }
    void wideNumbersStayOnThePage() {
        QFETCH(QString, rows);
        QFETCH(int, ylog);
        QFETCH(int, labels);
        QFETCH(int, width);
        QFETCH(int, height);
        TableOptions options;
        if (rows.startsWith("x,y,r")) options.rightAxis = {"r"};
        auto state = std::make_unique<PlotState>();
        state->table = makeTablePlot(std::move(readTable(rows.toStdString(), options).table));
        state->style = PlotStyle::Clear;
        state->ylog = ylog;
        state->labl_cnvt = labels;
        std::strcpy(state->label[1], "Pressure");
        std::strcpy(state->label[3], "Flow");
        RecordingSink sink;
        autoscale(*state, sink);
        const Recording r = makemetafile(*state, targetGeometry(width, height, 1));
        const std::vector<gpiop::CharStringAt> texts = opsOf<gpiop::CharStringAt>(r);
        QVERIFY(texts.size() > 10);
        const QString fault = textsApart(texts, r.page);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // Numbers that would touch are thinned to every second, fifth or tenth line, never more.
    void thinningStride_data() {
        QTest::addColumn<double>("pitch");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("stride");
        QTest::newRow("room for all") << 40.0 << 20.0 << 1;
        QTest::newRow("every second") << 15.0 << 20.0 << 2;
        QTest::newRow("every fifth") << 6.0 << 20.0 << 5;
        QTest::newRow("every tenth") << 3.0 << 20.0 << 10;
    }
    void thinningStride() {
        QFETCH(double, pitch);
        QFETCH(double, width);
        QFETCH(int, stride);
        std::vector<double> centres, extents;
        std::vector<long> anchors;
        for (int k = 0; k < 41; ++k) {
            centres.push_back(k * pitch);
            extents.push_back(width);
            anchors.push_back(k);
        }
        QCOMPARE(::thinningStride(centres, extents, anchors, 4), stride);
    }

    // Eight colour-blind-safe colours, darkest first, solid lines; later sets repeat the colours
    // with dashes. The classic style keeps its sixteen colours.
    void palette() {
        const Rgb expected[] = {{0, 114, 178}, {213, 94, 0},   {0, 158, 115}, {204, 121, 167},
                                {230, 159, 0}, {86, 180, 233}, {0, 0, 0},     {100, 84, 24}};
        auto state = linearState();
        state->style = PlotStyle::Clear;
        for (int j = 0; j < 16; ++j) {
            QCOMPARE(colorRgb(styledCurveColor(*state, j)), expected[j % 8]);
            QCOMPARE(styledCurveLineType(*state, j),
                     j < 8 ? std::int32_t(LINETYPE_SOLID) : styledCurveLineType(*state, 8));
        }
        QVERIFY(styledCurveLineType(*state, 8) != LINETYPE_SOLID);
        QVERIFY(styledCurveLineType(*state, 16) != styledCurveLineType(*state, 8));
        QCOMPARE(styledCurveLineWidth(*state), LINEWIDTH_CURVE);
        state->line_color = IDM_COLOR_BLACK;
        QCOMPARE(colorRgb(styledCurveColor(*state, 3)), (Rgb{0, 0, 0}));

        state->style = PlotStyle::Classic;
        state->line_color = IDM_COLOR_AUTO;
        for (int j = 0; j < 16; ++j)
            QCOMPARE(styledCurveColor(*state, j), curveColor(IDM_COLOR_AUTO, j));
        QCOMPARE(colorRgb(CLR_YELLOW), (Rgb{255, 255, 0}));
    }

    // The curves and markers of a recording carry the set's colour.
    void curvesAndMarkersInTheSetsColour() {
        auto state = captionedState();
        state->markers_on = IDM_MARKERS_ON;
        const Recording r = makemetafile(*state);
        const auto markers = opsOf<gpiop::PolyMarker>(r); // the sets', then the legend's samples
        QVERIFY(markers.size() >= 2);
        QCOMPARE(markers[0].attrs.color, clearPaletteColor(0));
        QCOMPARE(markers[1].attrs.color, clearPaletteColor(1));
        const auto lines = opsOf<gpiop::PolyLine>(r);
        QVERIFY(std::ranges::any_of(lines, [](const auto& op) {
            return op.attrs.color == clearPaletteColor(0) && op.attrs.lineWidth == LINEWIDTH_CURVE;
        }));
    }
};

QTEST_APPLESS_MAIN(TestClearStyle)
#include "test_clear_style.moc"
