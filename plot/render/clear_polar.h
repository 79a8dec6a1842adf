// The polar grid of the clear style: circles and radials every 15 degrees in the clear grid's light
// grey under the curves, then the circles' numbers (9 pt) just below the horizontal axis, thinned
// where they would touch, the Y1 caption (10 pt) under them and the title (12 pt) at the foot of the
// page, in black and sized for the target as the Cartesian texts are.
//
// Edges: limits or a step that give no circles draw no grid and no numbers; the caption and the
// title are drawn all the same.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"
#include "plot/render/target_geometry.h"

// Reads the radius limits and step and the polar centre set on entry.
void drawClearPolarGridLines(const PlotState& state, const RendererStatics& statics, HPS hps);

// Reads the label option and the captions besides.
void drawClearPolarTexts(const PlotState& state, const RendererStatics& statics, HPS hps,
                         const TargetGeometry& target);
