// Annotations on the real plot window, offscreen: a text typed in the editor appears at its default
// place sized to its text, button 2 moves it, button 1 selects it and its handle resizes it, a
// double click opens the editor, and Modify Plot Values re-records after either button. The new
// picture is checked on the recording.
#include "ModalDriver.h"

#include "platform/gpi/Gpi.h"
#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/window/AnnotateDialog.h"
#include "plot/window/ModifyDialog.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/reload/WindowSession.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Only the ranges and grid steps are set, x from 0 to 100 by 10 and y from 0 to 10 by 2. No
// annotation is entered here, so a test adds its own through the editor or by writing to the
// state.
std::unique_ptr<PlotState> emptyPlot() {
    auto s = std::make_unique<PlotState>();
    s->xmin = 0, s->xmax = 100, s->xgrid = 10;
    s->ymin = 0, s->ymax = 10, s->ygrid = 2;
    return s;
}

// The whole text must match, and the first match wins. The result points into the recording's own
// list of operations, so it has to be looked up again after each new recording.
const gpiop::CharStringAt* findText(const Recording& hmf, const std::string& text) {
    for (const GpiOp& op : hmf.ops)
        if (const auto* s = std::get_if<gpiop::CharStringAt>(&op); s && s->text == text) return s;
    return nullptr;
}

// Width and height of `text` at the default annotation box, and the descender there, page units.
struct TextSize {
    int w, h, descender;
};
// The character box is set before the two queries because both answer for the attributes in force.
// The space has the 500 x 375 page of the test client, so the result compares directly with box
// corners in the state.
TextSize measure(const std::string& text, const SIZEF& box) {
    auto ps = GpiCreatePS({500, 375});
    GpiSetCharBox(ps.get(), box);
    POINTL corners[TXTBOX_COUNT];
    GpiQueryTextBox(ps.get(), long(text.size()), text.c_str(), TXTBOX_COUNT, corners);
    FONTMETRICS metrics;
    GpiQueryFontMetrics(ps.get(), &metrics);
    return {corners[TXTBOX_TOPRIGHT].x - corners[TXTBOX_TOPLEFT].x,
            corners[TXTBOX_TOPRIGHT].y - corners[TXTBOX_BOTTOMRIGHT].y, metrics.lMaxDescender};
}

// Entries that open a submenu are skipped, so only a command itself can match. An action without
// data reads as 0, which is no command's id.
QAction* findAction(QWidget& window, int id) {
    for (QAction* action : window.findChildren<QAction*>())
        if (!action->menu() && action->data().toInt() == id) return action;
    return nullptr;
}

QPushButton* button(QDialog& dialog, const QString& text) {
    for (auto* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// The order of the members matters: the window is built from references to the state and the
// session, so both come before it and outlive it. Tests reach into the state to set up annotations
// and to check what the mouse did.
struct OpenWindow {
    std::unique_ptr<PlotState> state = emptyPlot();
    WindowSession session;
    PlotWindow window{*state, makemetafile(*state), dataSourceNamed("annotated.dat"), session};
    PlotClient& client = window.client();

    // Waiting runs the event loop until the first frame exists. A timeout leaves `shown` false,
    // which each test checks before it sends any input.
    OpenWindow() {
        window.showAtStartPosition();
        shown = QTest::qWaitFor([this] { return !client.frame().isNull(); });
    }
    bool shown = false; // the first paint pass has run
    // The client is 500 x 375, so one pixel is one page unit; Qt counts rows from the top.
    QPoint at(POINTL page) const { return {page.x, client.height() - 1 - page.y}; }
    // `before` must be a frame taken ahead of the action under test. The wait ends only when the
    // picture differs, so an action that paints the same picture again runs into the timeout.
    bool repainted(const QImage& before) {
        return QTest::qWaitFor([&] { return client.frame() != before; });
    }
    const Recording& hmf() { return window.proc().hmf; }
};

// qRgb makes the result opaque, which matches the pixels of the RGB32 images it is compared with.
QRgb inverted(QRgb c) {
    return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c));
}

} // namespace

class TestAnnotateWindow : public QObject {
    Q_OBJECT
  private slots:
    void typedAnnotationIsPlacedMovedAndResized() {
        OpenWindow w;
        QVERIFY(w.shown);
        // Every position below rests on this size; with another one `at` would no longer map a
        // page unit to one pixel.
        QCOMPARE(w.client.size(), QSize(500, 375));
        const SIZEF base{819200, 614400};
        const TextSize size = measure("Threshold", base);

        // Typed into the first slot of the editor: drawn at (5, 5) at the base box, sized to the text.
        QImage frame = w.client.frame();
        // The driver must exist before the command is triggered: the modal dialog holds up the
        // test, and the driver's timer works from inside the dialog's event loop.
        ModalDriver<AnnotateDialog> editor([](AnnotateDialog& dialog) {
            QTest::keyClicks(dialog.field(0), "Threshold");
            QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
        });
        findAction(w.window, IDM_ANNOTATE)->trigger();
        QCOMPARE(editor.seen(), 1);
        QVERIFY(w.repainted(frame));
        const auto* text = findText(w.hmf(), "Threshold");
        QVERIFY(text);
        // The text is placed by its baseline, which lies the descender less one unit above the
        // bottom of the box.
        QVERIFY((text->at == POINTL{5, 5 + size.descender - 1}));
        QVERIFY(text->attrs.charBox == base);
        QVERIFY((w.state->ptlBoxEnd[0] == POINTL{5 + size.w, 5 + size.h}));

        // Button 2 drags the box 100 right and 50 up.
        frame = w.client.frame();
        // The centre is used so that the press takes hold of the box and not of the handle at its
        // end corner.
        const POINTL inside{5 + size.w / 2, 5 + size.h / 2};
        QTest::mousePress(&w.client, Qt::RightButton, {}, w.at(inside));
        QCOMPARE(w.client.cursor().shape(), Qt::SizeAllCursor);
        QTest::mouseMove(&w.client, w.at({inside.x + 60, inside.y + 20}));
        QTest::mouseMove(&w.client, w.at({inside.x + 100, inside.y + 50}));
        // The release repeats the last position because a move stores the last outline drawn, not
        // the release point.
        QTest::mouseRelease(&w.client, Qt::RightButton, {}, w.at({inside.x + 100, inside.y + 50}));
        QVERIFY(w.repainted(frame));
        const POINTL start{105, 55}, end{105 + size.w, 55 + size.h};
        QVERIFY(w.state->ptlBoxStart[0] == start && w.state->ptlBoxEnd[0] == end);
        text = findText(w.hmf(), "Threshold");
        QVERIFY((text->at == POINTL{105, 55 + size.descender - 1}));
        QVERIFY(text->attrs.charBox == base);

        // Button 1 selects it: outline and handle appear inverted over the picture.
        const POINTL moved{inside.x + 100, inside.y + 50};
        QTest::mouseClick(&w.client, Qt::LeftButton, {}, w.at(moved));
        // The grab includes the feedback drawn over the picture, while `frame` holds the picture
        // alone. Both are brought to one pixel format so that single pixels can be compared.
        const QImage shown = w.client.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = w.client.frame().convertToFormat(QImage::Format_RGB32);
        const QPoint onOutline = w.at({moved.x, start.y});
        // Three units beyond the corner is clear of the outline, so only the handle can have
        // inverted this pixel.
        const QPoint onHandle = w.at({end.x + 3, end.y + 3});
        const QPoint insideBox = w.at({start.x + 2, moved.y});
        QCOMPARE(shown.pixel(onOutline), inverted(picture.pixel(onOutline)));
        QCOMPARE(shown.pixel(onHandle), inverted(picture.pixel(onHandle)));
        QCOMPARE(shown.pixel(insideBox), picture.pixel(insideBox));

        // Its handle dragged 40 right and 20 up stretches the text into the larger box.
        QTest::mouseMove(&w.client, w.at({end.x + 1, end.y - 1}));
        QCOMPARE(w.client.cursor().shape(), Qt::SizeAllCursor);
        frame = w.client.frame();
        QTest::mousePress(&w.client, Qt::LeftButton, {}, w.at({end.x + 1, end.y - 1}));
        QTest::mouseMove(&w.client, w.at({end.x + 20, end.y + 10}));
        QTest::mouseRelease(&w.client, Qt::LeftButton, {}, w.at({end.x + 40, end.y + 20}));
        QVERIFY(w.repainted(frame));
        QVERIFY(w.state->ptlBoxStart[0] == start);
        // The corner lands on the release point itself. The press was one unit off the corner, and
        // that offset is not carried along.
        QVERIFY((w.state->ptlBoxEnd[0] == POINTL{end.x + 40, end.y + 20}));
        text = findText(w.hmf(), "Threshold");
        // The character box grows in proportion to the annotation box. For a text 100 wide, the
        // width would become 140 * 819200 / 100 = 1146880.
        const SIZEF stretched{(size.w + 40) * base.cx / size.w, (size.h + 20) * base.cy / size.h};
        QVERIFY(text->attrs.charBox == stretched);
        QCOMPARE(text->at.x, 105);

        // The repaint removed all feedback.
        const QImage after = w.client.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(after, w.client.frame().convertToFormat(QImage::Format_RGB32));
    }

    void doubleClickOpensTheEditorForTheBox() {
        OpenWindow w;
        QVERIFY(w.shown);
        std::strcpy(w.state->anno_msg[2], "Note");
        w.state->ptlBoxStart[2] = {200, 200};
        w.state->ptlBoxEnd[2] = {260, 220};
        // The text and box were written straight into the state, so the picture knows nothing of
        // them until a recording is asked for.
        w.window.proc().rerecordAndRepaint();
        QVERIFY(QTest::qWaitFor([&] { return findText(w.hmf(), "Note"); }));

        // Taken after the set-up's own recording, so that the difference counts only what the
        // double click causes.
        const long recordings = w.window.proc().recording_count;
        ModalDriver<AnnotateDialog> editor([](AnnotateDialog& dialog) {
            QCOMPARE(dialog.field(2)->text(), QString("Note"));
            dialog.field(2)->setText("Changed");
            QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
        });
        QTest::mouseDClick(&w.client, Qt::LeftButton, {}, w.at({230, 210}));
        QCOMPARE(editor.seen(), 1);
        QCOMPARE(w.window.proc().recording_count, recordings + 1);
        QVERIFY(findText(w.hmf(), "Changed"));
        QVERIFY((w.state->ptlBoxEnd[2] == POINTL{260, 220})); // an edited text keeps its box
    }

    void modifyReRecordsAfterEitherButton() {
        OpenWindow w;
        QVERIFY(w.shown);
        {
            // Each driver has its own scope. Were this one still polling when the second dialog
            // opens, it could type 50 there and press OK.
            ModalDriver<ModifyDialog> ok([](ModifyDialog& dialog) {
                dialog.field(6)->setText("50"); // X-Max
                QTest::mouseClick(button(dialog, "OK"), Qt::LeftButton);
            });
            findAction(w.window, IDM_MODIFY)->trigger();
            QCOMPARE(ok.seen(), 1);
        }
        QCOMPARE(w.state->xmax, 50.0f);
        // The recording the window was constructed with is not counted, so the first dialog brings
        // the count to 1.
        QCOMPARE(w.window.proc().recording_count, 1L);
        {
            ModalDriver<ModifyDialog> cancel([](ModifyDialog& dialog) {
                dialog.field(6)->setText("70");
                QTest::mouseClick(button(dialog, "Cancel"), Qt::LeftButton);
            });
            findAction(w.window, IDM_MODIFY)->trigger();
            QCOMPARE(cancel.seen(), 1);
        }
        QCOMPARE(w.state->xmax, 50.0f);
        // Cancel drops the 70 but still makes a new recording.
        QCOMPARE(w.window.proc().recording_count, 2L);
    }
};

QTEST_MAIN(TestAnnotateWindow)
#include "test_annotate_window.moc"
