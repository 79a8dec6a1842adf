// What the named command line sets for the first plot beyond the positional values: option codes
// applied after the option code, as the menu commands of the same ids set them, and how the window
// opens. Every later plot starts without them, as it starts with option code 0.
#pragma once

#include "plot/ReadOptions.h"
#include "plot/time/TimeZone.h"

#include <limits>

// The limits of one axis given on the command line, in axis units (decibels on a decibel axis).
struct AxisRange {
    double lo = std::numeric_limits<double>::quiet_NaN(); // NaN: the automatic scale's
    double hi = std::numeric_limits<double>::quiet_NaN(); // NaN: the automatic scale's
};

// Whether the plot shows its legend: as its style has it (the clear style's shows it for two sets or
// more, the classic style's never), or as the View menu or the command line asked.
enum class LegendChoice { ByStyle, Shown, Hidden };
// The style the command line asks for; by default the data's: classic for a classic data file,
// clear for a table.
enum class StyleChoice { ByData, Classic, Clear };

struct StartOptions {
    int xlog = 0;          // IDM_X_LINEAR, IDM_X_LOG, IDM_X_DB; 0: as the option code left it
    bool timeAxis = false; // a linear X axis numbered as date-times, as Time Axis turns it on
    int ylog = 0;          // IDM_Y_LINEAR ... IDM_POLAR_CW; 0: as the option code left it
    int interpolation = 0; // IDM_INTERP_LINE ... IDM_INTERP_SPLINE, or IDM_LINE_NONE (markers only)
    bool markers = false;  // IDM_MARKERS_ON
    int line_type = 0;     // IDM_LINE_AUTO, IDM_LINE_SOLID
    int line_color = 0;    // IDM_COLOR_AUTO, IDM_COLOR_BLACK
    int line_width = 0;    // IDM_WIDTH_THICK, IDM_WIDTH_THIN
    int labl_cnvt = 0;     // IDM_LABEL_AUTO ... IDM_LABEL_NONE
    bool watch = false;    // the window opens with Reload on Change on
    LegendChoice legend = LegendChoice::ByStyle; // --legend, --no-legend
    StyleChoice style = StyleChoice::ByData;
    int bitmapWidth = 0; // pels of a PNG or bitmap file the run writes; 0: one per page unit
    int bitmapHeight = 0;
    ReadOptions read{};                 // how the data file is read: as a table or classic
    AxisRange xRange{};                 // the first picture zoomed to these limits
    AxisRange yRange{};                 // left axis
    AxisRange y2Range{};                // right axis
    std::optional<TimeZone> timeZone{}; // the clock a time axis is labelled in; none: as it was
};
