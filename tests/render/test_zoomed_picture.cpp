// A zoomed view's picture: curves and markers cut at the frame, grid lines on whole multiples of
// their step and numbered with them; the same limits set without a zoom keep the plain picture.
#include "plot/render/makemetafile.h"
#include "render_fixture.h"

#include <QtTest>

#include <algorithm>

using namespace render_test;

namespace {

constexpr RECTL kFrame{50, 50, 450, 350};

bool inFrame(const POINTL& p) {
    return p.x >= kFrame.xLeft && p.x <= kFrame.xRight && p.y >= kFrame.yBottom && p.y <= kFrame.yTop;
}

// A set that runs far outside limits of X 0.3..3.3 and Y 0..10, with markers.
std::unique_ptr<PlotState> zoomedState(bool zoomed) {
    auto s = linearState();
    s->xmin = 0.3;
    s->xmax = 3.3;
    s->xgrid = 1;
    s->markers_on = IDM_MARKERS_ON;
    s->zoomedView = zoomed;
    addSet(*s, {-5, 1, 2, 3, 9}, {50, 5, -20, 4, 4});
    return s;
}

std::vector<std::string> texts(const Recording& r) {
    std::vector<std::string> found;
    for (const auto& op : opsOf<gpiop::CharStringAt>(r))
        found.push_back(op.text);
    return found;
}

} // namespace

class TestZoomedPicture : public QObject {
    Q_OBJECT

  private slots:
    void curvesAndMarkersStayInTheFrame() {
        auto s = zoomedState(true);
        const Recording r = makemetafile(*s);
        const auto lines = opsOf<gpiop::PolyLine>(r);
        QVERIFY(!lines.empty());
        for (const auto& line : lines) {
            QVERIFY(inFrame(line.from));
            QVERIFY(std::all_of(line.points.begin(), line.points.end(), inFrame));
        }
        const auto markers = opsOf<gpiop::PolyMarker>(r);
        QCOMPARE(markers.size(), size_t(1));
        QCOMPARE(markers[0].points.size(), size_t(2)); // (1, 5) and (3, 4)
    }

    void gridLinesFallOnWholeSteps() {
        auto s = zoomedState(true);
        const auto labels = texts(makemetafile(*s));
        // Lines at 1, 2, 3 (every other numbered: 1 and 3), not at 0.3, 1.3, ...
        QVERIFY(std::find(labels.begin(), labels.end(), "1") != labels.end());
        QVERIFY(std::find(labels.begin(), labels.end(), "3") != labels.end());
        QVERIFY(std::find(labels.begin(), labels.end(), "0.3") == labels.end());
    }

    void limitsSetWithoutAZoomDrawAsBefore() {
        auto s = zoomedState(false);
        const Recording r = makemetafile(*s);
        const auto lines = opsOf<gpiop::PolyLine>(r);
        QCOMPARE(lines.size(), size_t(1));
        QCOMPARE(lines[0].points.size(), size_t(5)); // every point, the frame notwithstanding
        const auto labels = texts(r);
        QVERIFY(std::find(labels.begin(), labels.end(), "0.3") != labels.end());
    }
};

QTEST_APPLESS_MAIN(TestZoomedPicture)
#include "test_zoomed_picture.moc"
