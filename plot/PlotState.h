// The one shared plot state: the data-set table, captions and annotation texts, option codes, the
// scale of every axis, the fixed page geometry, annotation boxes and pending output requests.
// Every member is fixed in size and starts at its initial value, so a test can make a fresh one.
// The struct is about 1 MB: keep it off the stack (static, or std::make_unique).
#pragma once

#include "platform/gpi/GpiTypes.h"
#include "plot/FileStamp.h"
#include "plot/StartOptions.h"
#include "plot/time/TimeZone.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TablePlot;

constexpr int kMaxSets = 64;      // sets accepted in one file
constexpr int kSetSlots = 65;     // records in the table
constexpr int kMaxPoints = 1249;  // points accepted in one set
constexpr int kPointSlots = 1250; // places in one set, and in the point list
constexpr int kTextField = 150;   // caption and annotation fields, terminator included
constexpr int kAnnotations = 10;
constexpr int kModifyFields = 14;
constexpr int kModifyField = 15; // entry texts of the Modify Plot Values dialog
constexpr int kLabelField = 48;  // tick label buffer: every label format fits whole

// Page height of the plot frame, page units; its width is PlotState::xwidth.
constexpr int kFrameHeight = 300;
// Lines of one grid pass, and circles of a polar grid: as many as the renderer's point list holds
// at two points each.
constexpr int kMaxGridLines = kPointSlots / 2;

// The two polar forms are Y axis kinds; X is then the angle.
inline bool isPolar(int ylog) {
    return ylog == IDM_POLAR_CCW || ylog == IDM_POLAR_CW;
}

// One data set.
struct plotdata {
    std::int32_t npoints = 0;                   // points in use, 0..1249 in an accepted file
    std::int32_t y_axis_no = 0;                 // 0 left (Y1) axis, 1 right (Y2) axis; others are not drawn
    std::int32_t no_filtered = 0;               // reserved; always 0
    float x[kPointSlots] = {};                  // data units, as read (after the X wrap)
    float y[kPointSlots] = {};                  // data units, as read
    std::int32_t filter_flag[kPointSlots] = {}; // 1 = filtered out: not drawn, scaled or saved
};

// How the picture is drawn: the classic look, or the clear style with texts of a fixed size in
// points, a light solid grid, decade lines on logarithmic axes and a colour-blind-safe palette.
enum class PlotStyle { Classic, Clear };

// The style a plot starts in: the one asked for, else clear for a table and classic otherwise.
inline PlotStyle chosenStyle(StyleChoice choice, bool table) {
    if (choice == StyleChoice::ByData) return table ? PlotStyle::Clear : PlotStyle::Classic;
    return choice == StyleChoice::Clear ? PlotStyle::Clear : PlotStyle::Classic;
}

struct PlotState {
    // The table.
    plotdata dat[kSetSlots];
    int nsets = 0; // sets in use, 0..64
    // The table the sets come from when the data file is a table (CSV, TSV): its sets take the
    // place of dat and nsets, which stay empty. Null for a classic data file.
    std::shared_ptr<const TablePlot> table;
    // The version of the data file the table was read from, so that a watch on the file knows
    // whether what is on disk now is newer; none for text that was not read from a file.
    FileStamp dataFileStamp;

    // Captions and texts.
    char label[4][kTextField] = {}; // 0 X caption, 1 Y1 caption, 2 title, 3 Y2 caption
    const char* xlabel = label[0];  // the captions the renderer draws
    const char* ylabel = label[1];
    const char* plot_title = label[2];
    char anno_msg[kAnnotations][kTextField] = {}; // empty text = free slot
    char mod_msg[kModifyFields][kModifyField] = {};
    char szTitle[64] = {};

    // Annotation boxes, page units; Start == End means no size yet.
    POINTL ptlBoxStart[kAnnotations];
    POINTL ptlBoxEnd[kAnnotations];
    SIZEF charbox[kAnnotations]; // base character box of each annotation, 16.16 page units

    // Option codes: the menu command id that selects each option.
    int xlog = IDM_X_LINEAR;
    int ylog = IDM_Y_LINEAR;
    int interpolation = IDM_INTERP_LINE;
    int line_type = IDM_LINE_AUTO;
    int line_color = IDM_COLOR_AUTO;
    int line_width = IDM_WIDTH_THICK;
    int markers_on = IDM_MARKERS_OFF;
    int line_vis = IDM_LINE_RESTORE;
    int labl_cnvt = IDM_LABEL_AUTO;

    // Scale state, axis units (decibels on a decibel axis). Held in double, and stored through
    // keptScaleValue: a classic data file's values are single-precision numbers.
    double xmin = 1.0e10, xmax = -1.0e10; // plotted X range
    double ymin = 1.0e10, ymax = -1.0e10; // plotted Y1 range; radius range of polar plots
    double ymin1 = 1.0e10;                // Y2 lower limit, a multiple of ygrid1
    double ymax1 = -1.0e10;               // largest Y2 data value, offset included
    double xgrid = 0, ygrid = 0;          // grid steps
    double ygrid1 = 1.0;                  // Y2 grid step
    int n_y1_grid = 1;                    // Y1 grid lines, when the Y2 axis is in use
    int rt_axis = 0;                      // 1 = the Y2 axis is in use
    double xscale = 0, yscale = 0;        // page units per axis unit; set by every drawing
    double yscale1 = 0;                   // page units per Y2 unit; set by every drawing
    // The limits are a view the user zoomed or panned to, not a scale of the data: curves are cut
    // at the frame, and grid lines fall on whole multiples of their step.
    bool zoomedView = false;
    PlotStyle style = PlotStyle::Classic; // the look of every output
    // X values are shown as date-times, seconds since 1970 UTC: asked for (View > Time Axis, the
    // command line) or a table whose X column held date-times. Drawn so on a linear X axis only.
    bool time_axis = false;
    TimeZone time_zone = TimeZone::utc(); // the clock a time axis is labelled in
    bool isTimeAxis() const { return time_axis && xlog == IDM_X_LINEAR && !isPolar(ylog); }
    // The legend, and the sets a click on its entries took out of the picture (by the set's place:
    // its index in dat, or among the table's sets). The scale still holds every set.
    LegendChoice legend = LegendChoice::ByStyle;
    std::vector<bool> hiddenSets; // true: not drawn; a place past the end is shown
    bool isSetHidden(std::size_t place) const { return place < hiddenSets.size() && hiddenSets[place]; }

    // Data adjustments, applied when drawing and saving; never stored into dat.
    float x_offset = 0;       // added to every X value
    float y_offset = 0;       // added to every Y1 value
    float y_offset1 = 0;      // added to every Y2 value
    float x_plot_modulus = 0; // tick labels as moduli plus remainder when its integer part is not 0
    float y_plot_modulus = 0;
    float x_full_polar = 360.0f; // X units of one full turn in a polar plot
    float x_modulus = 0;         // X wrap modulus of the block being read
    static constexpr float deg_to_rad = 0.017453292f;

    // Page geometry, page units; never written.
    static constexpr int xwidth = 400; // frame width
    static constexpr POINTL ptl{50, 50};
    static constexpr POINTL ptl2{450, 350};

    // Output requests and run control.
    int op_code = 0;            // option code from the command line
    int action_code = 0;        // its sixth digit; 1 = batch mode
    std::string output_name;    // output file from the command line, else empty
    StartOptions start_options; // the named command line's options of the first plot
    // An axis of this plot could not show a range of start_options.
    bool startRangeRefused = false;
    std::uint32_t Copy_Meta = 0, Save_Meta = 0, Copy_Bitmap = 0, Save_Bitmap = 0;
    int return_value = 0; // 1 = read another file, 0 = end
    int err_flag = 0;     // set by ErrorMsg

    PlotState() { resetAnnotationBoxes(); }

    // A scale value as this plot stores it. A classic data file's pictures and numbers are those of
    // single-precision values, so a value is rounded to the float that holds it (kept inside the
    // float range); a table keeps the double, so that X values like 1.7e9 + k * 0.001 stay apart.
    bool exactScale() const { return table != nullptr; }
    double keptScaleValue(double value) const {
        if (exactScale()) return value;
        return static_cast<float>(
            std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    }
    // The same where a classic value past the float range becomes infinite, as a float does: a
    // scale factor or grid value that cannot be held leaves its axis without a scale.
    double roundedScaleValue(double value) const {
        return exactScale() ? value : static_cast<double>(static_cast<float>(value));
    }
    PlotState(const PlotState&) = delete; // captions point into the struct itself
    PlotState& operator=(const PlotState&) = delete;

    // Default box of annotation i: a point at the lower left, the default character box.
    void resetAnnotationBox(int i) {
        charbox[i] = SIZEF{(xwidth * 65536) / 32, 614400};
        ptlBoxStart[i] = ptlBoxEnd[i] = POINTL{5, 5 + ((2 * i * 614400) >> 16)};
    }
    void resetAnnotationBoxes() {
        for (int i = 0; i < kAnnotations; ++i)
            resetAnnotationBox(i);
    }
};
