// The renderer: draws the whole plot onto a presentation space whose page is 500 x 375 units.
// The picture depends only on the plot state, so two calls on the same state draw the same.
//
// Drawing order: text and marker set-up, scale factors, curves, grid attributes, then either the
// polar grid with its caption and title, or the Cartesian grid, the frame and the captions; the
// annotations last. Later steps draw over earlier ones.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"

// Reads the data, options, scale values, offsets, moduli, captions and annotations. Writes the
// renderer's working values (xscale, yscale, yscale1, centre, ptarray, ptltxt, sizebox, labstr,
// pix_offs, render) and gives an annotation without a size yet its box (ptlBoxEnd).
void replotdata(PlotState& ps, HPS hps);
