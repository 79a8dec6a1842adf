// The Cartesian grid: horizontal lines at the Y1 grid values numbered on the left (and the Y2
// numbers on the right when the Y2 axis is in use), then vertical lines at the X grid values with
// every other one numbered below the frame. Colour and line style are the caller's (grid attributes).
//
// A pass whose axis cannot be gridded (a step that is zero, negative or not finite, equal or swapped
// limits, a logarithmic axis whose minimum is not positive) draws nothing; a pass of more than 625
// lines draws its first 625, as many as the point list holds.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

// Reads the limits, steps, axis kinds, label options and the scale values xscale, yscale,
// log_xscale and log_yscale (set on entry to the renderer). Writes ptarray, labstr, sizebox,
// pix_offs, ptltxt, n_lines and tmp.
void drawCartesianGrid(const PlotState& state, RendererStatics& statics, HPS hps);
