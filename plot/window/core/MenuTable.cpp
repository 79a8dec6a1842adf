#include "plot/window/core/MenuTable.h"

#include "resources/ResourceIds.h"

namespace {

const MenuItem separator{};

std::vector<MenuItem> buildPlotMenu() {
    return {
        {IDM_FILE,
         "~File",
         {{IDM_FILE_ANOTHER, "Select ~Another File to Plot", {}},
          separator,
          {IDM_SAVE_DATA, "Save Modified ~Data As", {}},
          {IDM_SAVE_TRANSPOSED, "Save Mod Data ~Transposed", {}},
          separator,
          {IDM_SAVE_META, "Save ~Metafile As", {}},
          {IDM_SAVE_BITMAP, "Save ~Bitmap As", {}},
          separator,
          {IDM_EXIT, "~Exit", {}}}},
        {IDM_EDIT,
         "~Edit",
         {{IDM_COPY_META, "Copy to Clipbrd as ~Metafile", {}},
          {IDM_COPY_BITMAP, "Copy to Clipbrd as ~Bitmap", {}},
          separator,
          {IDM_ANNOTATE, "~Annotate Plot", {}},
          separator,
          {0,
           "~Grid Labels",
           {{IDM_LABEL_AUTO, "~Automatic", {}},
            {IDM_LABEL_SCI, "~Scientific", {}},
            {IDM_LABEL_FIXED, "~Fixed Point", {}},
            {IDM_LABEL_NONE, "~No Numbering", {}}}}}},
        {IDM_INTERP,
         "~Interpolation",
         {{IDM_INTERP_LINE, "Straight ~Line", {}},
          {IDM_INTERP_SMOOTH, "~Smoothed", {}},
          {IDM_INTERP_SPLINE, "~Cubic Spline", {}},
          {IDM_LINE_NONE, "~None- Markers Only", {}},
          separator,
          {IDM_LINE_RESTORE, "~Restore Line", {}},
          {IDM_MARKERS_ON, "~Markers On", {}},
          {IDM_MARKERS_OFF, "Markers ~Off", {}}}},
        {IDM_LINE,
         "~Line ",
         {{IDM_LINE_AUTO, "Auto Line ~Type", {}},
          {IDM_LINE_SOLID, "All ~Solid Lines", {}},
          separator,
          {IDM_COLOR_AUTO, "Auto ~Color Select", {}},
          {IDM_COLOR_BLACK, "All ~Black", {}},
          separator,
          {IDM_WIDTH_THIN, "Thi~n Line Width", {}},
          {IDM_WIDTH_THICK, "Thic~k Line Width", {}}}},
        {0,
         "~Plot",
         {{IDM_X_LINEAR, "X Linear", {}},
          {IDM_X_LOG, "X Log", {}},
          {IDM_X_DB, "X dB", {}},
          separator,
          {IDM_Y_LINEAR, "Y Linear", {}},
          {IDM_Y_LOG, "Y Log", {}},
          {IDM_Y_DB, "Y dB", {}},
          separator,
          {IDM_POLAR_CCW, "Polar Eng'rg CCW", {}},
          {IDM_POLAR_CW, "Polar Azimuth CW", {}},
          separator,
          {IDM_MODIFY, "Modify Data/Axes", {}}}},
        {IDM_VIEW, "~View", {{IDM_RELOAD, "~Reload", {}}, {IDM_RELOAD_ON_CHANGE, "Reload on ~Change", {}}}},
        {IDM_ABOUT, "~About", {}},
        {IDM_HELP, "~Help", {}},
    };
}

} // namespace

const std::vector<MenuItem>& plotMenu() {
    static const std::vector<MenuItem> menu = buildPlotMenu();
    return menu;
}
