// Zoom and pan in the plot window: the user's gestures become views of the plot, kept in a history
// and shown by writing their limits and grid steps into the plot state. Plain code over the state;
// the window feeds it page points and records and repaints when a call returns true.
//
// The picture before the first zoom or the first limits typed into Modify Plot Values (the
// autoscaled one) is the first entry of the history: its scale is kept when the first step is taken
// and put back by going back to it. Home and a new file drop the history. Polar plots do not zoom.
#pragma once

#include "plot/view/RectangleZoom.h"
#include "plot/view/View.h"
#include "plot/view/ViewHistory.h"

#include <functional>
#include <optional>

struct PlotState;

// One wheel notch, and one press of + or -.
inline constexpr double kZoomPerNotch = 1.25;

class ViewNavigator {
  public:
    explicit ViewNavigator(PlotState& state) : m_state(state) {}

    bool canZoom() const;
    bool isZoomed() const { return m_history.current().has_value(); }
    bool canGoBack() const { return m_history.canGoBack(); }
    bool canGoForward() const { return m_history.canGoForward(); }

    // The limits the picture shows now, read from the plot state.
    View shownView() const;

    // Wheel notches (fractions for fine wheels; negative zooms out) around a page point. A burst of
    // them is one step of the history, which endGesture() closes.
    bool wheel(PagePoint at, double notches, ZoomAxes axes);
    // + and -: one notch around the frame's centre.
    bool zoomStep(bool in);
    // Arrow keys: a tenth of the frame per step, the picture moving the way of the arrow's opposite
    // (right shows what lies to the right).
    bool panStep(int right, int up);

    // A pan drag: the picture follows the pointer from where the drag began.
    void beginPan(PagePoint at);
    bool panTo(PagePoint at);
    bool isPanning() const { return m_panFrom.has_value(); }

    // Ends a burst of wheel notches or a pan drag.
    void endGesture();

    bool zoomTo(const ZoomRectangle& rectangle);
    bool fitYToVisibleX();
    bool back();
    bool forward();

    // Modify Plot Values: `typeIn` runs the dialog, which may write limits into the plot state;
    // limits it changed are a step of their own.
    void setLimitsByHand(const std::function<void()>& typeIn);
    // The data were read again and scaled anew: the new scale is the first entry's picture, and the
    // view shown stays.
    void reloaded();
    // Home (the caller autoscales) and a new file: nothing of the old views applies.
    void dropHistory();

  private:
    // The scale of the picture before the first zoom.
    struct Scale {
        double xmin, xmax, xgrid, ymin, ymax, ygrid, ymin1, ymax1, ygrid1;
        static Scale of(const PlotState& state);
    };

    bool show(const View& view, bool gesture);
    void restoreBase();

    PlotState& m_state;
    ViewHistory m_history;
    std::optional<Scale> m_base;        // kept while a zoom is in the history
    std::optional<PagePoint> m_panFrom; // where the pan drag began
    View m_panStart;                    // the view when it began
};
