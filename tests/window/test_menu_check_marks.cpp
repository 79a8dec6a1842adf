// The menu's check marks from the plot state: one item in force per group of the menu table,
// markers only standing for the interpolation while the lines are hidden, Reload on Change while
// it is on, the legend while it is shown.
#include "plot/PlotState.h"
#include "plot/window/core/MenuCheckMarks.h"

#include <QTest>

#include <algorithm>
#include <memory>

class TestMenuCheckMarks : public QObject {
    Q_OBJECT
  private slots:
    void checkedItems_data();
    void checkedItems();
    void onlyOptionItemsAreCheckable();
    void reloadOnChangeIsTheWindowsChoice();
};

// Reload on Change is marked while the window's choice is on, whatever the plot state holds.
void TestMenuCheckMarks::reloadOnChangeIsTheWindowsChoice() {
    const auto state = std::make_unique<PlotState>();
    const auto group = std::size_t(MenuGroup::ReloadOnChange);
    QCOMPARE(checkedMenuItems(*state, true)[group], int(IDM_RELOAD_ON_CHANGE));
    QCOMPARE(checkedMenuItems(*state, false)[group], 0);
    const MenuItemsInForce on = checkedMenuItems(*state, true), off = checkedMenuItems(*state, false);
    for (std::size_t g = 0; g < on.size(); ++g)
        if (g != group) QCOMPARE(on[g], off[g]);
}

void TestMenuCheckMarks::checkedItems_data() {
    QTest::addColumn<std::function<void(PlotState&)>>("set");
    QTest::addColumn<std::vector<int>>("expected");
    using Set = std::function<void(PlotState&)>;
    // The program's defaults: the first item of most groups, markers off, thick lines.
    QTest::newRow("defaults") << Set([](PlotState&) {})
                              << std::vector<int>{210, 301, 305, 502, 601, 701, 801, 803};
    QTest::newRow("every group changed") << Set([](PlotState& s) {
        s.labl_cnvt = IDM_LABEL_NONE;
        s.interpolation = IDM_INTERP_SMOOTH;
        s.markers_on = IDM_MARKERS_ON;
        s.line_type = IDM_LINE_SOLID;
        s.line_color = IDM_COLOR_BLACK;
        s.line_width = IDM_WIDTH_THIN;
        s.xlog = IDM_X_DB;
        s.ylog = IDM_Y_LOG;
    }) << std::vector<int>{213, 302, 304, 501, 603, 702, 805, 804};
    QTest::newRow("lines hidden: markers only in place of the interpolation") << Set([](PlotState& s) {
        s.interpolation = IDM_INTERP_SPLINE;
        s.line_vis = IDM_LINE_NONE;
        s.markers_on = IDM_MARKERS_ON;
    }) << std::vector<int>{210, 604, 304, 502, 601, 701, 801, 803};
    QTest::newRow("a time axis") << Set([](PlotState& s) { s.time_axis = true; })
                                 << std::vector<int>{210, 301, 305, 502, 601, 701, 801, 803, 1020};
    QTest::newRow("a time axis is no logarithmic one") << Set([](PlotState& s) {
        s.time_axis = true;
        s.xlog = IDM_X_LOG;
    }) << std::vector<int>{210, 301, 305, 502, 601, 701, 802, 803};
    QTest::newRow("a time axis is no polar angle") << Set([](PlotState& s) {
        s.time_axis = true;
        s.ylog = IDM_POLAR_CCW;
    }) << std::vector<int>{210, 301, 305, 502, 601, 701, 801, 810};
    // Legend: marked while it is shown, whether the user or the style chose it.
    QTest::newRow("legend asked for") << Set([](PlotState& s) { s.legend = LegendChoice::Shown; })
                                      << std::vector<int>{210, 301, 305, 502, 601, 701, 801, 803, 1030};
    QTest::newRow("clear style, two sets") << Set([](PlotState& s) {
        s.style = PlotStyle::Clear;
        s.nsets = 2;
    }) << std::vector<int>{210, 301, 305, 502, 601, 701, 801, 803, 1021, 1030};
    QTest::newRow("clear style, legend turned off") << Set([](PlotState& s) {
        s.style = PlotStyle::Clear;
        s.nsets = 2;
        s.legend = LegendChoice::Hidden;
    }) << std::vector<int>{210, 301, 305, 502, 601, 701, 801, 803, 1021};
    QTest::newRow("polar: the polar form is the Y kind")
        << Set([](PlotState& s) { s.ylog = IDM_POLAR_CW; })
        << std::vector<int>{210, 301, 305, 502, 601, 701, 801, 811};
}

void TestMenuCheckMarks::checkedItems() {
    QFETCH(std::function<void(PlotState&)>, set);
    QFETCH(std::vector<int>, expected);
    auto state = std::make_unique<PlotState>();
    set(*state);
    // Each item stands in its own group's place, as the menu table groups it.
    std::vector<int> checked;
    const MenuItemsInForce inForce = checkedMenuItems(*state, false);
    for (std::size_t group = 0; group < inForce.size(); ++group) {
        if (inForce[group] == 0) continue;
        QCOMPARE(menuGroupOf(inForce[group]), MenuGroup(group));
        checked.push_back(inForce[group]);
    }
    std::sort(checked.begin(), checked.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(checked, expected);
}

void TestMenuCheckMarks::onlyOptionItemsAreCheckable() {
    for (const int id : {210, 213, 301, 303, 604, 304, 305, 501, 502, 601,  603,  701,
                         702, 801, 802, 805, 803, 804, 806, 810, 811, 1002, 1020, 1030})
        QVERIFY2(isCheckableMenuItem(id), qPrintable(QString::number(id)));
    // Commands, not options: "Restore Line" is the way back from markers only.
    for (const int id :
         {0, 100, 201, 202, 203, 401, 402, 403, 404, 405, 406, 605, 950, 990, 1000, 1001, 1031})
        QVERIFY2(!isCheckableMenuItem(id), qPrintable(QString::number(id)));
}

QTEST_APPLESS_MAIN(TestMenuCheckMarks)
#include "test_menu_check_marks.moc"
