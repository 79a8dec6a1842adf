// The captions and title of a Cartesian plot in the clear style: the X caption (10 pt) centred
// below the X numbers, the Y1 caption reading upwards left of the Y1 numbers, the Y2 caption
// reading downwards right of the right-axis numbers, and the title (12 pt) centred above the frame,
// each sized for the target so that it keeps its shape. Where a side of the page has no room for
// its caption beside the numbers (a small window), the caption stands level above them instead. A decibel
// axis says "(dB)" once after its caption. A caption that would leave the page stops at its edge. Captions
// are drawn in black.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/clear_grid.h"
#include "plot/render/target_geometry.h"

// Returns the page height of the lowest point of the X caption's letters (or of the X numbers
// without a caption), for a note to go below.
double drawClearCaptions(const PlotState& state, HPS hps, const TargetGeometry& target,
                         const GridMargins& margins);
