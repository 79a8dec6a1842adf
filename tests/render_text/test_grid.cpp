// The Cartesian grid on the recording: grid values per axis kind, line coordinates, label texts and
// their baseline starts, and the passes that cannot be drawn.
#include "plot/render/grid.h"

#include "RecordedOps.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// Draws only the Cartesian grid onto a fresh page and compares the recorded lines and numbers with
// positions worked out by hand. A test fills a plot through plotWith and calls drawGrid, which
// computes the scales first, because the grid code reads them and does not derive them here. The
// recording is then split two ways: line passes in drawing order, Y1 before X, and numbers by
// where their baseline starts. The renderer's working storage is shared by all tests, so whatever
// is read from it belongs to the latest drawGrid. The frame runs from 50 to 450 across and from 50
// to 350 up, and line coordinates are cut to whole units, not rounded.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Widths and heights are 16.16 fixed point. 400 * 65536 / 55 is 476625.45, cut to 476625, which is
// about 7.27 units wide.
constexpr SIZEF kLabelBox{476625, 6 * 65536}; // 400 * 65536 / 55 by 6.0

// The limits are floats on purpose: a step such as 0.1f carries its rounding error into the plot,
// and several expected results below depend on it.
struct Axis {
    float min, max, step;
};

// Fields not set here keep their defaults, and tests that set no axis kind count on both axes
// being linear.
std::unique_ptr<PlotState> plotWith(Axis x, Axis y) {
    auto ps = std::make_unique<PlotState>();
    ps->xmin = x.min, ps->xmax = x.max, ps->xgrid = x.step;
    ps->ymin = y.min, ps->ymax = y.max, ps->ygrid = y.step;
    return ps;
}

// The scale values the renderer computes on entry, before the grid.
void applyScales(PlotState& ps, RendererStatics& statics) {
    // Page units per value over the frame's height of 300: limits 0 and 10 give 30, so the value 2
    // lies at 50 + 2 * 30 = 110. Equal limits divide by zero and give an infinite scale, and
    // swapped ones a negative scale; both are handed on as they are, for the grid to refuse.
    ps.yscale = static_cast<float>(300.0 / (static_cast<double>(ps.ymax) - ps.ymin));
    ps.xscale = static_cast<float>(PlotState::xwidth / (static_cast<double>(ps.xmax) - ps.xmin));
    // Logarithmic axes also need their span in decades, for example 3 for 1 to 1000. On other axes
    // the shared storage keeps the span of an earlier drawing. A minimum of 0 makes the span
    // infinite and a negative one makes it NaN.
    if (ps.xlog == IDM_X_LOG)
        statics.log_xscale = static_cast<float>(std::log10(ps.xmax) - std::log10(ps.xmin));
    if (ps.ylog == IDM_Y_LOG)
        statics.log_yscale = static_cast<float>(std::log10(ps.ymax) - std::log10(ps.ymin));
}

// The renderer's working storage as the last drawGrid left it.
RendererStatics& gridStatics() {
    // One instance lives through the whole run, so values from one test are still there in the
    // next. Read it before drawing again.
    static RendererStatics statics;
    return statics;
}

// The scales are computed anew on each call, so a test may change the plot and draw it again. Each
// call also gets its own page, which the caller owns, so recordings do not add up.
std::unique_ptr<PresentationSpace> drawGrid(PlotState& ps) {
    RendererStatics& statics = gridStatics();
    applyScales(ps, statics);
    auto hps = GpiCreatePS({500, 375});
    drawCartesianGrid(ps, statics, hps.get());
    return hps;
}

// A horizontal line goes from the left frame edge to the right one, whereas both ends of a
// vertical line share one x. The first line is enough to tell the passes apart; the size check
// keeps an empty pass from being indexed.
bool isHorizontalPass(const gpiop::PolyLineDisjoint& pass) {
    return pass.points.size() >= 2 && pass.points[0].x == 50 && pass.points[1].x == 450;
}

// Texts whose baseline starts at `x` (Y2 numbers) or below the frame (X numbers), in order.
std::vector<gpiop::CharStringAt> textsWhere(const PresentationSpace& ps, bool (*match)(const POINTL&)) {
    std::vector<gpiop::CharStringAt> found;
    for (const auto& text : recordedTexts(ps))
        if (match(text.at)) found.push_back(text);
    return found;
}
// The height limit is needed because the number under the first X line also starts left of 50, for
// example at 49, but at height 43. The lowest Y1 number stands at 50 - 1 = 49.
bool onTheLeft(const POINTL& p) {
    return p.x < 50 && p.y >= 49;
}
// Y2 numbers start exactly on the right frame edge. An X number under a line at 450 is centred, so
// it starts further left.
bool onTheRight(const POINTL& p) {
    return p.x == 450;
}
// X numbers share one baseline, 7 units under the frame's lower edge.
bool belowTheFrame(const POINTL& p) {
    return p.y == 43;
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT
  private slots:
    void y1LinearLinesAndLabels() {
        auto ps = plotWith({0, 100, 50}, {0, 10, 2});
        auto hps = drawGrid(*ps);

        const auto passes = recordedOps<gpiop::PolyLineDisjoint>(*hps);
        QCOMPARE(passes.size(), size_t(2));
        // Y1 pass first: six horizontal lines across the frame.
        const int heights[] = {50, 110, 170, 230, 290, 350};
        // Two end points are stored for each line, left end first, so line k occupies points 2k
        // and 2k + 1.
        QCOMPARE(passes[0].points.size(), size_t(12));
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(passes[0].points[2 * k], (POINTL{50, heights[k]}));
            QCOMPARE(passes[0].points[2 * k + 1], (POINTL{450, heights[k]}));
        }
        // The value is 6 for three lines, so end points are counted, and the X pass has replaced
        // the 12 of the Y1 pass.
        QCOMPARE(gridStatics().n_lines, 6); // the X pass: three lines

        const auto labels = textsWhere(*hps, onTheLeft);
        const char* texts[] = {"0", "2", "4", "6", "8", "10"};
        // Longer numbers start further left so that they end beside the frame: one character is
        // shifted by 5, and the two of "10" by 9.
        const int starts[] = {45, 45, 45, 45, 45, 41};
        QCOMPARE(labels.size(), size_t(6));
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(QString::fromStdString(labels[k].text), QString(texts[k]));
            QCOMPARE(labels[k].at, (POINTL{starts[k], heights[k] - 1}));
            QCOMPARE(labels[k].attrs.charBox, kLabelBox);
            QCOMPARE(labels[k].attrs.charMode, CM_MODE3);
        }
        // Labels are drawn before the lines of their pass.
        QVERIFY(std::holds_alternative<gpiop::CharStringAt>(hps->recording.ops[0]));
        // Six numbers fill operations 0 to 5, so the line pass must be operation 6, with nothing
        // recorded in between.
        QVERIFY(std::holds_alternative<gpiop::PolyLineDisjoint>(hps->recording.ops[6]));
    }

    // The other Y1 kinds: every line numbered, the decibel suffix on all but the first.
    void y1Kinds_data() {
        QTest::addColumn<int>("ylog");
        QTest::addColumn<float>("ymin");
        QTest::addColumn<float>("ymax");
        QTest::addColumn<float>("ygrid");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QStringList>("labels");
        // The first line is at the minimum and the others are on whole steps, so 100 follows 1,
        // not 101. The axis spans 3 decades over 300 units: 500 lies at 50 + 100 * 2.699 = 319.9,
        // cut to 319. 999 / 100 allows nine steps, so there is no line at 1000.
        QTest::newRow("logarithmic 1 .. 1000 step 100")
            << int(IDM_Y_LOG) << 1.f << 1000.f << 100.f
            << QList<int>{50, 250, 280, 297, 310, 319, 327, 334, 340, 345}
            << QStringList{"1", "100", "200", "300", "400", "500", "600", "700", "800", "900"};
        // The scale is 300 / 23.5 = 12.77. After the minimum the lines fall on multiples of 2, so
        // 0 lies at 50 + 3.5 * 12.77 = 94.7, cut to 94. 23.5 / 2 allows eleven steps, which end at
        // 18, short of the maximum.
        QTest::newRow("decibel -3.5 .. 20 step 2")
            << int(IDM_Y_DB) << -3.5f << 20.f << 2.f
            << QList<int>{50, 69, 94, 120, 145, 171, 196, 222, 247, 273, 298, 324}
            << QStringList{"-3.5", "-2dB", "0dB",  "2dB",  "4dB",  "6dB",
                           "8dB",  "10dB", "12dB", "14dB", "16dB", "18dB"};
    }

    void y1Kinds() {
        QFETCH(int, ylog);
        QFETCH(float, ymin);
        QFETCH(float, ymax);
        QFETCH(float, ygrid);
        QFETCH(QList<int>, lines);
        QFETCH(QStringList, labels);
        auto ps = plotWith({0, 100, 50}, {ymin, ymax, ygrid});
        ps->ylog = ylog;
        auto hps = drawGrid(*ps);
        // The Y1 pass is recorded first, so element 0 holds the horizontal lines.
        const auto horizontal = recordedOps<gpiop::PolyLineDisjoint>(*hps).at(0);
        const auto left = textsWhere(*hps, onTheLeft);
        QCOMPARE(horizontal.points.size(), size_t(2 * lines.size()));
        QCOMPARE(left.size(), size_t(labels.size()));
        for (int k = 0; k < lines.size(); ++k) {
            QCOMPARE(horizontal.points[2 * k].y, lines[k]);
            QCOMPARE(QString::fromStdString(left[k].text), labels[k]);
            QCOMPARE(left[k].at.y, lines[k] - 1);
        }
    }

    void quotientJustBelowAWholeNumberLosesTheLastLine() {
        // 0.1f is slightly more than 0.1, so 1 / 0.1f is about 9.99999985 and is cut to 9.
        // Rounding the quotient instead would add a line at the upper limit and change this
        // picture.
        auto ps = plotWith({0, 100, 50}, {0, 1, 0.1f});
        auto hps = drawGrid(*ps);
        const auto passes = recordedOps<gpiop::PolyLineDisjoint>(*hps);
        QCOMPARE(passes[0].points.size(), size_t(20)); // K = 9: ten lines, 0 to 0.9
        const auto labels = textsWhere(*hps, onTheLeft);
        QCOMPARE(labels.size(), size_t(10));
        QCOMPARE(QString::fromStdString(labels.back().text), QString("0.9"));
    }

    void y2NumbersStandAtTheY1Lines() {
        auto ps = plotWith({0, 100, 50}, {0, 10, 2});
        ps->rt_axis = 1;
        ps->ymin1 = 0;
        // The Y2 axis draws no lines of its own. Its numbers count on from ymin1 by ygrid1 at each
        // Y1 line, so the sixth line, which is 10 on the left, reads 5 * 50 = 250 on the right.
        ps->ygrid1 = 50;
        ps->y_plot_modulus = 360; // never used for the Y2 numbers
        ps->ylog = IDM_Y_LINEAR;
        auto hps = drawGrid(*ps);
        const auto right = textsWhere(*hps, onTheRight);
        const char* texts[] = {"0", "50", "100", "150", "200", "250"};
        QCOMPARE(right.size(), size_t(6));
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(QString::fromStdString(right[k].text), QString(texts[k]));
            QCOMPARE(right[k].at, (POINTL{450, 50 + 60 * k - 1}));
        }
    }

    // The number at one line of one axis. A float step summed from a negative minimum misses zero by
    // a hair (-1 + 10 * 0.1f is 1.49e-08): linear and decibel axes number it 0, logarithmic axes keep
    // their values. The Y2 rows set ymin1 and ygrid1 beside a Y1 axis 0 .. 10 step 1.
    void numberAtOneLine_data() {
        QTest::addColumn<QString>("axis");
        QTest::addColumn<int>("kind");
        QTest::addColumn<float>("min");
        QTest::addColumn<float>("step");
        QTest::addColumn<float>("modulus");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expected");
        // The Y constants name the kind in all rows, X rows included; the test translates them for
        // the X axis.
        const int lin = IDM_Y_LINEAR;
        QTest::newRow("Y1 linear, zero from -1 in steps of 0.1")
            << "y1" << lin << -1.f << 0.1f << 0.f << 10 << "0";
        QTest::newRow("Y1 fixed format of that zero")
            << "y1 fixed" << lin << -1.f << 0.1f << 0.f << 10 << "0.00";
        QTest::newRow("Y1 modulus form of that zero") << "y1" << lin << -1.f << 0.1f << 1.f << 10 << "0m +0";
        // One line before zero the sum is about -0.09999999. It must still read -0.1, which shows
        // that only values a hair from zero are replaced.
        QTest::newRow("Y1 beside zero keeps its value") << "y1" << lin << -1.f << 0.1f << 0.f << 9 << "-0.1";
        // Minimum 1e-7, maximum 1 and step 1 leave a single line. It is the first one, so it has
        // no decibel suffix.
        QTest::newRow("Y1 decibel minimum a hair off zero")
            << "y1" << int(IDM_Y_DB) << 1e-7f << 1.f << 0.f << 0 << "0";
        QTest::newRow("Y1 logarithmic minimum stays")
            << "y1" << int(IDM_Y_LOG) << 1e-7f << 1.f << 0.f << 0 << "1e-07";
        QTest::newRow("X linear, zero from -1 in steps of 0.1")
            << "x" << lin << -1.f << 0.1f << 0.f << 5 << "0";
        QTest::newRow("X modulus form of that zero") << "x" << lin << -1.f << 0.1f << 1.f << 5 << "0m +0";
        QTest::newRow("Y2, zero from -1 in steps of 0.1") << "y2" << lin << -1.f << 0.1f << 0.f << 10 << "0";
        // 3e38 + 10 * 5e37 is beyond the float range: the number is still the sum, never "inf".
        QTest::newRow("Y2 beyond the float range") << "y2" << lin << 3e38f << 5e37f << 0.f << 10 << "8e+38";
        QTest::newRow("Y2 below the float range") << "y2" << lin << -3e38f << -5e37f << 0.f << 10 << "-8e+38";
    }

    void numberAtOneLine() {
        QFETCH(QString, axis);
        QFETCH(int, kind);
        QFETCH(float, min);
        QFETCH(float, step);
        QFETCH(float, modulus);
        QFETCH(int, line);
        QFETCH(QString, expected);
        const bool y2 = axis == "y2";
        // For Y2 rows this plot is thrown away and replaced below, because their minimum and step
        // belong to the right axis and not to the one that places the lines.
        auto ps = axis == "x" ? plotWith({min, 1, step}, {0, 10, 5}) : plotWith({0, 100, 50}, {min, 1, step});
        if (y2) {
            // Limits 0 to 10 with step 1 give eleven Y1 lines, so a Y2 number with index 10
            // exists.
            ps = plotWith({0, 100, 50}, {0, 10, 1});
            ps->rt_axis = 1;
            ps->ymin1 = min;
            ps->ygrid1 = step;
        }
        // The suffix of the axis name selects the fixed format; "y1 fixed" otherwise takes the
        // same path as "y1".
        if (axis.endsWith("fixed")) ps->labl_cnvt = IDM_LABEL_FIXED;
        if (axis == "x") {
            ps->xlog = kind == IDM_Y_LINEAR ? IDM_X_LINEAR : kind == IDM_Y_DB ? IDM_X_DB : IDM_X_LOG;
            ps->x_plot_modulus = modulus;
        } else {
            ps->ylog = kind;
            ps->y_plot_modulus = modulus;
        }
        auto hps = drawGrid(*ps);
        const auto numbers = textsWhere(*hps, y2 ? onTheRight : axis == "x" ? belowTheFrame : onTheLeft);
        // Too few numbers must end the test here, before the list is indexed past its end.
        QVERIFY(line < int(numbers.size()));
        QCOMPARE(QString::fromStdString(numbers[line].text), expected);
    }

    // X passes: line positions and the numbers under every other line.
    void xPass_data() {
        QTest::addColumn<int>("xlog");
        QTest::addColumn<float>("xmin");
        QTest::addColumn<float>("xmax");
        QTest::addColumn<float>("xgrid");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("labelStarts");

        // Decibel: first line at the minimum, the rest on whole steps; xscale 400 / 23.5.
        QTest::newRow("decibel -3.5 .. 20 step 2")
            << int(IDM_X_DB) << -3.5f << 20.f << 2.f
            << QList<int>{50, 75, 109, 143, 177, 211, 245, 279, 313, 347, 381, 415}
            << QStringList{"-3.5", "0dB", "4dB", "8dB", "12dB", "16dB"}
            << QList<int>{43, 104, 172, 240, 306, 374};
        // Logarithmic: lines evenly spaced in value (2, 100, 200, ... 900); K = 9 is odd, so 900 has no
        // number.
        QTest::newRow("logarithmic 2 .. 1000 step 100")
            << int(IDM_X_LOG) << 2.f << 1000.f << 100.f
            << QList<int>{50, 301, 346, 372, 391, 405, 417, 427, 435, 443}
            << QStringList{"2", "200", "400", "600", "800"} << QList<int>{49, 341, 386, 412, 430};
        QTest::newRow("linear 0 .. 10 step 2, odd K")
            << int(IDM_X_LINEAR) << 0.f << 10.f << 2.f << QList<int>{50, 130, 210, 290, 370, 450}
            << QStringList{"0", "4", "8"} << QList<int>{49, 209, 369};
    }

    void xPass() {
        QFETCH(int, xlog);
        QFETCH(float, xmin);
        QFETCH(float, xmax);
        QFETCH(float, xgrid);
        QFETCH(QList<int>, lines);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, labelStarts);

        auto ps = plotWith({xmin, xmax, xgrid}, {0, 10, 5});
        ps->xlog = xlog;
        auto hps = drawGrid(*ps);

        const auto passes = recordedOps<gpiop::PolyLineDisjoint>(*hps);
        QCOMPARE(passes.size(), size_t(2));
        // Index 1 is the X pass, because the Y axis set up here can be drawn and comes first.
        const auto& vertical = passes[1];
        QCOMPARE(vertical.points.size(), size_t(2 * lines.size()));
        for (int k = 0; k < lines.size(); ++k) {
            QCOMPARE(vertical.points[2 * k], (POINTL{lines[k], 50}));
            QCOMPARE(vertical.points[2 * k + 1], (POINTL{lines[k], 350}));
        }
        const auto below = textsWhere(*hps, belowTheFrame);
        QCOMPARE(below.size(), size_t(labels.size()));
        for (int i = 0; i < labels.size(); ++i) {
            QCOMPARE(QString::fromStdString(below[i].text), labels[i]);
            QCOMPARE(below[i].at.x, labelStarts[i]);
            QCOMPARE(below[i].attrs.charBox, kLabelBox); // the box the Y1 pass set
        }
    }

    // Left shift of a label by its length: Y1 numbers end just left of the frame, X numbers are
    // centred under their line.
    void labelOffsetsByLength_data() {
        QTest::addColumn<int>("labl_cnvt");
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("y1Shift");
        QTest::addColumn<int>("xShift");
        const int autoFmt = IDM_LABEL_AUTO, fixed = IDM_LABEL_FIXED;
        // The rows reach their lengths through the format: the automatic one writes 5 as "5",
        // while the fixed one adds two decimals, so 0 becomes "0.00" and 1000000 becomes
        // "1000000.00". With each further character the Y1 shift grows by 3 or 4 units and the X
        // shift by 1 or 2.
        QTest::newRow("1 character") << autoFmt << 5.f << 1 << 5 << 1;
        QTest::newRow("2 characters") << autoFmt << 10.f << 2 << 9 << 3;
        QTest::newRow("3 characters") << autoFmt << 100.f << 3 << 13 << 5;
        QTest::newRow("4 characters") << fixed << 0.f << 4 << 16 << 7;
        QTest::newRow("5 characters") << fixed << 10.f << 5 << 20 << 9;
        QTest::newRow("6 characters") << fixed << 100.f << 6 << 23 << 10;
        QTest::newRow("7 characters") << fixed << 1000.f << 7 << 27 << 12;
        QTest::newRow("8 characters") << fixed << 10000.f << 8 << 31 << 14;
        QTest::newRow("9 characters") << fixed << 100000.f << 9 << 34 << 16;
        QTest::newRow("10 characters") << fixed << 1000000.f << 10 << 38 << 18;
    }

    void labelOffsetsByLength() {
        QFETCH(int, labl_cnvt);
        QFETCH(float, value);
        QFETCH(int, length);
        QFETCH(int, y1Shift);
        QFETCH(int, xShift);
        // The tested value is the minimum of both axes, so its lines run through the frame's lower
        // left corner at (50, 50). The first number on each side then shows its shift directly.
        auto ps = plotWith({value, value + 1, 1}, {value, value + 1, 1});
        ps->labl_cnvt = labl_cnvt;
        auto hps = drawGrid(*ps);
        const auto left = textsWhere(*hps, onTheLeft);
        const auto below = textsWhere(*hps, belowTheFrame);
        QVERIFY(!left.empty() && !below.empty());
        QCOMPARE(int(left[0].text.size()), length);
        QCOMPARE(left[0].at, (POINTL{50 - y1Shift, 49}));
        QCOMPARE(below[0].at, (POINTL{50 - xShift, 43}));
    }

    void noNumbersWithoutAFormatUnlessAModulusIsSet() {
        auto ps = plotWith({0, 720, 360}, {0, 10, 5});
        ps->labl_cnvt = IDM_LABEL_NONE;
        auto hps = drawGrid(*ps);
        QVERIFY(recordedTexts(*hps).empty());
        // Switching the numbers off leaves the lines of both passes in place.
        QCOMPARE(recordedOps<gpiop::PolyLineDisjoint>(*hps).size(), size_t(2));

        ps->x_plot_modulus = 360;
        hps = drawGrid(*ps);
        const auto below = textsWhere(*hps, belowTheFrame);
        QCOMPARE(below.size(), size_t(2));
        QCOMPARE(QString::fromStdString(below[0].text), QString("0m +0"));
        QCOMPARE(QString::fromStdString(below[1].text), QString("2m +0"));
    }

    // Axes the grid cannot be drawn for: that pass draws nothing, the other pass is untouched.
    void passesThatCannotBeDrawnAreSkipped_data() {
        QTest::addColumn<int>("ylog");
        QTest::addColumn<float>("ymin");
        QTest::addColumn<float>("ymax");
        QTest::addColumn<float>("ygrid");
        const int lin = IDM_Y_LINEAR, log = IDM_Y_LOG, db = IDM_Y_DB;
        QTest::newRow("zero step") << lin << 0.f << 10.f << 0.f;
        QTest::newRow("negative step") << lin << 0.f << 10.f << -2.f;
        QTest::newRow("step not a number") << lin << 0.f << 10.f << kNaN;
        // 10 divided by an infinite step is 0, which looks like a valid count of steps, so the
        // step itself has to be refused.
        QTest::newRow("infinite step") << lin << 0.f << 10.f << kInf;
        QTest::newRow("equal limits") << lin << 5.f << 5.f << 1.f;
        // Here the grid is stricter than the curves, which are still drawn between swapped limits.
        QTest::newRow("swapped limits") << lin << 10.f << 0.f << 2.f;
        QTest::newRow("limit not a number") << lin << kNaN << 10.f << 2.f;
        QTest::newRow("infinite limit") << lin << 0.f << kInf << 2.f;
        QTest::newRow("logarithmic, minimum 0") << log << 0.f << 100.f << 10.f;
        QTest::newRow("logarithmic, negative minimum") << log << -5.f << 100.f << 10.f;
        QTest::newRow("decibel, equal limits") << db << 3.f << 3.f << 1.f;
    }

    void passesThatCannotBeDrawnAreSkipped() {
        QFETCH(int, ylog);
        QFETCH(float, ymin);
        QFETCH(float, ymax);
        QFETCH(float, ygrid);
        // The X axis is a plain 0 to 100 with step 50. Its three lines and two numbers must appear
        // whatever the Y1 row does.
        auto ps = plotWith({0, 100, 50}, {ymin, ymax, ygrid});
        ps->ylog = ylog;
        auto hps = drawGrid(*ps);
        const auto passes = recordedOps<gpiop::PolyLineDisjoint>(*hps);
        QCOMPARE(passes.size(), size_t(1));
        // One pass is left, and it has to be the vertical one; the count alone would not tell
        // which axis was skipped.
        QVERIFY(!isHorizontalPass(passes[0]));
        QVERIFY(textsWhere(*hps, onTheLeft).empty());
        // The X numbers keep their box and place although the Y1 pass set nothing.
        const auto below = textsWhere(*hps, belowTheFrame);
        // Of the lines at 0, 50 and 100 the first and the third carry numbers.
        QCOMPARE(below.size(), size_t(2));
        QCOMPARE(below[0].attrs.charBox, kLabelBox);

        // The same axis on X skips the X pass instead.
        auto swapped = plotWith({ymin, ymax, ygrid}, {0, 10, 5});
        // The kind has to move to X along with the limits; otherwise the logarithmic rows would
        // test a linear axis, where a minimum of 0 is fine.
        swapped->xlog = ylog == IDM_Y_LOG ? IDM_X_LOG : ylog == IDM_Y_DB ? IDM_X_DB : IDM_X_LINEAR;
        hps = drawGrid(*swapped);
        const auto yOnly = recordedOps<gpiop::PolyLineDisjoint>(*hps);
        QCOMPARE(yOnly.size(), size_t(1));
        QVERIFY(isHorizontalPass(yOnly[0]));
        QVERIFY(textsWhere(*hps, belowTheFrame).empty());
    }

    // More lines than the point list holds: the first 625 are drawn, numbered as usual.
    void passesOfMoreThan625LinesDrawTheFirst625_data() {
        QTest::addColumn<float>("ymax");
        QTest::addColumn<float>("ygrid");
        QTest::addColumn<int>("lastHeight");
        QTest::newRow("1001 lines") << 1000.f << 1.f << 237; // line 624: 624 * 0.3 + 50
        // 1 / 1e-30 is far beyond any integer type, so the limit must act before the quotient is
        // converted. All 625 lines fall on the lower edge, at height 50.
        QTest::newRow("a step of 1e-30") << 1.f << 1e-30f << 50;
    }

    void passesOfMoreThan625LinesDrawTheFirst625() {
        QFETCH(float, ymax);
        QFETCH(float, ygrid);
        QFETCH(int, lastHeight);
        // Both axes get the same limits, so one row exercises the cut in both passes.
        auto ps = plotWith({0, ymax, ygrid}, {0, ymax, ygrid});
        auto hps = drawGrid(*ps);
        const auto passes = recordedOps<gpiop::PolyLineDisjoint>(*hps);
        QCOMPARE(passes.size(), size_t(2));
        // The list is filled exactly: 625 lines with two end points each take 1250 slots.
        QCOMPARE(passes[0].points.size(), size_t(kPointSlots));
        QCOMPARE(passes[0].points.back(), (POINTL{450, lastHeight}));
        QCOMPARE(passes[1].points.size(), size_t(kPointSlots));
        QCOMPARE(textsWhere(*hps, onTheLeft).size(), size_t(kMaxGridLines));
    }
};

// No application object is created; the recordings are made and compared without a window.
QTEST_APPLESS_MAIN(TestGrid)
#include "test_grid.moc"
