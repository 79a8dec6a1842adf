// The data cursor: the drawn point nearest the pointer within 10 pixels, its values with the
// offsets added, its axis, polar angle and radius, and the text of the tooltip.
#include "WindowFakes.h"

#include "plot/render/makemetafile.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "plot/window/core/DataCursor.h"

#include <QTest>

#include <cmath>
#include <string>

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

// A table read from `text` with `right` on the right axis, on hand-set limits: X from xmin to xmax,
// both Y axes from 0 to 10 (one Y2 step per Y1 step, so that they map alike).
std::unique_ptr<PlotState> tablePlot(const std::string& text, double xmin, double xmax,
                                     std::vector<std::string> right = {}) {
    TableOptions options;
    options.rightAxis = std::move(right);
    TableReadResult read = readTable(text, options);
    auto s = std::make_unique<PlotState>();
    if (!read.refusal.empty()) return s;
    s->table = makeTablePlot(std::move(read.table));
    s->xmin = static_cast<float>(xmin);
    s->xmax = static_cast<float>(xmax);
    s->ymin = 0;
    s->ymax = 10;
    s->ygrid = 1;
    s->rt_axis = s->table->table.rightSets.empty() ? 0 : 1;
    s->ymin1 = 0;
    s->ygrid1 = 1;
    return s;
}

// Where a table's point lands on the client: the frame spans 400 x 300 page units from (50, 50).
QPointF tableClientPoint(const PlotState& s, double x, double y) {
    const double pageX = 50 + (x + s.x_offset - s.xmin) * 400 / (double(s.xmax) - s.xmin);
    const double pageY = 50 + y * 30;
    return {pageX * kClient.x, kClient.height - pageY * kClient.y};
}

} // namespace

class TestDataCursor : public QObject {
    Q_OBJECT
  private slots:
    void nearestPointWithinReach();
    void offsetsFilteredPointsAndTheRightAxis();
    void polarAngleAndRadius();
    void polarTableAngleAndRadius();
    void texts();
    void tableSetsByName_data();
    void tableSetsByName();
    void tablePointAmongAMillion();
    void tablePointWhereXGoesBack();
    void timeAxisWritesXAsADateTime_data();
    void timeAxisWritesXAsADateTime();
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

// A table's point where the curve pass puts it on a polar plot, named by its column; a right-axis
// set and a hidden one are not drawn there, so not found.
void TestDataCursor::polarTableAngleAndRadius() {
    auto s = tablePlot("angle,gain,back,side\n0,5,5,2\n90,4,4,3\n", 0, 360, {"back"});
    s->ylog = IDM_POLAR_CW;
    s->hiddenSets = {false, false, true};
    // Straight to the right of the centre at 90 degrees clockwise from the top, 17.5 units per unit.
    const auto hit =
        nearestDrawnPoint(*s, (225 + 4 * 17.5) * kClient.x, kClient.height - 200 * kClient.y, kClient);
    QVERIFY(hit);
    QVERIFY(hit->polar);
    QCOMPARE(hit->set, 1);
    QCOMPARE(hit->x, 90.0);
    QCOMPARE(hit->y, 4.0);
    QCOMPARE(dataCursorText(*hit), std::string("gain\nAngle = 90\nRadius = 4"));
    // The hidden set's point at (0, 2) lies straight up, where nothing is then found.
    QVERIFY(!nearestDrawnPoint(*s, 225 * kClient.x, kClient.height - (200 + 2 * 17.5) * kClient.y, kClient));
    QVERIFY(nearestDrawnPoint(*s, 225 * kClient.x, kClient.height - (200 + 5 * 17.5) * kClient.y, kClient));
}

void TestDataCursor::texts() {
    QCOMPARE(dataCursorText({2, 0, false, 3.5f, 0.25f}), std::string("Set 2\nX = 3.5\nY1 = 0.25"));
    QCOMPARE(dataCursorText({3, 1, false, 1e-7f, 12345678.0f}),
             std::string("Set 3\nX = 1e-07\nY2 = 1.23457e+07"));
    QCOMPARE(dataCursorText({1, 0, true, 45.0f, 0.8f}), std::string("Set 1\nAngle = 45\nRadius = 0.8"));
    // On a time axis: 2026-12-16 20:41:05.25 UTC.
    QCOMPARE(dataCursorText({1, 0, false, 1797453665.25, 2, "volts", TimeZone::utc()}),
             std::string("volts\nX = 2026-12-16 20:41:05.25 UTC\nY1 = 2"));
    QCOMPARE(dataCursorText({2, 1, false, 1797453665.0, 0.5, "", TimeZone::fixed(60)}),
             std::string("Set 2\nX = 2026-12-16 21:41:05 +01:00\nY2 = 0.5"));
}

// On a time axis the point found carries the axis's clock, so its X reads as a date-time; on a
// logarithmic X the same table's X is a number.
void TestDataCursor::timeAxisWritesXAsADateTime_data() {
    QTest::addColumn<bool>("logarithmicX");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("text");
    QTest::newRow("UTC") << false << "utc"
                         << "volts\nX = 2026-12-16 20:41:07.5 UTC\nY1 = 3";
    QTest::newRow("a zone behind") << false << "-05:00"
                                   << "volts\nX = 2026-12-16 15:41:07.5 -05:00\nY1 = 3";
    QTest::newRow("a logarithmic X") << true << "utc"
                                     << "volts\nX = 1797453667.5\nY1 = 3";
}
void TestDataCursor::timeAxisWritesXAsADateTime() {
    QFETCH(bool, logarithmicX);
    QFETCH(QString, zone);
    QFETCH(QString, text);
    const std::string source =
        "time,volts\n2026-12-16T20:41:05Z,1\n2026-12-16T20:41:07.5Z,3\n2026-12-16T20:41:09Z,2\n";
    auto s = tablePlot(source, 0, 1);
    QVERIFY(s->table);
    s->xmin = 1797453665; // a table's limits in double precision
    s->xmax = 1797453669;
    s->time_axis = s->table->table.xIsTime;
    s->time_zone = *TimeZone::parse(zone.toStdString());
    if (logarithmicX) s->xlog = IDM_X_LOG;
    const double x = 1797453667.5;
    QPointF at = tableClientPoint(*s, x, 3);
    if (logarithmicX) {
        const double pageX =
            50 + (std::log10(x) - std::log10(s->xmin)) / (std::log10(s->xmax) - std::log10(s->xmin)) * 400;
        at.setX(pageX * kClient.x);
    }
    const auto hit = pointAt(*s, at);
    QVERIFY(hit);
    QCOMPARE(QString::fromStdString(dataCursorText(*hit)), text);
}

// A table's point is named by its set's column, with its values exact; a missing value is no point,
// a row without X is stepped over, and a point outside the frame is not shown.
void TestDataCursor::tableSetsByName_data() {
    QTest::addColumn<double>("x");     // the point the pointer is put at, in data units
    QTest::addColumn<double>("y");     // (offsets added)
    QTest::addColumn<QString>("text"); // the tooltip; empty: no point there
    QTest::newRow("left axis") << 2.5 << 3.0 << "voltage\nX = 2.5\nY1 = 3";
    QTest::newRow("right axis") << 2.5 << 7.0 << "current\nX = 2.5\nY2 = 7";
    QTest::newRow("a missing value is no point") << 1.5 << 5.5 << "";
    QTest::newRow("the row after a row without X") << 3.5 << 4.0 << "voltage\nX = 3.5\nY1 = 4";
    QTest::newRow("above the frame") << 0.5 << 12.0 << "";
    QTest::newRow("left of the frame") << -0.5 << 1.0 << "";
    QTest::newRow("exact digits") << 4.5 << 0.1 << "voltage\nX = 4.5\nY1 = 0.1";
}

void TestDataCursor::tableSetsByName() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, text);
    const std::string source = "time,voltage,current\n-1,1,1\n0,1,12\n1,2,\n2,3,7\n,9,9\n3,4,8\n4,0.1,9.5\n";
    auto s = tablePlot(source, 0, 5, {"current"});
    QVERIFY(s->table);
    s->x_offset = 0.5f;
    const auto hit = pointAt(*s, tableClientPoint(*s, x - s->x_offset, y) + QPointF(3, 4));
    QCOMPARE(hit ? QString::fromStdString(dataCursorText(*hit)) : QString(), text);
}

// On a million rows zoomed to a few of them, the pointer finds the point it is over: the search by
// X lands among the right rows, past rows without X, and reports the table's value exactly.
void TestDataCursor::tablePointAmongAMillion() {
    std::string source = "time,voltage\n";
    for (int k = 0; k < 1000000; ++k) {
        if (k % 1000 == 999)
            source += "NA"; // a row without X now and then
        else
            source += std::to_string(k / 1000) + "." + std::to_string(1000 + k % 1000).substr(1);
        source += ",";
        source += std::to_string(k % 7);
        source += "\n";
    }
    auto s = tablePlot(source, 500, 500.004);
    QVERIFY(s->table);
    for (const int k : {500000, 500001, 500002, 500003}) {
        const double x = k / 1000.0;
        const auto hit = pointAt(*s, tableClientPoint(*s, x, k % 7));
        QVERIFY(hit);
        QCOMPARE(hit->name, std::string("voltage"));
        QCOMPARE(hit->y, double(k % 7));
        QCOMPARE(hit->x, x);
    }
    QVERIFY(!pointAt(*s, tableClientPoint(*s, 500.002, 9)));
}

// A table whose X goes back (a sweep up and down) is drawn row by row: the pointer finds the points
// of the way back as it finds those of the way out.
void TestDataCursor::tablePointWhereXGoesBack() {
    auto s = tablePlot("x,y\n0,1\n1,2\n2,3\n3,4\n4,5\n3,6\n2,7\n1,8\n", 0, 5);
    QVERIFY(s->table);
    for (const auto& [x, y] : {std::pair{1.0, 2.0}, std::pair{3.0, 6.0}, std::pair{1.0, 8.0}}) {
        const auto hit = pointAt(*s, tableClientPoint(*s, x, y));
        QVERIFY(hit);
        QCOMPARE(hit->x, x);
        QCOMPARE(hit->y, y);
    }
}

QTEST_APPLESS_MAIN(TestDataCursor)
#include "test_data_cursor.moc"
