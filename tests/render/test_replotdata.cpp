// The whole picture: the order of the drawing steps and their attributes, equal recordings of an
// equal state, and hand-set values that give no usable scale.
#include "plot/render/makemetafile.h"
#include "render_fixture.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace render_test;

namespace {

// Records whole pictures with makemetafile and inspects the resulting list of operations. The
// tests start from a captioned linear plot with one three-point set, change some fields, record,
// and then pick operations by kind: their indices give the drawing order, and the attributes
// stored with them show which style was in force. Several recordings are made from one state, so
// anything that a recording leaves behind shows up as a difference. In the table-driven test a row
// carries its change as a function, which is applied to a fresh state before recording.
std::unique_ptr<PlotState> captionedState() {
    auto s = linearState();
    std::strcpy(s->label[0], "Time");
    std::strcpy(s->label[1], "Volts");
    std::strcpy(s->label[2], "Title");
    std::strcpy(s->anno_msg[0], "Note");
    addSet(*s, {10, 50, 90}, {1, 5, 9});
    return s;
}

// The result is a position in the recording, not in `v`. An empty list gives 0, which could pass a
// "comes before" check, so callers compare the list's size first.
size_t lastIndexOf(const std::vector<size_t>& v) {
    return v.empty() ? 0 : v.back();
}

using Change = std::function<void(PlotState&)>;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// From -kBig to kBig is about 6.8e38, twice the largest float, so the row that uses both needs its
// range formed in a wider type.
const float kBig = std::numeric_limits<float>::max();

} // namespace

class TestReplotdata : public QObject {
    Q_OBJECT
  private slots:
    void cartesianDrawingOrder() {
        auto s = captionedState();
        s->rt_axis = 1;
        s->ymin1 = 0;
        s->ygrid1 = 1;
        std::strcpy(s->label[3], "Amps");
        // The last argument puts this set on the right axis; with the left set it makes the two
        // curves counted below.
        addSet(*s, {20, 30}, {2, 3}, 1);
        const Recording r = makemetafile(*s);
        const auto curves = indicesOf<gpiop::PolyLine>(r);
        const auto gridLines = indicesOf<gpiop::PolyLineDisjoint>(r);
        const auto frame = indicesOf<gpiop::Box>(r);
        const auto texts = indicesOf<gpiop::CharStringAt>(r);
        QCOMPARE(curves.size(), size_t(2));
        QCOMPARE(gridLines.size(), size_t(2)); // Y1 pass, then X pass
        QCOMPARE(frame.size(), size_t(1));
        // A grid pass records its numbers before its lines, so the first text opens the grid. The
        // last curve coming before it means that the whole grid lies over the curves.
        QVERIFY(lastIndexOf(curves) < texts.front());
        QVERIFY(lastIndexOf(gridLines) < frame[0]);

        // After the frame: four captions in black, then the annotation.
        std::vector<std::string> after;
        for (size_t i : texts) {
            // Texts ahead of the frame are grid numbers, which have a colour of their own and are
            // checked further down.
            if (i < frame[0]) continue;
            const auto& t = std::get<gpiop::CharStringAt>(r.ops[i]);
            QCOMPARE(t.attrs.color, int(CLR_BLACK));
            after.push_back(t.text);
        }
        QCOMPARE(after.size(), size_t(5));
        QCOMPARE(after.back(), std::string("Note"));
        // The annotation must be the very last operation, so that nothing is painted over it.
        QCOMPARE(r.ops.size(), texts.back() + 1);

        // Grid lines and tick labels in the grid style, over thick coloured curves.
        for (size_t i : gridLines) {
            const GpiAttrs& a = attrsOf(r.ops[i]);
            QCOMPARE(a.color, int(CLR_NEUTRAL));
            QCOMPARE(a.lineType, int(LINETYPE_ALTERNATE));
            QCOMPARE(a.lineWidth, LINEWIDTH_NORMAL);
        }
        QCOMPARE(attrsOf(r.ops[texts.front()]).color, int(CLR_NEUTRAL));
    }

    void annotationsCloseAPolarPictureToo() {
        auto s = captionedState();
        s->ylog = IDM_POLAR_CW;
        const Recording r = makemetafile(*s);
        const auto texts = opsOf<gpiop::CharStringAt>(r);
        QCOMPARE(texts.back().text, std::string("Note"));
        QCOMPARE(texts.back().attrs.color, int(CLR_BLACK));
        // The state does hold the caption "Time", so its absence is the renderer's choice and not
        // an empty label.
        for (const auto& t : texts)
            QVERIFY(t.text != "Time"); // no X caption in a polar plot
    }

    void equalStatesGiveEqualRecordings() {
        auto s = captionedState();
        s->markers_on = IDM_MARKERS_ON;
        const Recording first = makemetafile(*s);
        // Two empty recordings would compare equal and prove nothing.
        QVERIFY(!first.ops.empty());
        QCOMPARE(makemetafile(*s), first);
        // Recordings of other plot forms in between leave nothing behind.
        for (int ylog : {int(IDM_POLAR_CCW), int(IDM_Y_LOG), int(IDM_Y_DB)}) {
            s->ylog = ylog;
            // A logarithmic axis from 0 draws no curve, so the minimum is raised to let that
            // recording run through its curve too.
            s->ymin = 1;
            makemetafile(*s);
        }
        // Both changed fields must be back at their starting values; otherwise the comparison
        // would fail because of the state and not because of leftovers.
        s->ylog = IDM_Y_LINEAR;
        s->ymin = 0;
        QCOMPARE(makemetafile(*s), first);
    }

    // Values typed by hand reach the renderer unchecked. Each must give a picture without a crash,
    // a hang or an out-of-range conversion (the sanitizer build checks the latter), and no pass may
    // hand more points than the point list holds.
    void handSetValues_data() {
        // A row with 0 curves has limits or a full turn that give no scale. A useless grid step
        // costs only the grid, so the curve is still expected there.
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("curves"); // curve lines drawn; -1 = not checked
        QTest::newRow("equal X limits") << Change([](PlotState& s) { s.xmax = s.xmin; }) << 0;
        QTest::newRow("equal Y limits") << Change([](PlotState& s) { s.ymax = s.ymin; }) << 0;
        QTest::newRow("zero X grid step") << Change([](PlotState& s) { s.xgrid = 0; }) << 1;
        QTest::newRow("negative Y grid step") << Change([](PlotState& s) { s.ygrid = -2; }) << 1;
        QTest::newRow("NaN grid step") << Change([](PlotState& s) { s.xgrid = kNaN; }) << 1;
        QTest::newRow("NaN limit") << Change([](PlotState& s) { s.xmin = kNaN; }) << 0;
        QTest::newRow("infinite limit") << Change([](PlotState& s) { s.ymax = kInf; }) << -1;
        QTest::newRow("limits across the float range") << Change([](PlotState& s) {
            s.xmin = -kBig;
            s.xmax = kBig;
            s.xgrid = kBig / 4;
        }) << 1;
        // A grid line takes two points, so ten thousand lines would need 20000 points, while the
        // list has room for 625 lines.
        QTest::newRow("ten thousand X lines") << Change([](PlotState& s) { s.xgrid = 0.01f; }) << 1;
        QTest::newRow("a billion Y lines") << Change([](PlotState& s) { s.ygrid = 1e-8f; }) << 1;
        // Unlike equal limits, swapped ones still give a finite scale, only a negative one, so the
        // curve is drawn.
        QTest::newRow("swapped limits") << Change([](PlotState& s) { std::swap(s.xmin, s.xmax); }) << 1;
        QTest::newRow("negative logarithmic X minimum") << Change([](PlotState& s) {
            s.xlog = IDM_X_LOG;
            s.xmin = -1;
        }) << 0;
        QTest::newRow("zero logarithmic Y minimum") << Change([](PlotState& s) {
            s.ylog = IDM_Y_LOG;
            s.ymin = 0;
        }) << 0;
        QTest::newRow("data below a decibel axis") << Change([](PlotState& s) {
            s.xlog = IDM_X_DB;
            s.x_offset = -1000;
        }) << -1;
        QTest::newRow("right axis with zero step") << Change([](PlotState& s) {
            addSet(s, {1, 2}, {3, 4}, 1);
            s.rt_axis = 1;
            // Only the left curve remains: a right axis with step 0 gives its set no scale.
            s.ygrid1 = 0;
        }) << 1;
        QTest::newRow("right axis with a billion lines") << Change([](PlotState& s) {
            addSet(s, {1, 2}, {3, 4}, 1);
            s.rt_axis = 1;
            s.ygrid1 = 1;
            s.ygrid = 1e-8f;
        }) << 2;
        QTest::newRow("polar, equal limits") << Change([](PlotState& s) {
            s.ylog = IDM_POLAR_CCW;
            s.ymax = s.ymin;
        }) << 0;
        QTest::newRow("polar, zero full turn") << Change([](PlotState& s) {
            s.ylog = IDM_POLAR_CW;
            s.x_full_polar = 0;
        }) << 0;
        QTest::newRow("polar, a billion circles") << Change([](PlotState& s) {
            s.ylog = IDM_POLAR_CCW;
            s.ygrid = 1e-8f;
        }) << 1;
        QTest::newRow("polar, negative step") << Change([](PlotState& s) {
            s.ylog = IDM_POLAR_CCW;
            s.ygrid = -1;
        }) << 1;
        QTest::newRow("polar, swapped limits") << Change([](PlotState& s) {
            s.ylog = IDM_POLAR_CW;
            std::swap(s.ymin, s.ymax);
        }) << 1;
    }
    void handSetValues() {
        QFETCH(Change, change);
        QFETCH(int, curves);
        auto s = captionedState();
        change(*s);
        const Recording r = makemetafile(*s);
        if (curves >= 0) QCOMPARE(int(opsOf<gpiop::PolyLine>(r).size()), curves);
        for (const GpiOp& op : r.ops) {
            std::visit(
                [](const auto& o) {
                    // Operations without a point list are skipped at compile time. A failing
                    // QVERIFY in here returns from the lambda only, so the remaining operations
                    // are still visited after the failure is noted.
                    if constexpr (requires { o.points; }) {
                        QVERIFY(o.points.size() <= size_t(kPointSlots));
                        for (const POINTL& p : o.points)
                            QVERIFY(std::abs(p.x) <= 1000000 && std::abs(p.y) <= 1000000);
                    }
                },
                op);
        }
        // Recording again from the same state also catches hand-set values that leave something
        // behind in it.
        QCOMPARE(makemetafile(*s), r);
    }
};

QTEST_APPLESS_MAIN(TestReplotdata)
#include "test_replotdata.moc"
