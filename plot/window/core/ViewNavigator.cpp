/*
 * Moves the view of a plot and lets the user step back and forward through earlier views. Zooms,
 * pans and fits compute a new View from the one read out of the plot state and hand it to show(),
 * which saves the unzoomed scale, records the view in the history and writes it to the state.
 * Wheel bursts and pan drags update one open entry until endGesture(); the other steps push an
 * entry of their own. The first entry holds no view, so going back to it restores the saved scale
 * instead.
 */
#include "plot/window/core/ViewNavigator.h"

#include "plot/window/core/ViewOfPlot.h"

#include "plot/PlotState.h"
#include "plot/render/right_axis_sets.h"
#include "plot/table/TablePlot.h"
#include "plot/view/FitY.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr PagePoint kFrameCentre{(PlotState::ptl.x + PlotState::ptl2.x) / 2.0,
                                 (PlotState::ptl.y + PlotState::ptl2.y) / 2.0};
constexpr double kFrameWidth = PlotState::ptl2.x - PlotState::ptl.x;

// Whether set `index` is not drawn: one of the right-axis sets the picture leaves out, or one the
// user hid with a click on the legend. No fit follows it.
bool leftOut(const PlotState& state, const std::vector<std::size_t>& leftOutSets, std::size_t index) {
    return state.isSetHidden(index) ||
           std::find(leftOutSets.begin(), leftOutSets.end(), index) != leftOutSets.end();
}

// The Y values of the classic sets whose X lies in view, for each vertical axis.
void widenWithClassicSets(const PlotState& state, const ValueRange& visibleX, ValueRange& y1,
                          ValueRange& y2) {
    const std::vector<std::size_t> notDrawn = rightSetsLeftOut(state);
    for (int j = 0; j < std::clamp(state.nsets, 0, kSetSlots); ++j) {
        const plotdata& set = state.dat[j];
        if ((set.y_axis_no != 0 && set.y_axis_no != 1) ||
            leftOut(state, notDrawn, static_cast<std::size_t>(j)))
            continue;
        // Clamped before the cast: a negative count would become a huge unsigned length, and one
        // above kPointSlots would run past the arrays.
        const auto n = static_cast<std::size_t>(std::clamp(set.npoints, 0, kPointSlots));
        const SetPoints points{{set.x, n},
                               {set.y, n},
                               {set.filter_flag, n},
                               state.x_offset,
                               set.y_axis_no == 0 ? state.y_offset : state.y_offset1};
        widenWithVisible(set.y_axis_no == 0 ? y1 : y2, points, visibleX);
    }
}

// The same for the sets of a table; a missing value is no value.
void widenWithTableSets(const PlotState& state, const ValueRange& visibleX, ValueRange& y1, ValueRange& y2) {
    if (!state.table) return;
    const std::span<const double> xs = state.table->x();
    const std::vector<std::size_t> notDrawn = rightSetsLeftOut(state);
    for (std::size_t j = 0; j < state.table->sets.size(); ++j) {
        const TableSet& set = state.table->sets[j];
        if ((set.axis != 0 && set.axis != 1) || leftOut(state, notDrawn, j)) continue;
        const std::span<const double> ys = state.table->y(set);
        const double yOffset = set.axis == 0 ? state.y_offset : state.y_offset1;
        ValueRange& range = set.axis == 0 ? y1 : y2;
        for (std::size_t i = 0; i < ys.size(); ++i) {
            // Without an X column the row index is the X value: row 3 with an offset of 2.5 lies
            // at 5.5. A NaN X fails both comparisons below, so its row is skipped.
            const double x = (xs.empty() ? static_cast<double>(i) : xs[i]) + state.x_offset;
            if (x >= visibleX.lo && x <= visibleX.hi) range.widen(ys[i] + yOffset);
        }
    }
}

} // namespace

// The values are listed in the order Scale declares its fields; the two must change together.
ViewNavigator::Scale ViewNavigator::Scale::of(const PlotState& s) {
    return {s.xmin, s.xmax, s.xgrid, s.ymin, s.ymax, s.ygrid, s.ymin1, s.ymax1, s.ygrid1};
}

bool ViewNavigator::canZoom() const {
    return !isPolar(m_state.ylog);
}

View ViewNavigator::shownView() const {
    return viewOfPlot(m_state);
}

bool ViewNavigator::wheel(PagePoint at, double notches, ZoomAxes axes) {
    if (!canZoom() || !std::isfinite(notches) || notches == 0) return false;
    // Only the first notch of a burst opens an entry; later ones find it open and update it, so
    // one step back undoes the whole burst.
    if (!m_history.isOpen()) m_history.begin();
    // The factor is exponential in the notches: 2 give 1.5625, -1 gives 0.8, and fractions add up
    // to the same zoom as a whole notch.
    return show(zoomAround(shownView(), at, std::pow(kZoomPerNotch, notches), axes), true);
}

bool ViewNavigator::zoomStep(bool in) {
    if (!canZoom()) return false;
    return show(zoomAround(shownView(), kFrameCentre, in ? kZoomPerNotch : 1 / kZoomPerNotch), false);
}

bool ViewNavigator::panStep(int right, int up) {
    if (!canZoom()) return false;
    // The picture moves against the arrow, so the view travels with it.
    const double tenthX = kFrameWidth / 10;
    const double tenthY = static_cast<double>(kFrameHeight) / 10;
    // pan() takes the shift of the picture, hence the signs: one step right moves the picture a
    // tenth of the frame to the left.
    return show(pan(shownView(), -right * tenthX, -up * tenthY), false);
}

void ViewNavigator::beginPan(PagePoint at) {
    if (!canZoom()) return;
    m_history.begin();
    m_panFrom = at;
    m_panStart = shownView();
}

bool ViewNavigator::panTo(PagePoint at) {
    if (!m_panFrom) return false;
    // Measured from the start of the drag and applied to the view of that moment, not to the last
    // one shown, so rounding in the stored limits does not build up over many pointer moves.
    return show(pan(m_panStart, at.x - m_panFrom->x, at.y - m_panFrom->y), true);
}

void ViewNavigator::endGesture() {
    m_history.commit();
    m_panFrom.reset();
}

bool ViewNavigator::zoomTo(const ZoomRectangle& rectangle) {
    if (!canZoom()) return false;
    const auto view = zoomToRectangle(shownView(), rectangle);
    // No view from the rectangle means no step: the state and the history stay as they are.
    return view && show(*view, false);
}

bool ViewNavigator::fitYToVisibleX() {
    if (!canZoom()) return false;
    const View view = shownView();
    ValueRange y1;
    ValueRange y2;
    // Both calls widen the same two ranges, so y1 and y2 cover whatever sets either of them finds
    // in view.
    widenWithClassicSets(m_state, dataRangeOf(view.x), y1, y2);
    widenWithTableSets(m_state, dataRangeOf(view.x), y1, y2);
    // The leading :: selects the free function; inside this class the plain name means this
    // method.
    View fit = ::fitYToVisibleX(view, y1, y2);
    // A right axis numbered at the left axis's lines keeps round numbers, as a zoom keeps them.
    if (!y2.empty() && !rightAxisHasOwnScale(m_state))
        fit.y2 = roundedAtLeftLines(fit.y2, fit.y1, scalePrecision(m_state));
    return show(fit, false);
}

// An open gesture is closed first, so the step back starts from a finished entry.
bool ViewNavigator::back() {
    endGesture();
    if (!m_history.back()) return false;
    if (m_history.current())
        showView(m_state, *m_history.current());
    else
        restoreBase();
    return true;
}

bool ViewNavigator::forward() {
    endGesture();
    if (!m_history.forward()) return false;
    showView(m_state, *m_history.current());
    return true;
}

void ViewNavigator::setLimitsByHand(const std::function<void()>& typeIn) {
    endGesture();
    const View before = shownView();
    // Copied before the dialog runs, because typeIn may overwrite these limits in the state.
    const Scale scale = Scale::of(m_state);
    typeIn();
    // OK on unedited limits is no step.
    if (shownView() == before) return;
    // Must come before the push, after which isZoomed() would be true and the unzoomed scale would
    // never be saved.
    if (!isZoomed()) m_base = scale;
    m_history.push(shownView());
}

void ViewNavigator::reloaded() {
    if (!isZoomed()) return;
    endGesture();
    // The state holds the new scale at this point; it has to be saved before showView() writes the
    // zoomed limits over it.
    m_base = Scale::of(m_state);
    showView(m_state, *m_history.current());
}

void ViewNavigator::dropHistory() {
    endGesture();
    m_history.home();
    m_base.reset();
}

// Returns false without a history entry when the view is already shown, so callers repaint only on
// a real change. The base scale is saved before the history and the state change, since both steps
// below would spoil the test or the values.
bool ViewNavigator::show(const View& view, bool gesture) {
    if (view == shownView()) return false;
    // Unzoomed, the state shows the first entry's picture, whatever set it.
    if (!isZoomed()) m_base = Scale::of(m_state);
    if (gesture)
        m_history.update(view);
    else
        m_history.push(view);
    showView(m_state, view);
    return true;
}

// Puts limits and grid steps back as they were saved, whereas showView() would compute new steps.
// m_base stays set; the next step from the unzoomed picture overwrites it.
void ViewNavigator::restoreBase() {
    if (!m_base) return;
    PlotState& s = m_state;
    s.zoomedView = false;
    s.xmin = m_base->xmin;
    s.xmax = m_base->xmax;
    s.xgrid = m_base->xgrid;
    s.ymin = m_base->ymin;
    s.ymax = m_base->ymax;
    s.ygrid = m_base->ygrid;
    s.ymin1 = m_base->ymin1;
    s.ymax1 = m_base->ymax1;
    s.ygrid1 = m_base->ygrid1;
}
