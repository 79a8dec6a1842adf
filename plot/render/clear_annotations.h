// The annotation texts in the clear style: each in its box as the user placed it, its letters
// keeping their shape on the target. A box with no size yet gets the size of its text at 10 pt on
// the target (ptlBoxEnd is written, as in the classic style, for the mouse to move); any other box
// gets its text as large as fits it upright from its lower-left corner, as high as the box where
// the box is wide enough, else as wide. Drawn in black.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/target_geometry.h"

void drawClearAnnotations(PlotState& state, HPS hps, const TargetGeometry& target);
