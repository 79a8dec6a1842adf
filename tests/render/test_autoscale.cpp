// Axis limits, grid steps and scales chosen from the data, the three messages, and the scales
// chosen for data that leave an axis without a range.
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"

#include <QTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// One data set: y needs at least as many values as x, since stateWith() counts points by x. Axis 0
// is the left axis and 1 the right; other numbers count for X alone. The entries of filtered are
// point indices, not values.
struct SetData {
    std::vector<float> x, y;
    int axis = 0;
    std::vector<int> filtered = {};
};

// Builds a state ready for autoscale(), with limits and offsets as PlotState starts them. The axis
// kinds are set but nothing is scaled yet, so a test can still change offsets or plant values
// before the run.
std::unique_ptr<PlotState> stateWith(const std::vector<SetData>& sets, int xlog = IDM_X_LINEAR,
                                     int ylog = IDM_Y_LINEAR) {
    auto s = std::make_unique<PlotState>();
    for (const SetData& d : sets) {
        plotdata& p = s->dat[s->nsets++];
        p.npoints = static_cast<int>(d.x.size());
        p.y_axis_no = d.axis;
        for (size_t i = 0; i < d.x.size(); ++i) {
            p.x[i] = d.x[i];
            p.y[i] = d.y[i];
        }
        for (int i : d.filtered)
            p.filter_flag[i] = 1;
    }
    s->xlog = xlog;
    s->ylog = ylog;
    return s;
}

// A pointer to member lets one loop in scales() check whichever fields a case names; fields left
// out of a case are not compared with a value.
struct FloatExpectation {
    const char* name;
    double PlotState::*field;
    float value;
};

struct ScaleCase {
    const char* name;
    std::vector<SetData> sets;
    int xlog, ylog;
    std::vector<FloatExpectation> floats;
    int rt_axis;
    int n_y1_grid; // -1: not set by this run, left at its initial value 1
};

// The member's name is also turned into a string for the failure message. The braces refuse
// narrowing, so a double worked out at run time, such as one from std::log10, needs a static_cast
// to float.
#define F(member, value)                                                                                     \
    FloatExpectation {                                                                                       \
#member, &PlotState::member, value                                                                   \
    }

// X runs from 0.3 to 9.7 and widens to 0..10 in steps of 1; Y runs from -3.2 to 47 and widens to
// -5..50 in steps of 5.
const std::vector<float> kX3 = {0.3f, 5, 9.7f};
const std::vector<float> kY3 = {-3.2f, 10, 47};

// Expected values are the worked examples of the scaling rules, as floats.
const std::vector<ScaleCase>& scaleCases() {
    // The scales are 400 over the X range and 300 over the Y range: X 0..10 gives 40, Y -5..50
    // gives 300/55. Decibel limits are 10*log10 of the data, so Y from 0.01 to 1000 becomes
    // -20..30 with scale 300/50 = 6, and X from 1 to 10000 becomes 0..40 with scale 400/40 = 10.
    static const std::vector<ScaleCase> cases = {
        {"linear axes",
         {{kX3, kY3}},
         IDM_X_LINEAR,
         IDM_Y_LINEAR,
         {F(xgrid, 1), F(xmin, 0), F(xmax, 10), F(xscale, 40), F(ygrid, 5), F(ymin, -5), F(ymax, 50),
          F(yscale, static_cast<float>(300.0 / 55.0))},
         0,
         -1},
        {"right axis beside the left",
         {{kX3, kY3}, {kX3, {0.1f, 0.5f, 0.9f}, 1}},
         IDM_X_LINEAR,
         IDM_Y_LINEAR,
         {F(ygrid1, 0.1f), F(ymin1, 0.1f), F(ymax1, 0.9f)},
         1,
         12},
        {"grid step 0.2 moves the lower limit to 0.8",
         {{{1, 2, 3}, {1, 2, 3}}, {{1, 2, 3}, {-7, 12, 130}, 1}},
         IDM_X_LINEAR,
         IDM_Y_LINEAR,
         {F(xmin, 0.8f), F(xmax, 3), F(ygrid, 0.2f), F(ymin, 0.8f), F(ymax, 3), F(ygrid1, 20), F(ymin1, -20)},
         1,
         11},
        {"polar radius scaled like linear Y",
         {{kX3, kY3}},
         IDM_X_LINEAR,
         IDM_POLAR_CW,
         {F(ygrid, 5), F(ymin, -5), F(ymax, 50)},
         0,
         -1},
        {"logarithmic X",
         {{{0.03f, 5, 700}, {1, 2, 3}}},
         IDM_X_LOG,
         IDM_Y_LINEAR,
         {F(xmin, 0.02f), F(xgrid, 50), F(xmax, 700), F(xscale, static_cast<float>(400.0 / (700.0 - 0.02f)))},
         0,
         -1},
        {"logarithmic Y",
         {{{1, 2, 3}, {0.02f, 5, 1000}}},
         IDM_X_LINEAR,
         IDM_Y_LOG,
         {F(ymin, 0.02f), F(ygrid, 100), F(ymax, 1000)},
         0,
         -1},
        {"decibel Y on whole decades",
         {{{1, 2, 3}, {0.01f, 5, 1000}}},
         IDM_X_LINEAR,
         IDM_Y_DB,
         {F(ymin, -20), F(ymax, 30), F(ygrid, 5), F(yscale, 6)},
         0,
         -1},
        {"decibel Y leaves the minimum unaligned",
         {{{1, 2, 3}, {0.02f, 5, 1000}}},
         IDM_X_LINEAR,
         IDM_Y_DB,
         {F(ymin, static_cast<float>(10.0 * std::log10(static_cast<double>(0.02f)))), F(ymax, 30),
          F(ygrid, 5)},
         0,
         -1},
        {"decibel X",
         {{{1, 10, 10000}, {1, 2, 3}}},
         IDM_X_DB,
         IDM_Y_LINEAR,
         {F(xmin, 0), F(xmax, 40), F(xgrid, 5), F(xscale, 10)},
         0,
         -1},
        {"logarithmic Y turns the right axis off",
         {{{1, 2, 3}, {1, 2, 3}}, {{1, 2, 3}, {5, 6, 7}, 1}},
         IDM_X_LINEAR,
         IDM_Y_LOG,
         {},
         0,
         -1},
        {"filtered points take no part",
         {{{1, 2, 3, 50}, {1, 2, 3, -40}, 0, {3}}, {{1, 2}, {5, 6}, 1, {0, 1}}},
         IDM_X_LINEAR,
         IDM_Y_LINEAR,
         {F(xmin, 0.8f), F(xmax, 3), F(ymin, 0.8f), F(ymax, 3)},
         0,
         -1},
        {"other axis numbers widen only X",
         {{{1, 2, 3}, {1, 2, 3}}, {{40}, {1000}, 7}},
         IDM_X_LINEAR,
         IDM_Y_LINEAR,
         {F(xmin, 0), F(xmax, 40), F(ymax, 3)},
         0,
         -1},
    };
    return cases;
}

// Nine significant digits tell any two different floats apart, so a mismatch in the last bit still
// prints as two different numbers.
QString floatText(float v) {
    return QString::number(v, 'g', 9);
}

// The right axis needs finite limits and a positive step even when it is off, but its limits need
// not be in order: a constant right series may leave it without a range.
bool allScaleValuesFinite(const PlotState& s) {
    for (float v :
         {s.xmin, s.xmax, s.xgrid, s.xscale, s.ymin, s.ymax, s.ygrid, s.yscale, s.ymin1, s.ymax1, s.ygrid1})
        if (!std::isfinite(v)) return false;
    return s.xgrid > 0 && s.ygrid > 0 && s.ygrid1 > 0 && s.xmax > s.xmin && s.ymax > s.ymin && s.xscale > 0 &&
           s.yscale > 0;
}

} // namespace

class TestAutoscale : public QObject {
    Q_OBJECT
  private slots:
    void scales_data() {
        // The rows carry an index into scaleCases() rather than the case itself, so ScaleCase need
        // not be known to Qt's meta-type system.
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < scaleCases().size(); ++i)
            QTest::newRow(scaleCases()[i].name) << int(i);
    }
    void scales() {
        QFETCH(int, index);
        const ScaleCase& c = scaleCases()[index];
        RecordingSink recorder;
        auto s = stateWith(c.sets, c.xlog, c.ylog);
        autoscale(*s, recorder);
        QVERIFY(recorder.messages.empty());
        QCOMPARE(s->return_value, 0);
        // A refused logarithmic or decibel axis falls back to linear, so an unchanged kind shows
        // that the requested scaling was really used.
        QCOMPARE(s->xlog, c.xlog);
        QCOMPARE(s->ylog, c.ylog);
        // Fields are reached through s.get() because std::unique_ptr has no ->* operator.
        for (const FloatExpectation& e : c.floats) {
            // Exact: the single-precision storage is what is being tested.
            QVERIFY2(s.get()->*e.field == e.value,
                     qPrintable(QStringLiteral("%1 is %2, expected %3")
                                    .arg(e.name, floatText(s.get()->*e.field), floatText(e.value))));
        }
        QCOMPARE(s->rt_axis, c.rt_axis);
        QCOMPARE(s->n_y1_grid, c.n_y1_grid == -1 ? 1 : c.n_y1_grid);
        QVERIFY(allScaleValuesFinite(*s));
    }

    void equalExtremesAreRefused_data() {
        QTest::addColumn<bool>("constantX");
        QTest::newRow("one distinct X value") << true;
        QTest::newRow("constant left series") << false;
    }
    void equalExtremesAreRefused() {
        QFETCH(bool, constantX);
        RecordingSink recorder;
        // Just one axis is constant in each row: X is 4 and 4 with left values 1 and 2, or X is 1
        // and 2 with left values 7 and 7. The right series 3 and 9 has a range in both, so it
        // cannot cause the refusal.
        const std::vector<float> x = constantX ? std::vector<float>{4, 4} : std::vector<float>{1, 2};
        auto s =
            stateWith({{x, constantX ? std::vector<float>{1, 2} : std::vector<float>{7, 7}}, {x, {3, 9}, 1}});
        s->xgrid = 123; // grid steps and scales keep what they had
        s->yscale = 456;
        autoscale(*s, recorder);
        QCOMPARE(recorder.messages.size(), size_t(1));
        QCOMPARE(recorder.messages[0].title, std::string("ORBINAX/2 Error"));
        QCOMPARE(recorder.messages[0].text,
                 std::string("Cannot Autoscale. max & min values identical.Select another data file"));
        QCOMPARE(recorder.messages[0].line, 0);
        QCOMPARE(s->return_value, 1);
        QCOMPARE(s->xgrid, 123.0f);
        QCOMPARE(s->yscale, 456.0f);
        QCOMPARE(s->n_y1_grid, 1);
        // The raw extremes remain, the right axis as found.
        QCOMPARE(s->xmax, constantX ? 4.0f : 2.0f);
        // The right extreme 9 is stored although the run is refused, so the extremes of both Y
        // axes are gathered before the refusal.
        QCOMPARE(s->ymax1, 9.0f);
        QCOMPARE(s->rt_axis, 1);
    }

    void logarithmicAxesNeedPositiveData() {
        RecordingSink recorder;
        auto s = stateWith({{{0, 5, 10}, {-1, 5, 10}}}, IDM_X_LOG, IDM_Y_DB);
        // Set explicitly so that no offset lifts the smallest X above 0: zero must be refused just
        // like the negative Y.
        s->x_offset = 0;
        autoscale(*s, recorder);
        QCOMPARE(recorder.messages.size(), size_t(2));
        QCOMPARE(recorder.messages[0].text,
                 std::string("Cannot Plot Log/dB Scale. Negative or zero X value"));
        QCOMPARE(recorder.messages[1].text,
                 std::string("Cannot Plot Log/dB Scale. Negative or zero Y value"));
        QCOMPARE(s->xlog, int(IDM_X_LINEAR));
        QCOMPARE(s->ylog, int(IDM_Y_LINEAR));
        // Scaled linearly in the same run.
        QCOMPARE(s->xgrid, 1.0f);
        QCOMPARE(s->xmax, 10.0f);
        QCOMPARE(s->ymin, -1.0f);
        // Unlike equal extremes, a refused axis kind does not fail the run: it reports, turns
        // linear and goes on.
        QCOMPARE(s->return_value, 0);
    }

    void offsetsEnterTheExtremes() {
        RecordingSink recorder;
        auto s = stateWith({{{1, 2, 3}, {1, 2, 3}}}, IDM_X_LOG, IDM_Y_LINEAR);
        // Y is shifted to 11..13; with a step of 0.2 its lower limit lands one step below the
        // data, at 10.8. Only X is logarithmic, so only X gives a message.
        s->x_offset = -1; // the smallest X becomes 0
        s->y_offset = 10;
        autoscale(*s, recorder);
        QCOMPARE(recorder.messages.size(), size_t(1));
        QCOMPARE(s->xlog, int(IDM_X_LINEAR));
        // QCOMPARE allows floats a small relative difference; a plain == demands the exact value.
        QVERIFY(s->xmin == 0.0f);
        QVERIFY(s->ymin == 10.8f);
    }

    // Data that leave an axis without a range still get a finite scale with positive steps.
    void axesWithoutARangeGetAPlainScale_data() {
        // Each index picks the entry at the same position in the data list of the test below, so
        // rows and entries must be added or moved together.
        QTest::addColumn<int>("index");
        QTest::newRow("every point filtered") << 0;
        QTest::newRow("only right-axis sets") << 1;
        QTest::newRow("right axis constant") << 2;
        QTest::newRow("right axis constant at zero") << 3;
        QTest::newRow("data across the whole float range") << 4;
        QTest::newRow("logarithmic X over every point filtered") << 5;
        QTest::newRow("logarithmic minimum rounds up onto the data") << 6;
        QTest::newRow("range of denormal numbers") << 7;
    }
    void axesWithoutARangeGetAPlainScale() {
        QFETCH(int, index);
        // The distance from -big to big overflows a float to infinity, so a range computed in
        // single precision would not be finite.
        const float big = std::numeric_limits<float>::max();
        // The smallest positive float: a range of 8 or 9 of these, divided into grid steps, can
        // round to a step of zero.
        const float tiny = std::numeric_limits<float>::denorm_min();
        // Entries 0 and 5 hold the same data, scaled once linearly and once logarithmically. In
        // entry 6, 99.99999f is the float next below 100, so a minimum rounded up to 100 would
        // leave no range at all.
        const std::vector<std::vector<SetData>> data = {
            {{{1, 2}, {3, 4}, 0, {0, 1}}},
            {{{1, 2}, {3, 4}, 1}},
            {{{1, 2}, {3, 4}}, {{1, 2}, {1e9f, 1e9f}, 1}},
            {{{1, 2}, {3, 4}}, {{1, 2}, {0, 0}, 1}},
            {{{-big, big}, {-big, big}}, {{-big, big}, {-big, big}, 1}},
            {{{1, 2}, {3, 4}, 0, {0, 1}}},
            {{{99.99999f, 100}, {3, 4}}},
            {{{0, 8 * tiny}, {0, 9 * tiny}}},
        };
        RecordingSink recorder;
        // Only entries 5 and 6 use a logarithmic X axis; the rest are linear.
        auto s = stateWith(data[index], index >= 5 && index <= 6 ? IDM_X_LOG : IDM_X_LINEAR);
        autoscale(*s, recorder);
        QVERIFY(recorder.messages.empty());
        QVERIFY(allScaleValuesFinite(*s));
        if (index == 0) {
            QCOMPARE(s->xmin, 1.0f);
            QCOMPARE(s->xmax, 10.0f);
            QCOMPARE(s->rt_axis, 0);
        }
        if (index == 2) {
            // Floats near 1e9 lie 64 apart, so adding a step of 1 would give the same number
            // again.
            QVERIFY(s->ygrid1 >= 1e8f); // the numbers step over the value's magnitude
            QCOMPARE(s->ymin1, 1e9f);
        }
    }

    void aRunStartsAfreshFromTheData() {
        RecordingSink recorder;
        auto s = stateWith({{{1, 2, 3}, {1, 2, 3}}});
        autoscale(*s, recorder);
        // Were the old limits the starting point for the search, -77 would stay the minimum, being
        // below all the data; the second run must give 0.8 and 0.2 again.
        s->xmin = -77; // typed in by hand
        s->xgrid = 9;
        autoscale(*s, recorder);
        QVERIFY(s->xmin == 0.8f);
        QVERIFY(s->xgrid == 0.2f);
    }
};

QTEST_APPLESS_MAIN(TestAutoscale)
#include "test_autoscale.moc"
