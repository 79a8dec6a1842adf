// The right axis beside a logarithmic or decibel left axis: in the clear style its sets are drawn
// against a scale of its own with its own numbers, and a set that scale cannot show is named in a
// note under the frame; in the classic style every right-axis set is left out there, as before.
#include "platform/gpi/PlotFont.h"
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/render/curves.h"
#include "plot/render/makemetafile.h"
#include "plot/render/right_axis_sets.h"
#include "plot/render/target_geometry.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "render_fixture.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace render_test;

Q_DECLARE_METATYPE(PlotStyle)
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// X 1, 2, 3 for every set; the left axis 1, 10, 100; the right-axis sets as given.
std::unique_ptr<PlotState> classicState(const std::vector<std::vector<float>>& right) {
    auto state = std::make_unique<PlotState>();
    addSet(*state, {1, 2, 3}, {1, 10, 100});
    for (const std::vector<float>& values : right)
        addSet(*state, {1, 2, 3}, values, 1);
    return state;
}

// The same as a table: columns "left" and "r1", "r2", ... on the right axis.
std::unique_ptr<PlotState> tableState(const std::vector<std::vector<float>>& right,
                                      const std::vector<double>& left = {1, 10, 100}) {
    std::string text = "x,left";
    TableOptions options;
    for (std::size_t j = 0; j < right.size(); ++j) {
        options.rightAxis.push_back(std::string("r").append(std::to_string(j + 1)));
        text.append(",").append(options.rightAxis.back());
    }
    for (int i = 0; i < 3; ++i) {
        text.append("\n").append(std::to_string(i + 1)).append(",").append(std::to_string(left[i]));
        for (const std::vector<float>& values : right)
            text.append(",").append(std::to_string(values[i]));
    }
    auto state = std::make_unique<PlotState>();
    state->table = makeTablePlot(std::move(readTable(text + "\n", options).table));
    return state;
}

std::unique_ptr<PlotState> scaledState(bool table, int ylog, PlotStyle style,
                                       const std::vector<std::vector<float>>& right) {
    auto state = table ? tableState(right) : classicState(right);
    state->ylog = ylog;
    state->style = style;
    // The legend's samples carry the right-axis marker too; these pictures are about the axis.
    state->legend = LegendChoice::Hidden;
    RecordingSink sink;
    autoscale(*state, sink);
    return state;
}

// Page heights of the markers of the right-axis sets, in drawing order.
std::vector<double> rightAxisPointHeights(const Recording& picture) {
    std::vector<double> heights;
    for (const auto& op : opsOf<gpiop::PolyMarker>(picture))
        if (op.attrs.marker == kRightAxisMarker)
            for (const POINTL& point : op.points)
                heights.push_back(point.y);
    for (const auto& op : opsOf<gpiop::Series>(picture))
        if (op.attrs.marker == kRightAxisMarker)
            for (const PagePoint& point : op.source->markers(0, 500, 100))
                heights.push_back(point.y);
    return heights;
}

// A text and the height of the line it is numbered at.
using Numbers = std::vector<std::pair<std::string, std::int32_t>>;

// The right axis's own numbers: texts that start a gap right of the frame, their baselines half
// the capitals' height (of 9 pt on the page) below their lines.
constexpr std::int32_t kRightNumbersX = 454;
constexpr std::int32_t kBaselineDrop = 4;
Numbers rightAxisNumbers(const Recording& picture) {
    Numbers numbers;
    for (const auto& op : opsOf<gpiop::CharStringAt>(picture))
        if (op.at.x == kRightNumbersX) numbers.emplace_back(op.text, op.at.y + kBaselineDrop);
    return numbers;
}

// The Y1 numbers, from the foot of the frame up: level texts left of the frame beside it (a Y
// caption with no room there stands above it).
std::vector<std::string> leftAxisNumbers(const Recording& picture) {
    std::vector<std::string> numbers;
    for (const auto& op : opsOf<gpiop::CharStringAt>(picture))
        if (op.at.x < PlotState::ptl.x && op.at.y > PlotState::ptl.y - 8 && op.at.y < PlotState::ptl2.y &&
            op.attrs.charAngle.y == 0)
            numbers.push_back(op.text);
    return numbers;
}

// Texts that start below the X numbers other than the X caption: the note.
std::vector<std::string> textsUnderTheFrame(const Recording& picture, const PlotState& state) {
    std::vector<std::string> texts;
    for (const auto& op : opsOf<gpiop::CharStringAt>(picture))
        if (op.at.y < 35 && !op.text.empty() && op.text != state.xlabel) texts.push_back(op.text);
    return texts;
}

} // namespace

class TestRightAxis : public QObject {
    Q_OBJECT

  private slots:
    // Right values 1, 10, 100. Logarithmic: limits 1 and 100 (the 1-2-5 value below the minimum,
    // the maximum up to a whole step of 10), two decades over the frame's 300 units. Decibel: 0 to
    // 20 dB, 15 units per dB, numbered every 2 dB (a tenth of the 1-2-5 value of the range).
    void drawsTheRightAxisAgainstItsOwnScale_data() {
        QTest::addColumn<bool>("table");
        QTest::addColumn<int>("ylog");
        QTest::addColumn<double>("ymin1");
        QTest::addColumn<double>("ymax1");
        QTest::addColumn<Numbers>("numbers");

        const Numbers decades{{"1", 50}, {"10", 200}, {"100", 350}};
        Numbers decibels;
        for (int k = 0; k <= 10; ++k)
            decibels.emplace_back(std::to_string(2 * k), 50 + 30 * k);
        QTest::newRow("classic file, logarithmic") << false << int(IDM_Y_LOG) << 1.0 << 100.0 << decades;
        QTest::newRow("classic file, decibel") << false << int(IDM_Y_DB) << 0.0 << 20.0 << decibels;
        QTest::newRow("table, logarithmic") << true << int(IDM_Y_LOG) << 1.0 << 100.0 << decades;
        QTest::newRow("table, decibel") << true << int(IDM_Y_DB) << 0.0 << 20.0 << decibels;
    }

    void drawsTheRightAxisAgainstItsOwnScale() {
        QFETCH(bool, table);
        QFETCH(int, ylog);
        QFETCH(double, ymin1);
        QFETCH(double, ymax1);
        QFETCH(Numbers, numbers);
        auto state = scaledState(table, ylog, PlotStyle::Clear, {{1, 10, 100}});
        QCOMPARE(state->rt_axis, 1);
        QCOMPARE(state->ymin1, ymin1);
        QCOMPARE(state->ymax1, ymax1);

        const Recording picture = makemetafile(*state);
        const std::vector<double> heights = rightAxisPointHeights(picture);
        const std::vector<double> expected{50, 200, 350};
        QCOMPARE(heights.size(), expected.size());
        for (std::size_t k = 0; k < expected.size(); ++k)
            QVERIFY2(std::fabs(heights[k] - expected[k]) < 1e-6, qPrintable(QString::number(heights[k])));
        QCOMPARE(rightAxisNumbers(picture), numbers);
        QVERIFY(textsUnderTheFrame(picture, *state).empty());
        // The right caption, read downwards, says "dB" once for a decibel axis's numbers.
        std::vector<std::string> downwards;
        for (const auto& op : opsOf<gpiop::CharStringAt>(picture))
            if (op.attrs.charAngle.x == 0 && op.attrs.charAngle.y == -1) downwards.push_back(op.text);
        QCOMPARE(downwards, ylog == IDM_Y_DB ? std::vector<std::string>{"dB"} : std::vector<std::string>{});
    }

    // A right axis of its own on the left axis's scale is numbered as the left one, in every label
    // format: decibels with the decimals of their step, decades in scientific or fixed notation.
    void numbersAlikeOnBothSides_data() {
        QTest::addColumn<int>("ylog");
        QTest::addColumn<int>("labels");
        QTest::addColumn<std::vector<double>>("values");
        const std::vector<double> decades{0.01, 1, 100}, tenths{1, 1.1, 1.25};
        QTest::newRow("logarithmic") << int(IDM_Y_LOG) << int(IDM_LABEL_AUTO) << decades;
        QTest::newRow("logarithmic, scientific") << int(IDM_Y_LOG) << int(IDM_LABEL_SCI) << decades;
        QTest::newRow("logarithmic, fixed") << int(IDM_Y_LOG) << int(IDM_LABEL_FIXED) << decades;
        QTest::newRow("decibel") << int(IDM_Y_DB) << int(IDM_LABEL_AUTO) << tenths;
        QTest::newRow("decibel, scientific") << int(IDM_Y_DB) << int(IDM_LABEL_SCI) << tenths;
    }
    void numbersAlikeOnBothSides() {
        QFETCH(int, ylog);
        QFETCH(int, labels);
        QFETCH(std::vector<double>, values);
        const std::vector<float> right(values.begin(), values.end());
        auto state = tableState({right}, values);
        state->ylog = ylog;
        state->style = PlotStyle::Clear;
        state->legend = LegendChoice::Hidden;
        state->labl_cnvt = labels;
        RecordingSink sink;
        autoscale(*state, sink);
        QCOMPARE(state->ymin1, state->ymin);
        QCOMPARE(state->ymax1, state->ymax);
        const Recording picture = makemetafile(*state);
        std::vector<std::string> rightTexts;
        for (const auto& [text, height] : rightAxisNumbers(picture))
            rightTexts.push_back(text);
        QVERIFY(rightTexts.size() >= 3);
        QCOMPARE(rightTexts, leftAxisNumbers(picture));
    }

    // Right-axis values all equal give no range to scale: the axis spans the decade above them.
    // In a window too short for a number at every decade, a zoomed right axis keeps the numbers of
    // the same decades whichever is the first in view, so that a pan leaves them in place.
    void aPannedRightAxisThinsTheSameDecades_data() {
        QTest::addColumn<double>("firstDecade");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("from an odd decade") << 1.0 << QStringList{"10²", "10⁴", "10⁶", "10⁸", "10¹⁰"};
        QTest::newRow("from an even decade")
            << 2.0 << QStringList{"10²", "10⁴", "10⁶", "10⁸", "10¹⁰", "10¹²"};
    }
    void aPannedRightAxisThinsTheSameDecades() {
        QFETCH(double, firstDecade);
        QFETCH(QStringList, numbers);
        auto state = scaledState(false, IDM_Y_LOG, PlotStyle::Clear, {{1, 10, 100}});
        state->zoomedView = true;
        state->ymin1 = std::pow(10.0, firstDecade - 0.5);
        state->ymax1 = std::pow(10.0, firstDecade + 10.5);
        std::vector<gpiop::CharStringAt> right;
        for (const auto& op : opsOf<gpiop::CharStringAt>(makemetafile(*state, targetGeometry(500, 150, 1))))
            if (op.at.x > PlotState::ptl2.x && op.attrs.charAngle.x != 0) right.push_back(op);
        std::sort(right.begin(), right.end(), [](const auto& a, const auto& b) { return a.at.y < b.at.y; });
        QStringList found;
        for (const auto& op : right)
            found << QString::fromStdString(op.text);
        QCOMPARE(found, numbers);
    }

    void equalValuesSpanTheDecadeAbove_data() {
        QTest::addColumn<int>("ylog");
        QTest::addColumn<double>("ymin1");
        QTest::addColumn<double>("ymax1");
        // 5 up to 50: a step of 5 on the logarithmic axis; 6.99 dB up to 17 dB, a step of 1.
        QTest::newRow("logarithmic") << int(IDM_Y_LOG) << 5.0 << 50.0;
        QTest::newRow("decibel") << int(IDM_Y_DB) << double(float(10 * std::log10(5.0))) << 17.0;
    }

    void equalValuesSpanTheDecadeAbove() {
        QFETCH(int, ylog);
        QFETCH(double, ymin1);
        QFETCH(double, ymax1);
        auto state = scaledState(false, ylog, PlotStyle::Clear, {{5, 5, 5}});
        QCOMPARE(state->rt_axis, 1);
        QCOMPARE(state->ymin1, ymin1);
        QCOMPARE(state->ymax1, ymax1);
        QCOMPARE(rightAxisPointHeights(makemetafile(*state)).size(), std::size_t(3));
    }

    // A classic file's lower limit 0.1 is a hair above the decimal 0.1 in single precision; its
    // number still stands at the frame's foot.
    void aLimitInSinglePrecisionKeepsItsNumber() {
        auto state = scaledState(false, IDM_Y_LOG, PlotStyle::Clear, {{0.1f, 0.2f, 0.6f}});
        QCOMPARE(state->ymin1, double(0.1f));
        const Numbers numbers = rightAxisNumbers(makemetafile(*state));
        QVERIFY(!numbers.empty());
        QCOMPARE(numbers.front(), (std::pair<std::string, std::int32_t>{"0.1", 50}));
    }

    // A right-axis set with a value of 0 or below stays out of the picture and of the right axis's
    // limits, and the note names it; when it is the only one the right axis is off.
    void namesTheSetsItCannotShow_data() {
        QTest::addColumn<bool>("table");
        QTest::addColumn<int>("ylog");
        QTest::addColumn<std::vector<std::vector<float>>>("right");
        QTest::addColumn<int>("rt_axis");
        QTest::addColumn<std::string>("note");

        const std::vector<std::vector<float>> oneNegative{{2, 4, 8}, {-1, 2, 3}};
        QTest::newRow("classic file, logarithmic")
            << false << int(IDM_Y_LOG) << oneNegative << 1
            << std::string("Set 3 (right) not shown: values <= 0 on a logarithmic axis");
        QTest::newRow("table, decibel") << true << int(IDM_Y_DB) << oneNegative << 1
                                        << std::string("r2 (right) not shown: values <= 0 on a decibel axis");
        QTest::newRow("a zero is not shown either")
            << true << int(IDM_Y_LOG) << std::vector<std::vector<float>>{{0, 1, 2}} << 0
            << std::string("r1 (right) not shown: values <= 0 on a logarithmic axis");
        QTest::newRow("past four sets the rest are counted")
            << false << int(IDM_Y_LOG) << std::vector<std::vector<float>>(6, {-1, 1, 1}) << 0
            << std::string("Set 2, Set 3, Set 4, Set 5 and 2 more (right) not shown: values <= 0 on a "
                           "logarithmic axis");
    }

    void namesTheSetsItCannotShow() {
        QFETCH(bool, table);
        QFETCH(int, ylog);
        QFETCH(std::vector<std::vector<float>>, right);
        QFETCH(int, rt_axis);
        QFETCH(std::string, note);
        auto state = scaledState(table, ylog, PlotStyle::Clear, right);
        QCOMPARE(state->rt_axis, rt_axis);
        const Recording picture = makemetafile(*state);
        QCOMPARE(textsUnderTheFrame(picture, *state), std::vector<std::string>{note});
        if (rt_axis == 0) {
            QVERIFY(rightAxisPointHeights(picture).empty());
            QVERIFY(rightAxisNumbers(picture).empty());
            return;
        }
        // Only the set of 2, 4, 8 is drawn, and it alone sets the limits: 2 up to a whole step of 1.
        QCOMPARE(rightAxisPointHeights(picture).size(), std::size_t(3));
        QCOMPARE(state->ymin1, ylog == IDM_Y_LOG ? 2.0 : 10 * std::log10(2.0)); // the table's in double
        QCOMPARE(state->ymax1, ylog == IDM_Y_LOG ? 8.0 : 9.5);
    }

    // The note stands under the frame clear of every other text, at the window's shapes and sizes
    // and beside a time axis's date.
    void theNoteTouchesNoOtherText_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("timeAxis");
        QTest::newRow("the page") << 500 << 375 << 1.0 << false;
        QTest::newRow("twice the page at 2x") << 1000 << 750 << 2.0 << false;
        QTest::newRow("wide") << 1200 << 300 << 1.0 << false;
        QTest::newRow("tall") << 400 << 700 << 1.0 << false;
        QTest::newRow("a time axis's date") << 500 << 375 << 1.0 << true;
    }

    void theNoteTouchesNoOtherText() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, ratio);
        QFETCH(bool, timeAxis);
        auto state = scaledState(true, IDM_Y_LOG, PlotStyle::Clear, {{-1, 2, 3}});
        std::strcpy(state->label[0], "Frequency (Hz)");
        state->time_axis = timeAxis;
        const Recording picture = makemetafile(*state, targetGeometry(width, height, ratio));
        std::vector<gpiop::CharStringAt> level; // the horizontal texts
        for (const auto& op : opsOf<gpiop::CharStringAt>(picture))
            if (!op.text.empty() && op.attrs.charAngle.y == 0) level.push_back(op);
        const auto note = std::find_if(level.begin(), level.end(), [](const gpiop::CharStringAt& op) {
            return op.text.find("not shown") != std::string::npos;
        });
        QVERIFY(note != level.end());
        const TextArea noteArea = areaOf(*note);
        QVERIFY(noteArea.bottom >= 0 && noteArea.top <= PlotState::ptl.y);
        for (const auto& other : level)
            if (&other != &*note) QVERIFY2(!areaOf(other).meets(noteArea), other.text.c_str());
    }

    // The classic style keeps its rule: beside a logarithmic or decibel left axis the right axis is
    // off and its sets are dropped from the picture with no note; what was left out is still known,
    // for the batch run's standard error and the checker.
    void theClassicStyleLeavesEveryRightAxisSetOut_data() {
        QTest::addColumn<bool>("table");
        QTest::addColumn<int>("ylog");
        QTest::addColumn<std::string>("leftOut");
        const auto leftOut = [](const char* names) {
            return std::string(names).append(
                " (right) left out: the classic style draws right-axis sets only beside a linear Y axis");
        };
        QTest::newRow("classic file, logarithmic") << false << int(IDM_Y_LOG) << leftOut("Set 2, Set 3");
        QTest::newRow("classic file, decibel") << false << int(IDM_Y_DB) << leftOut("Set 2, Set 3");
        QTest::newRow("table, logarithmic") << true << int(IDM_Y_LOG) << leftOut("r1, r2");
    }

    void theClassicStyleLeavesEveryRightAxisSetOut() {
        QFETCH(bool, table);
        QFETCH(int, ylog);
        QFETCH(std::string, leftOut);
        auto state = scaledState(table, ylog, PlotStyle::Classic, {{1, 10, 100}, {-1, 2, 3}});
        QCOMPARE(state->rt_axis, 0);
        const Recording picture = makemetafile(*state);
        QVERIFY(rightAxisPointHeights(picture).empty());
        QVERIFY(rightAxisNumbers(picture).empty());
        QVERIFY(textsUnderTheFrame(picture, *state).empty());
        QCOMPARE(leftOutSetsText(*state, rightSetsLeftOut(*state)), leftOut);
    }

    // A polar plot has no right axis in either style: every right-axis set with points is left out
    // of the picture, and the batch run's standard error and the checker say so.
    void aPolarPlotLeavesEveryRightAxisSetOut_data() {
        QTest::addColumn<bool>("table");
        QTest::addColumn<PlotStyle>("style");
        QTest::addColumn<std::string>("leftOut");
        const auto leftOut = [](const char* names) {
            return std::string(names).append(" (right) left out: a polar plot has no right axis");
        };
        QTest::newRow("classic file, classic style")
            << false << PlotStyle::Classic << leftOut("Set 2, Set 3");
        QTest::newRow("classic file, clear style") << false << PlotStyle::Clear << leftOut("Set 2, Set 3");
        QTest::newRow("table, clear style") << true << PlotStyle::Clear << leftOut("r1, r2");
    }

    void aPolarPlotLeavesEveryRightAxisSetOut() {
        QFETCH(bool, table);
        QFETCH(PlotStyle, style);
        QFETCH(std::string, leftOut);
        auto state = scaledState(table, IDM_POLAR_CCW, style, {{1, 10, 100}, {-1, 2, 3}});
        QVERIFY(rightAxisPointHeights(makemetafile(*state)).empty());
        QCOMPARE(leftOutSetsText(*state, rightSetsLeftOut(*state)), leftOut);
    }

    // Nothing is left out beside a linear left axis, nor a set with no point to draw.
    void leavesNothingOutWhereThereIsNothingToShow_data() {
        QTest::addColumn<int>("ylog");
        QTest::addColumn<PlotStyle>("style");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("linear, classic") << int(IDM_Y_LINEAR) << PlotStyle::Classic << false;
        QTest::newRow("linear, clear") << int(IDM_Y_LINEAR) << PlotStyle::Clear << false;
        QTest::newRow("logarithmic, every point filtered") << int(IDM_Y_LOG) << PlotStyle::Clear << true;
    }

    void leavesNothingOutWhereThereIsNothingToShow() {
        QFETCH(int, ylog);
        QFETCH(PlotStyle, style);
        QFETCH(bool, filtered);
        auto state = classicState({{-1, 2, 3}});
        state->ylog = ylog;
        state->style = style;
        for (int k = 0; k < 3; ++k)
            state->dat[1].filter_flag[k] = filtered ? 1 : 0;
        QVERIFY(rightSetsLeftOut(*state).empty());
    }
};

QTEST_APPLESS_MAIN(TestRightAxis)
#include "test_right_axis.moc"
