// The annotation mouse handling as tables of event sequences: what each message does to the boxes,
// the state, the window (pointer, capture, editor, new recording) and the inverted feedback.
#include "plot/PlotState.h"
#include "plot/window/core/AnnotationMouse.h"

#include <QTest>

#include <limits>
#include <memory>
#include <string>
#include <vector>

// The columns of type POINTL in pointWithinBox_data pass through QVariant, which needs the type
// declared. The macro has to stand outside any namespace and ahead of that use.
Q_DECLARE_METATYPE(POINTL)

namespace {

using Kind = FeedbackFigure::Kind;

// All requests go into one log, so a test checks their order across kinds as well as their number.
// Nothing is carried out: a recording request does not lead to a call of repainted(), which a test
// makes itself where it matters.
class RecordingHost : public AnnotationMouseHost {
  public:
    std::vector<std::string> log;
    void setPointer(PointerShape shape) override {
        log.push_back(shape == PointerShape::Move ? "pointer move" : "pointer arrow");
    }
    void setCapture(bool on) override { log.push_back(on ? "capture on" : "capture off"); }
    void openAnnotationEditor() override { log.push_back("editor"); }
    void rerecordAndRepaint() override { log.push_back("rerecord"); }
};

enum class Ev { Down1, Up1, Down2, Up2, Move, Dbl };

// One row of input together with the result expected from the handler, so a wrong answer is pinned
// to the event that gave it.
struct Event {
    Ev type;
    POINTL at;            // pixels, lower-left origin
    bool defaultHandling; // expected: passed on to the default window procedure
};

struct Box {
    POINTL start, end;
};

// A 500 x 375 client maps one pixel to one page unit, so the tables read in either space.
constexpr ScaleFactors kUnitScale{65536, 65536};

// Returns what the handler returns: true when the message should go on to the default window
// procedure, false when it has been dealt with. The factors are handed in with each event, so a
// test can change the scale in the middle of a drag.
bool send(AnnotationMouse& mouse, const Event& e, ScaleFactors f) {
    switch (e.type) {
    case Ev::Down1:
        return mouse.buttonDown(MouseButton::One, e.at, f);
    case Ev::Up1:
        return mouse.buttonUp(MouseButton::One, e.at, f);
    case Ev::Down2:
        return mouse.buttonDown(MouseButton::Two, e.at, f);
    case Ev::Up2:
        return mouse.buttonUp(MouseButton::Two, e.at, f);
    case Ev::Move:
        return mouse.mouseMove(e.at, f);
    case Ev::Dbl:
        return mouse.doubleClick(e.at, f);
    }
    return false;
}

// The feedback of a box selected or being resized: its outline, then a filled square reaching 4
// units each way from the end corner. For the end (60, 30) the square runs from (56, 26) to (64,
// 34). The order counts, since whole lists are compared.
std::vector<FeedbackFigure> sizeBox(POINTL s, POINTL e) {
    return {{Kind::Outline, s, e}, {Kind::Fill, {e.x - 4, e.y - 4}, {e.x + 4, e.y + 4}}};
}

const Box kBox0{{10, 10}, {60, 30}};
// The point (40, 20) lies strictly inside both boxes and away from both handles, so the cases that
// use it show which index wins.
const Box kBox1{{20, 15}, {80, 50}}; // overlaps box 0

} // namespace

class TestAnnotationMouse : public QObject {
    Q_OBJECT

    struct Fixture {
        // The state and the host are declared before the mouse handler because it is built from
        // references to both.
        std::unique_ptr<PlotState> state = std::make_unique<PlotState>();
        RecordingHost host;
        AnnotationMouse mouse{*state, host};
        // Boxes fill the slots from index 0 and the other slots keep their initial corners. No
        // annotation text is set, so the tests depend on the corners alone.
        explicit Fixture(std::vector<Box> boxes) {
            for (size_t i = 0; i < boxes.size(); ++i) {
                state->ptlBoxStart[i] = boxes[i].start;
                state->ptlBoxEnd[i] = boxes[i].end;
            }
        }
    };

  private slots:
    // Each case runs its events on a new fixture and then compares the log, the boxes and the
    // flags. The cases also fix the order of the closing steps: a move gives up the capture before
    // it records anew, while a resize records first. Releasing button 1 gives up the capture even
    // when nothing was held.
    void eventSequences() {
        // Expected values follow the mouse rules: a press selects or moves the first box that has
        // the point strictly inside, the handle is less than 4 units from the end corner, a move
        // stores the corners of the last outline.
        // clang-format off
        struct Case {
            const char* name;
            std::vector<Box> boxes;
            // Positions are absolute, and a move is measured from the press. Pressing at (30, 20)
            // and last moving to (40, 25) shifts the box by (10, 5), from (10, 10)-(60, 30) to
            // (20, 15)-(70, 35), wherever the button is then released.
            std::vector<Event> events;
            // The complete log in order; an extra or missing request fails the case. An empty list
            // demands that the window was asked for nothing.
            std::vector<std::string> log;
            // A box taken too far is shifted back whole until 8 units remain on the page. Moved by
            // -100, box 0 would span x from -90 to -40 and is stored as -42 to 8. At the far
            // corner the start stops at (492, 367), which is 500 - 8 and 375 - 8. A box only 5
            // wide cannot keep 8, so it stops at 0 to 5.
            std::vector<Box> after; // boxes 0.. after the events
            // fSize is 1 while a box is selected and 0 when none is. grabbed_id is 1 for the box
            // in slot 0, so it counts from one, and it may keep that value after the selection has
            // ended; only fSize tells whether a selection is in force.
            int fSize, fMove, grabbed_id;
        } cases[] = {
            {"button 1 inside a box selects it", {kBox0},
             {{Ev::Down1, {30, 20}, false}, {Ev::Up1, {30, 20}, true}},
             {"capture off"}, {kBox0}, 1, 0, 1},
            {"button 1 outside every box does nothing", {kBox0},
             {{Ev::Down1, {200, 200}, true}, {Ev::Up1, {200, 200}, true}},
             {"capture off"}, {kBox0}, 0, 0, 0},
            {"dragging the handle resizes the box", {kBox0},
             {{Ev::Down1, {30, 20}, false}, {Ev::Up1, {30, 20}, true}, {Ev::Down1, {62, 28}, true},
              {Ev::Move, {90, 40}, true}, {Ev::Move, {100, 50}, true}, {Ev::Up1, {101, 52}, true}},
             {"capture off", "capture on", "rerecord", "capture off"},
             {{{10, 10}, {101, 52}}}, 0, 0, 0},
            {"a press off the handle ends the selection, a second one selects again", {kBox0},
             {{Ev::Down1, {30, 20}, false}, {Ev::Up1, {30, 20}, true}, {Ev::Down1, {30, 20}, true},
              {Ev::Down1, {30, 20}, false}},
             {"capture off"}, {kBox0}, 1, 0, 1},
            {"a press in another box while one is selected only ends the selection", {kBox0, {{100, 100}, {150, 130}}},
             {{Ev::Down1, {30, 20}, false}, {Ev::Down1, {120, 110}, true}},
             {}, {kBox0, {{100, 100}, {150, 130}}}, 0, 0, 1},
            {"button 2 moves a box by the last outline, not the release point", {kBox0},
             {{Ev::Down2, {30, 20}, false}, {Ev::Move, {35, 22}, false}, {Ev::Move, {40, 25}, false},
              {Ev::Up2, {90, 90}, true}},
             {"capture on", "pointer move", "capture off", "rerecord"},
             {{{20, 15}, {70, 35}}}, 0, 0, 0},
            {"releasing button 2 without a move stores the box in place", {kBox0},
             {{Ev::Down2, {30, 20}, false}, {Ev::Up2, {30, 20}, true}},
             {"capture on", "pointer move", "capture off", "rerecord"}, {kBox0}, 0, 0, 0},
            {"button 2 outside every box is not passed on", {kBox0},
             {{Ev::Down2, {300, 300}, false}, {Ev::Move, {310, 310}, true}, {Ev::Up2, {310, 310}, true}},
             {}, {kBox0}, 0, 0, 0},
            {"overlapping boxes: button 1 takes the lowest index", {kBox0, kBox1},
             {{Ev::Down1, {40, 20}, false}}, {}, {kBox0, kBox1}, 1, 0, 1},
            {"overlapping boxes: button 2 takes the lowest index", {kBox0, kBox1},
             {{Ev::Down2, {40, 20}, false}, {Ev::Move, {41, 21}, false}, {Ev::Up2, {41, 21}, true}},
             {"capture on", "pointer move", "capture off", "rerecord"},
             {{{11, 11}, {61, 31}}, kBox1}, 0, 0, 0},
            {"overlapping boxes: a double click opens the editor once", {kBox0, kBox1},
             {{Ev::Dbl, {40, 20}, true}}, {"editor", "rerecord"}, {kBox0, kBox1}, 0, 0, 0},
            {"a box moved off the left edge keeps 8 units on the page", {kBox0},
             {{Ev::Down2, {30, 20}, false}, {Ev::Move, {-70, 20}, false}, {Ev::Up2, {-70, 20}, true}},
             {"capture on", "pointer move", "capture off", "rerecord"},
             {{{-42, 10}, {8, 30}}}, 0, 0, 0},
            {"a box moved off the top right corner keeps 8 units on the page", {kBox0},
             {{Ev::Down2, {30, 20}, false}, {Ev::Move, {630, 520}, false}, {Ev::Up2, {630, 520}, true}},
             {"capture on", "pointer move", "capture off", "rerecord"},
             {{{492, 367}, {542, 387}}}, 0, 0, 0},
            {"a box moved to the page's edge with 8 units on it stays there", {kBox0},
             {{Ev::Down2, {30, 20}, false}, {Ev::Move, {-22, 0}, false}, {Ev::Up2, {-22, 0}, true}},
             {"capture on", "pointer move", "capture off", "rerecord"},
             {{{-42, -10}, {8, 10}}}, 0, 0, 0},
            {"a box smaller than 8 units is kept whole on the page", {{{10, 10}, {15, 14}}},
             {{Ev::Down2, {11, 11}, false}, {Ev::Move, {-100, 11}, false}, {Ev::Up2, {-100, 11}, true}},
             {"capture on", "pointer move", "capture off", "rerecord"},
             {{{0, 10}, {5, 14}}}, 0, 0, 0},
            {"a box resized off the page near a corner is pulled back to keep 8 units", {{{494, 369}, {504, 379}}},
             {{Ev::Down1, {496, 371}, false}, {Ev::Down1, {503, 378}, true}, {Ev::Up1, {600, 500}, true}},
             {"capture on", "rerecord", "capture off"}, {{{492, 367}, {598, 498}}}, 0, 0, 0},
            {"a box resized across the page's edge keeps its corners", {kBox0},
             {{Ev::Down1, {30, 20}, false}, {Ev::Down1, {60, 30}, true}, {Ev::Up1, {-200, -100}, true}},
             {"capture on", "rerecord", "capture off"}, {{{10, 10}, {-200, -100}}}, 0, 0, 0},
            {"a double click outside every box still re-records", {kBox0},
             {{Ev::Dbl, {300, 300}, true}}, {"rerecord"}, {kBox0}, 0, 0, 0},
            {"the handle zone inside a box selects, moves and opens nothing", {kBox0},
             {{Ev::Down1, {58, 28}, true}, {Ev::Down2, {57, 27}, false}, {Ev::Dbl, {58, 28}, true}},
             {"rerecord"}, {kBox0}, 0, 0, 0},
            {"a box without size cannot be selected, moved or opened", {{{5, 5}, {5, 5}}},
             {{Ev::Down1, {5, 5}, true}, {Ev::Down2, {5, 5}, false}, {Ev::Dbl, {5, 5}, true}},
             {"rerecord"}, {{{5, 5}, {5, 5}}}, 0, 0, 0},
            {"the pointer shows the move shape over the handle of a selected box", {kBox0},
             {{Ev::Down1, {30, 20}, false}, {Ev::Move, {63, 33}, false}, {Ev::Move, {64, 33}, false},
              {Ev::Move, {30, 20}, false}},
             {"pointer move", "pointer arrow", "pointer arrow"}, {kBox0}, 1, 0, 1},
            {"pointer moves without a box held go to the default procedure", {kBox0},
             {{Ev::Move, {30, 20}, true}}, {}, {kBox0}, 0, 0, 0},
            {"a handle can be dragged across its start corner", {kBox0},
             {{Ev::Down1, {30, 20}, false}, {Ev::Down1, {60, 30}, true}, {Ev::Up1, {0, 0}, true}},
             {"capture on", "rerecord", "capture off"}, {{{10, 10}, {0, 0}}}, 0, 0, 0},
            {"a move may start while a box is selected for sizing", {kBox0, {{100, 100}, {150, 130}}},
             {{Ev::Down1, {30, 20}, false}, {Ev::Down2, {120, 110}, false}, {Ev::Move, {125, 110}, false},
              {Ev::Up2, {125, 110}, true}},
             {"capture on", "pointer move", "capture off", "rerecord"},
             {kBox0, {{105, 100}, {155, 130}}}, 0, 0, 0},
        };
        // clang-format on

        for (const Case& c : cases) {
            // A new fixture for each case keeps a selection or log entry from leaking into the
            // next one.
            Fixture f(c.boxes);
            for (size_t i = 0; i < c.events.size(); ++i) {
                const bool passed = send(f.mouse, c.events[i], kUnitScale);
                QVERIFY2(passed == c.events[i].defaultHandling,
                         qPrintable(QString("%1: event %2").arg(c.name).arg(i)));
            }
            QVERIFY2(f.host.log == c.log, c.name);
            // Only the boxes the case lists are compared, so a case has to list every box whose
            // position it means to check.
            for (size_t i = 0; i < c.after.size(); ++i) {
                QVERIFY2(f.state->ptlBoxStart[i] == c.after[i].start, c.name);
                QVERIFY2(f.state->ptlBoxEnd[i] == c.after[i].end, c.name);
            }
            QVERIFY2(f.mouse.fSize == c.fSize, c.name);
            QVERIFY2(f.mouse.fMove == c.fMove, c.name);
            QVERIFY2(f.mouse.grabbed_id == c.grabbed_id, c.name);
        }
    }

    void feedbackFollowsTheOperation() {
        Fixture f({kBox0});
        // The first press only selects. The handle can be dragged by a further press, once the box
        // is selected.
        f.mouse.buttonDown(MouseButton::One, {30, 20}, kUnitScale);
        QVERIFY(f.mouse.feedback() == sizeBox({10, 10}, {60, 30}));

        // Pressing the handle moves the end corner to the pointer; dragging follows it.
        f.mouse.buttonDown(MouseButton::One, {62, 31}, kUnitScale);
        // The press at (62, 31) is 2 and 1 units from the corner (60, 30), within the handle's
        // reach. The corner jumps to the pointer at once, before any move.
        QVERIFY(f.mouse.feedback() == sizeBox({10, 10}, {62, 31}));
        f.mouse.mouseMove({80, 40}, kUnitScale);
        QVERIFY(f.mouse.feedback() == sizeBox({10, 10}, {80, 40}));

        // The release re-records and repaints, which removes the feedback.
        f.mouse.buttonUp(MouseButton::One, {80, 40}, kUnitScale);
        QVERIFY(f.mouse.feedback().empty());
    }

    void moveKeepsTheInvertedAreaUnderItsOutlines() {
        Fixture f({kBox0});
        // A press of button 2 inverts the whole area of the box and draws no outline yet.
        f.mouse.buttonDown(MouseButton::Two, {30, 20}, kUnitScale);
        const FeedbackFigure area{Kind::Fill, {10, 10}, {60, 30}};
        QVERIFY(f.mouse.feedback() == std::vector<FeedbackFigure>{area});

        // The first move erases an outline that was never drawn alone, so it stays over the area.
        const FeedbackFigure atStart{Kind::Outline, {10, 10}, {60, 30}};
        f.mouse.mouseMove({40, 25}, kUnitScale);
        const FeedbackFigure first{Kind::Outline, {20, 15}, {70, 35}};
        QVERIFY((f.mouse.feedback() == std::vector<FeedbackFigure>{area, atStart, first}));
        f.mouse.mouseMove({50, 25}, kUnitScale);
        // The shift is taken from the press at (30, 20) and not from the last move: (50, 25) gives
        // (20, 5). This outline takes the place of the first one, so the list stays at three
        // figures.
        const FeedbackFigure second{Kind::Outline, {30, 15}, {80, 35}};
        QVERIFY((f.mouse.feedback() == std::vector<FeedbackFigure>{area, atStart, second}));

        // A repaint during the move shows the bare picture and the current outline only.
        f.mouse.repainted();
        QVERIFY(f.mouse.feedback() == std::vector<FeedbackFigure>{second});
        f.mouse.mouseMove({51, 25}, kUnitScale);
        // (51, 25) is (21, 5) from the press, which gives (31, 15)-(81, 35). The outline before it
        // is now erased cleanly and leaves nothing behind.
        QVERIFY((f.mouse.feedback() == std::vector<FeedbackFigure>{{Kind::Outline, {31, 15}, {81, 35}}}));
    }

    void repaintEndsASelection() {
        Fixture f({kBox0});
        f.mouse.buttonDown(MouseButton::One, {30, 20}, kUnitScale);
        f.mouse.repainted();
        // A selection at rest lives only as long as its feedback on the screen, so a repaint ends
        // both together.
        QCOMPARE(f.mouse.fSize, 0);
        QVERIFY(f.mouse.feedback().empty());
        // A press elsewhere afterwards draws nothing: no outline is left behind.
        QVERIFY(f.mouse.buttonDown(MouseButton::One, {300, 300}, kUnitScale));
        QVERIFY(f.mouse.feedback().empty());

        // A handle drag under way keeps its figure over the repainted picture.
        f.mouse.buttonDown(MouseButton::One, {30, 20}, kUnitScale);
        // A press right on the end corner starts a drag of the handle, which sets fSize to 2.
        f.mouse.buttonDown(MouseButton::One, {60, 30}, kUnitScale);
        f.mouse.repainted();
        // Unlike a selection at rest, the drag must survive the repaint, or the button still held
        // down would have nothing left to resize.
        QCOMPARE(f.mouse.fSize, 2);
        QVERIFY(f.mouse.feedback() == sizeBox({10, 10}, {60, 30}));
    }

    void truncationShiftsAnUndraggedCorner() {
        // A 492 x 375 client: transform_x = 492 * 65536 / 500 = 64487.
        const ScaleFactors scale{(492 * 65536) / 500, 65536};
        // The division gives 64487.42 and drops the fraction. The conversions below depend on this
        // exact value.
        QCOMPARE(scale.transform_x, 64487);
        Fixture f({Box{{5, 5}, {50, 20}}});
        // The page corners are turned into pixels at this press, and the drag then works on the
        // pixel copies. Precision is lost here, before anything is dragged. The vertical factor is
        // 65536, so y values come through unchanged.
        QVERIFY(!f.mouse.buttonDown(MouseButton::One, {20, 10}, scale));
        QVERIFY(f.mouse.ptlTemp_Start == (POINTL{4, 5})); // 5 * 64487 >> 16 = 4.92 -> 4
        QVERIFY(f.mouse.ptlTemp_End == (POINTL{49, 20})); // 50 -> 49.2 -> 49
        // The handle is pressed at the pixel corner (49, 20), where the end corner (50, 20) of the
        // page has come to lie.
        f.mouse.buttonDown(MouseButton::One, {49, 20}, scale);
        f.mouse.mouseMove({60, 30}, scale);
        f.mouse.buttonUp(MouseButton::One, {60, 30}, scale);
        // Both corners are stored on release, not just the dragged one, so the start's x goes from
        // 5 to 4 although nobody touched it.
        QVERIFY(f.state->ptlBoxStart[0] == (POINTL{4, 5})); // 4 * 65536 / 64487 = 4.07 -> 4
        QVERIFY(f.state->ptlBoxEnd[0] == (POINTL{60, 30})); // 60 * 65536 / 64487 = 60.98 -> 60
    }

    // The two conversions round differently, so each row gives both results for one value and
    // factor. The second result is not the first one converted back.
    void conversions_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("toPage");
        QTest::addColumn<int>("toPixels");
        // toPage = value * 65536 / factor toward zero; toPixels = value * factor >> 16 downwards.
        QTest::newRow("unit scale") << 7 << 65536 << 7 << 7;
        // 5 * 65536 / 64487 = 5.08 gives 5, while 5 * 64487 / 65536 = 4.92 gives 4.
        QTest::newRow("492 pixels wide") << 5 << 64487 << 5 << 4;
        // To the page, -5.08 is cut toward zero to -5. To pixels, -4.92 goes down to -5, where
        // cutting toward zero would have given -4.
        QTest::newRow("negative truncates toward zero") << -5 << 64487 << -5 << -5;
        // 9 * 65536 / 131072 = 4.5 is cut to 4, and the other way is exactly 18.
        QTest::newRow("double size") << 9 << 131072 << 4 << 18;
        // 40000 * 65536 / 1 is 2621440000, more than 32 bits can hold with a sign, so the result
        // stops at the largest value instead of wrapping to a negative one.
        QTest::newRow("tiny client stays in range")
            << 40000 << 1 << std::numeric_limits<std::int32_t>::max() << 0;
    }

    // Runs once for each row. The names fetched must be those of the columns, as they are matched
    // at run time.
    void conversions() {
        QFETCH(int, value);
        QFETCH(int, factor);
        QFETCH(int, toPage);
        QFETCH(int, toPixels);
        QCOMPARE(pixelsToPage(value, factor), toPage);
        QCOMPARE(pageToPixels(value, factor), toPixels);
    }

    void pointWithinBox_data() {
        QTest::addColumn<POINTL>("test");
        QTest::addColumn<POINTL>("start");
        QTest::addColumn<POINTL>("end");
        QTest::addColumn<int>("pos");
        const POINTL s{10, 10}, e{60, 30};
        QTest::newRow("inside") << POINTL{30, 20} << s << e << int(POS_INSIDE);
        // The x of 10 equals that of the left edge, and inside means strictly between the edges.
        QTest::newRow("on the edge is outside") << POINTL{10, 20} << s << e << int(POS_OUTSIDE);
        QTest::newRow("corners in any order") << POINTL{30, 20} << e << s << int(POS_INSIDE);
        // The point is 3 units from the end corner both ways. The handle is tested ahead of the
        // inside, so a press there cannot select or move the box.
        QTest::newRow("handle overrides inside") << POINTL{57, 27} << s << e << int(POS_HANDLE);
        QTest::newRow("handle reaches outside the box") << POINTL{63, 33} << s << e << int(POS_HANDLE);
        // A distance of 4 in x alone is enough to miss the handle, although y matches the corner
        // exactly.
        QTest::newRow("4 away is off the handle") << POINTL{64, 30} << s << e << int(POS_OUTSIDE);
        QTest::newRow("4 away inside is inside") << POINTL{56, 26} << s << e << int(POS_INSIDE);
        // With the corners swapped the end is (10, 10), one unit away. In the usual order the same
        // point would count as inside.
        QTest::newRow("handle is at the end corner only") << POINTL{11, 11} << e << s << int(POS_HANDLE);
        // The distance to the end corner is 0, so the handle answers before the missing inside
        // matters. This is why such a box cannot be selected or moved.
        QTest::newRow("a box without size is all handle")
            << POINTL{30, 20} << POINTL{30, 20} << POINTL{30, 20} << int(POS_HANDLE);
        // Both edges have the same y, so no point lies strictly between them, and this one is 30
        // units from the handle.
        QTest::newRow("flat box has no inside")
            << POINTL{30, 10} << POINTL{10, 10} << POINTL{60, 10} << int(POS_OUTSIDE);
    }

    void pointWithinBox() {
        QFETCH(POINTL, test);
        QFETCH(POINTL, start);
        QFETCH(POINTL, end);
        QFETCH(int, pos);
        QCOMPARE(PointWithinBox(&test, &start, &end), pos);
    }

    void eventsBeforeTheFirstPaintAreIgnored() {
        Fixture f({kBox0});
        // Without a scale no position can be converted, so each handler has to return before it
        // touches a box.
        const ScaleFactors none{};
        QVERIFY(f.mouse.buttonDown(MouseButton::One, {30, 20}, none));
        // This press is kept from the default procedure even here, just as a press of button 2
        // outside every box is.
        QVERIFY(!f.mouse.buttonDown(MouseButton::Two, {30, 20}, none));
        QVERIFY(f.mouse.mouseMove({40, 20}, none));
        QVERIFY(f.mouse.doubleClick({30, 20}, none));
        QVERIFY(f.mouse.buttonUp(MouseButton::Two, {30, 20}, none));
        QCOMPARE(f.mouse.fSize, 0);
        QCOMPARE(f.mouse.fMove, 0);
        QVERIFY(f.mouse.feedback().empty());
        QVERIFY(f.state->ptlBoxEnd[0] == kBox0.end);
    }

    void releaseWithoutAScaleEndsTheDragWithoutStoring() {
        // The client became empty during a drag: nothing can be converted, but the drag ends.
        Fixture f({kBox0});
        f.mouse.buttonDown(MouseButton::Two, {30, 20}, kUnitScale);
        // A zero factor cannot be divided by, so the release position has no place on the page and
        // the box keeps its old corners.
        f.mouse.buttonUp(MouseButton::Two, {50, 20}, ScaleFactors{0, 0});
        QCOMPARE(f.mouse.fMove, 0);
        QVERIFY(f.state->ptlBoxStart[0] == kBox0.start);
        // The requests are the same as for an ordinary move: the capture must be given back and
        // the picture drawn anew, or the pointer would stay held and the inverted area would
        // remain.
        QVERIFY((f.host.log ==
                 std::vector<std::string>{"capture on", "pointer move", "capture off", "rerecord"}));
    }
};

// No application object is created. The handler is called directly and the host only writes a log,
// so these tests need neither a window nor an event loop.
QTEST_APPLESS_MAIN(TestAnnotationMouse)
#include "test_annotation_mouse.moc"
