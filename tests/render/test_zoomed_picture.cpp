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

// The numbers under the frame, left to right.
QString xNumbers(const Recording& r) {
    QStringList found;
    for (const auto& op : opsOf<gpiop::CharStringAt>(r))
        if (op.at.y < kFrame.yBottom) found << QString::fromStdString(op.text);
    return found.join(' ');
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
        // Lines at 1, 2, 3 (every other numbered: 2, an even number of steps), not at 0.3, 1.3, ...
        QVERIFY(std::find(labels.begin(), labels.end(), "2") != labels.end());
        QVERIFY(std::find(labels.begin(), labels.end(), "0.3") == labels.end());
    }

    // A pan moves the lines under fixed numbers: the lines numbered are those an even number of steps
    // from zero, whichever line is the first in view. A decibel axis's first line, at the limit, is
    // off the steps and has no number.
    void aPanKeepsEachNumberOnItsLine_data() {
        QTest::addColumn<int>("xKind");
        QTest::addColumn<double>("xmin");
        QTest::addColumn<double>("xmax");
        QTest::addColumn<double>("xgrid");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("first line odd") << int(IDM_X_LINEAR) << 0.5 << 10.5 << 1.0 << "2 4 6 8 10";
        QTest::newRow("first line even") << int(IDM_X_LINEAR) << 1.5 << 11.5 << 1.0 << "2 4 6 8 10";
        QTest::newRow("below zero") << int(IDM_X_LINEAR) << -3.5 << 5.5 << 1.0 << "-2 0 2 4";
        QTest::newRow("tenths") << int(IDM_X_LINEAR) << 0.15 << 0.85 << 0.1 << "0.2 0.4 0.6 0.8";
        QTest::newRow("decibels off the steps")
            << int(IDM_X_DB) << -57.0 << -3.0 << 5.0 << "-50dB -40dB -30dB -20dB -10dB";
    }
    void aPanKeepsEachNumberOnItsLine() {
        QFETCH(int, xKind);
        QFETCH(double, xmin);
        QFETCH(double, xmax);
        QFETCH(double, xgrid);
        QFETCH(QString, numbers);
        auto s = zoomedState(true);
        s->xlog = xKind;
        s->xmin = float(xmin);
        s->xmax = float(xmax);
        s->xgrid = float(xgrid);
        s->ymin = 1; // no Y number at the frame's foot
        QCOMPARE(xNumbers(makemetafile(*s)), numbers);
    }

    // The clear style numbers every line where they fit, but not a decibel axis's line at the limit.
    void aClearDecibelAxisHasNoNumberAtItsLimit() {
        auto s = zoomedState(true);
        s->style = PlotStyle::Clear;
        s->ylog = IDM_Y_DB;
        s->ymin = -57;
        s->ymax = -33;
        s->ygrid = 5;
        const auto labels = texts(makemetafile(*s));
        QVERIFY(std::find(labels.begin(), labels.end(), "-55") != labels.end());
        QVERIFY(std::find(labels.begin(), labels.end(), "-57") == labels.end());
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
