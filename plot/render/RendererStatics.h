// Working storage of one drawing pass of the renderer. Each step leaves its values here for the
// next; none of them is part of the plot, and a pass starts from whatever the last one left, which
// never changes the picture.
#pragma once

#include "platform/gpi/GpiTypes.h"
#include "plot/PlotState.h"

struct RendererStatics {
    POINTL ptarray[kPointSlots];   // points of the current set, grid pass or circle, page units
    POINTL ptltxt;                 // start of the current label or caption, page units
    POINTL centre;                 // centre of a polar plot, page units
    SIZEF sizebox;                 // current character box, 16.16 page units
    int pix_offs = 0;              // offset of a tick label from its line, page units
    char labstr[kLabelField] = {}; // text of the current tick label
    double log_xscale = 0;         // decades spanned by a logarithmic X axis (a scale value)
    double log_yscale = 0;         // decades spanned by a logarithmic Y1 axis (a scale value)
    double rightLogScale = 0;      // decades spanned by a logarithmic Y2 axis (a scale value)
    int n_pts = 0;                 // points of the current set in ptarray
    int r_axis = 0;                // 1 if the last placed point lay on the Y2 axis
    int n_lines = 0;               // entries of the current grid pass
    double tmp = 0;                // current grid value or polar angle (a scale value)
    float tmp1 = 0;                // whole moduli of a tick label
    POINTL txtbox[5];              // last queried text box, page units
    POINTL temp_start_point;       // start of an annotation's baseline, page units
};
