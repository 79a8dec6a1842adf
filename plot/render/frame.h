// The frame of a Cartesian plot: the outline of the rectangle ptl-ptl2, solid and black, in the
// line width left by the grid.
#pragma once

#include "platform/gpi/Gpi.h"

void drawFrame(HPS hps);
