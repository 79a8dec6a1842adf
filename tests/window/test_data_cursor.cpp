// The data cursor: the drawn point nearest the pointer within 10 pixels, its values with the
// offsets added, its axis, polar angle and radius, and the text of the tooltip.
#include "WindowFakes.h"

#include "plot/render/makemetafile.h"
#include "plot/window/core/DataCursor.h"

#include <QTest>

#include <cmath>

namespace {

// The fixture on a client of twice the page's size: two pixels per page unit each way.
const ClientScale kClient{2.0, 2.0, 750};

// Where a linear axis puts a value: the frame spans 400 x 300 page units from (50, 50).
QPointF clientPoint(const PlotState& s, float x, float y) {
    const double pageX = 50 + (double(x) + s.x_offset - s.xmin) * 400 / (double(s.xmax) - s.xmin);
    const double pageY = 50 + (double(y) + s.y_offset - s.ymin) * 300 / (double(s.ymax) - s.ymin);
    return {pageX * kClient.x, kClient.height - pageY * kClient.y};
}

// The cursor only reads the state, whatever the pointer is over.
std::optional<DataCursorPoint> pointAt(const PlotState& s, QPointF at) {
    return nearestDrawnPoint(s, at.x(), at.y(), kClient);
}

} // namespace

class TestDataCursor : public QObject {
    Q_OBJECT
  private slots:
    void nearestPointWithinReach();
    void offsetsFilteredPointsAndTheRightAxis();
    void polarAngleAndRadius();
    void texts();
};

void TestDataCursor::nearestPointWithinReach() {
    auto s = smallPlot(); // set 1: (1,2) (2,4) (3,6) (4,8); set 2: (1,3) (2,6) (3,9) (4,12)
    makemetafile(*s);
    const QPointF third = clientPoint(*s, 3, 6);

    auto hit = pointAt(*s, third + QPointF(3, -4)); // 5 pixels off
    QVERIFY(hit);
    QCOMPARE(hit->set, 1);
    QCOMPARE(hit->axis, 0);
    QCOMPARE(hit->x, 3.0f);
    QCOMPARE(hit->y, 6.0f);

    QVERIFY(pointAt(*s, third + QPointF(0, 9.5)));
    QVERIFY(!pointAt(*s, third + QPointF(0, 10.5))); // beyond 10 pixels nothing is shown
    QVERIFY(!pointAt(*s, QPointF(1, 1)));

    // Between two points of different sets, the nearer one.
    const QPointF second = clientPoint(*s, 2, 6); // set 2's point (2, 6)
    hit = pointAt(*s, second + QPointF(1, 0));
    QVERIFY(hit);
    QCOMPARE(hit->set, 2);
    QCOMPARE(hit->x, 2.0f);
}

void TestDataCursor::offsetsFilteredPointsAndTheRightAxis() {
    auto s = smallPlot();
    s->x_offset = 10;
    s->y_offset = 0.5f;
    s->dat[0].filter_flag[2] = 1; // (3, 6) is not drawn
    s->dat[1].y_axis_no = 1;
    s->y_offset1 = 100;
    RecordingSink messages;
    autoscale(*s, messages);
    makemetafile(*s);

    auto hit = pointAt(*s, clientPoint(*s, 2, 4));
    QVERIFY(hit);
    QCOMPARE(hit->set, 1);
    QCOMPARE(hit->x, 12.0f); // offsets added
    QCOMPARE(hit->y, 4.5f);
    const auto filtered = pointAt(*s, clientPoint(*s, 3, 6));
    QVERIFY(!filtered || !(filtered->set == 1 && filtered->x == 13.0f));

    // A right-axis point: found where the picture has it, named with its own offset.
    bool foundRight = false;
    for (int py = 0; py < 750 && !foundRight; py += 4) {
        const auto right = nearestDrawnPoint(*s, clientPoint(*s, 4, 0).x(), py, kClient);
        if (right && right->axis == 1) {
            QCOMPARE(right->set, 2);
            QCOMPARE(right->x, 14.0f);
            QCOMPARE(right->y, 112.0f);
            foundRight = true;
        }
    }
    QVERIFY(foundRight);

    // Beside a logarithmic left axis the right-axis sets are not drawn, so not found either.
    s->ylog = IDM_Y_LOG;
    autoscale(*s, messages);
    makemetafile(*s);
    for (int py = 0; py < 750; py += 4) {
        const auto any = nearestDrawnPoint(*s, clientPoint(*s, 4, 0).x(), py, kClient);
        QVERIFY(!any || any->axis == 0);
    }
}

void TestDataCursor::polarAngleAndRadius() {
    auto s = smallPlot();
    s->ylog = IDM_POLAR_CCW;
    s->x_full_polar = 4; // X 1 is a quarter turn: straight up from the centre
    RecordingSink messages;
    autoscale(*s, messages);
    makemetafile(*s);
    // The first point of set 1, (1, 2): straight up from the centre by (2 - ymin) radius units.
    const double pageScale = 175.0 / (double(s->ymax) - s->ymin);
    const double pageX = 225; // the polar centre: half of the frame's right edge, the frame's middle
    const double pageY = 200 + (2.0 - s->ymin) * pageScale;
    const auto hit = nearestDrawnPoint(*s, pageX * kClient.x, kClient.height - pageY * kClient.y, kClient);
    QVERIFY(hit);
    QVERIFY(hit->polar);
    QCOMPARE(hit->set, 1);
    QCOMPARE(hit->x, 1.0f); // the angle in the file's units
    QCOMPARE(hit->y, 2.0f); // the radius
}

void TestDataCursor::texts() {
    QCOMPARE(dataCursorText({2, 0, false, 3.5f, 0.25f}), std::string("Set 2\nX = 3.5\nY1 = 0.25"));
    QCOMPARE(dataCursorText({3, 1, false, 1e-7f, 12345678.0f}),
             std::string("Set 3\nX = 1e-07\nY2 = 1.23457e+07"));
    QCOMPARE(dataCursorText({1, 0, true, 45.0f, 0.8f}), std::string("Set 1\nAngle = 45\nRadius = 0.8"));
}

QTEST_APPLESS_MAIN(TestDataCursor)
#include "test_data_cursor.moc"
