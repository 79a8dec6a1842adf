// The legend in the real plot window on the offscreen platform: a click on an entry hides its set
// and greys the entry, with no zoom and no annotation box selected; Show All Sets, Home and the
// Legend item with its check mark; a click over an annotation box goes to the box.
#include "WindowFakes.h"

#include "platform/gpi/Appearance.h"
#include "plot/reader/DataSource.h"
#include "plot/render/curves.h"
#include "plot/render/legend.h"
#include "plot/render/makemetafile.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/core/ClientWndProc.h"
#include "plot/window/reload/WindowSession.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <cstdlib>
#include <cstring>

namespace {

std::unique_ptr<PlotState> plotWithLegend() {
    auto state = smallPlot();
    state->legend = LegendChoice::Shown;
    return state;
}

struct LegendWindow {
    std::unique_ptr<PlotState> state = plotWithLegend();
    WindowSession session;
    PlotWindow window{*state, makemetafile(*state), dataSourceNamed("/data/run7.dat"), session};
    PlotClient& client = window.client();
    LegendWindow() {
        window.showAtStartPosition();
        (void)QTest::qWaitFor([this] { return !client.frame().isNull(); });
        // The mouse works in the scale of the last paint.
        (void)QTest::qWaitFor([this] { return window.proc().transform_x != 0; });
    }
    // The widget pixel of a page point.
    QPoint at(POINTL page) {
        const ClientWndProc& proc = window.proc();
        return {static_cast<int>(page.x * proc.transform_x / 65536.0),
                client.height() - 1 - static_cast<int>(page.y * proc.transform_y / 65536.0)};
    }
    // The entry as the window's last recording drew it.
    LegendEntry entry(std::size_t i) { return legendLayout(*state, window.proc().target()).entries.at(i); }
    QPoint centreOf(const LegendEntry& e) {
        return at({(e.area.xLeft + e.area.xRight) / 2, (e.area.yBottom + e.area.yTop) / 2});
    }
    // Whether the frame shows `colour` in the entry's row, left of its name: its sample. A fine
    // line is smoothed into the white around it, so its middle is near the colour, not on it.
    bool sampleShows(const LegendEntry& e, QColor colour) {
        const QImage frame = client.frame();
        const QPoint from = at({e.area.xLeft, e.area.yTop}), to = at({e.nameAt.x, e.area.yBottom});
        for (int y = from.y(); y <= to.y(); ++y)
            for (int x = from.x(); x <= to.x(); ++x) {
                const QColor c = frame.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <=
                    48)
                    return true;
            }
        return false;
    }
    bool repainted(const QImage& before) const {
        return QTest::qWaitFor([&] { return client.frame() != before; });
    }
    QAction* action(int id) const {
        for (QAction* a : window.findChildren<QAction*>())
            if (!a->menu() && a->data().toInt() == id) return a;
        return nullptr;
    }
};

const QColor kRed(255, 0, 0);          // the second set's colour in the classic style
const QColor kPaleGrey(204, 204, 204); // a hidden set's sample

QColor styledColour(const PlotState& state, int set) {
    const Rgb rgb = colorRgb(styledCurveColor(state, set));
    return QColor(rgb.r, rgb.g, rgb.b);
}

struct Limits {
    double xmin, xmax, ymin, ymax;
    static Limits of(const PlotState& s) { return {s.xmin, s.xmax, s.ymin, s.ymax}; }
    bool operator==(const Limits&) const = default;
};

} // namespace

class TestLegendWindow : public QObject {
    Q_OBJECT
  private slots:
    void aClickOnAnEntryHidesItsSetAndASecondShowsIt() {
        LegendWindow w;
        QCOMPARE(curveColor(w.state->line_color, 1), CLR_RED);
        QVERIFY(w.sampleShows(w.entry(1), kRed));
        const Limits start = Limits::of(*w.state);
        const QImage before = w.client.frame();

        QTest::mouseClick(&w.client, Qt::LeftButton, {}, w.centreOf(w.entry(1)));
        QVERIFY(w.state->isSetHidden(1));
        QVERIFY(w.repainted(before));
        QVERIFY(!w.sampleShows(w.entry(1), kRed));
        QVERIFY(w.sampleShows(w.entry(1), kPaleGrey));
        // The scale stays; the click was no zoom and selected no box.
        QCOMPARE(Limits::of(*w.state), start);
        QVERIFY(!w.window.proc().view.isZoomed());
        // No inverted figure over the picture.
        QCOMPARE(w.client.grab().toImage().convertToFormat(w.client.frame().format()), w.client.frame());

        const QImage hidden = w.client.frame();
        QTest::mouseClick(&w.client, Qt::LeftButton, {}, w.centreOf(w.entry(1)));
        QVERIFY(!w.state->isSetHidden(1));
        QVERIFY(w.repainted(hidden));
        QVERIFY(w.sampleShows(w.entry(1), kRed));
    }

    // The clear style draws its legend in pixels for the window's size: the click finds the entry
    // where it is drawn, in a window of another shape too.
    void theClearStylesEntriesAtAnySize() {
        LegendWindow w;
        w.state->style = PlotStyle::Clear;
        // The new size records the clear style's picture anew: its rows are far less than their
        // height on the page there.
        w.window.resize(w.window.width() + 200, w.window.height() + 600);
        QTRY_COMPARE(w.client.frame().deviceIndependentSize().toSize(), w.client.size());
        QTRY_VERIFY(w.sampleShows(w.entry(1), styledColour(*w.state, 1)));
        QVERIFY(w.window.proc().target().pixelsY > 2);
        QTest::mouseClick(&w.client, Qt::LeftButton, {}, w.centreOf(w.entry(1)));
        QVERIFY(w.state->isSetHidden(1) && !w.state->isSetHidden(0));
    }

    void aDragFromAnEntryIsNoZoom() {
        LegendWindow w;
        const Limits start = Limits::of(*w.state);
        const QPoint from = w.centreOf(w.entry(0));
        QTest::mousePress(&w.client, Qt::LeftButton, {}, from);
        QTest::mouseMove(&w.client, from + QPoint(-120, 90));
        QTest::mouseRelease(&w.client, Qt::LeftButton, {}, from + QPoint(-120, 90));
        QVERIFY(w.state->isSetHidden(0));
        QCOMPARE(Limits::of(*w.state), start);
        QVERIFY(!w.window.proc().view.isZoomed());
    }

    void showAllSetsAndHomeShowEverySet_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("Show All Sets") << int(IDM_SHOW_ALL_SETS);
        QTest::newRow("Home") << int(IDM_VIEW_HOME);
    }
    void showAllSetsAndHomeShowEverySet() {
        QFETCH(int, command);
        LegendWindow w;
        const QImage shown = w.client.frame();
        QTest::mouseClick(&w.client, Qt::LeftButton, {}, w.centreOf(w.entry(0)));
        QTest::mouseClick(&w.client, Qt::LeftButton, {}, w.centreOf(w.entry(1)));
        QVERIFY(w.state->isSetHidden(0) && w.state->isSetHidden(1));
        QVERIFY(w.repainted(shown));
        const QImage hidden = w.client.frame();
        w.action(command)->trigger();
        QVERIFY(!w.state->isSetHidden(0) && !w.state->isSetHidden(1));
        QVERIFY(w.repainted(hidden));
        QVERIFY(w.sampleShows(w.entry(1), kRed));
    }

    // Show All Sets is greyed while no set is hidden.
    void showAllSetsIsGreyedWhileNoneIsHidden() {
        LegendWindow w;
        QAction* showAll = w.action(IDM_SHOW_ALL_SETS);
        QVERIFY(!showAll->isEnabled());
        QTest::mouseClick(&w.client, Qt::LeftButton, {}, w.centreOf(w.entry(1)));
        QVERIFY(showAll->isEnabled());
        QTest::mouseClick(&w.client, Qt::LeftButton, {}, w.centreOf(w.entry(1)));
        QVERIFY(!showAll->isEnabled());
        QTest::mouseClick(&w.client, Qt::LeftButton, {}, w.centreOf(w.entry(0)));
        showAll->trigger();
        QVERIFY(!w.state->isSetHidden(0));
        QVERIFY(!showAll->isEnabled());
    }

    void theLegendItemAndItsCheckMark() {
        LegendWindow w;
        QAction* legend = w.action(IDM_LEGEND);
        QVERIFY(legend->isCheckable() && legend->isChecked());
        const QPoint onEntry = w.centreOf(w.entry(0));
        const QImage before = w.client.frame();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTest::keyClick(&w.window, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(w.state->legend, LegendChoice::Hidden);
        QVERIFY(w.repainted(before));
        QVERIFY(!legend->isChecked());
        // Without a legend the place of an entry is the frame: a click there hides nothing.
        QTest::mouseClick(&w.client, Qt::LeftButton, {}, onEntry);
        QVERIFY(w.state->hiddenSets.empty());
        legend->trigger();
        QVERIFY(legend->isChecked());
        QVERIFY(legendShown(*w.state));
    }

    void aClickOverAnAnnotationBoxGoesToTheBox() {
        LegendWindow w;
        const LegendEntry first = w.entry(0);
        std::strcpy(w.state->anno_msg[0], "Peak");
        w.state->ptlBoxStart[0] = {first.area.xLeft - 10, first.area.yBottom - 5};
        w.state->ptlBoxEnd[0] = {first.area.xRight + 10, first.area.yTop + 5};
        const QImage before = w.client.frame();
        w.window.proc().rerecordAndRepaint();
        QVERIFY(w.repainted(before));
        QTest::mouseClick(&w.client, Qt::LeftButton, {}, w.centreOf(first));
        QVERIFY(w.state->hiddenSets.empty());
        // The box is selected for sizing: its outline is inverted over the picture.
        QTRY_VERIFY(w.client.grab().toImage().convertToFormat(w.client.frame().format()) != w.client.frame());
    }
};

QTEST_MAIN(TestLegendWindow)
#include "test_legend_window.moc"
