// The renderer: draws the whole plot onto a presentation space whose page is 500 x 375 units.
// The picture depends only on the plot state, so two calls on the same state draw the same.
//
// Drawing order: text and marker set-up, scale factors, curves, grid attributes, then either the
// polar grid with its caption and title, or the Cartesian grid, the frame and the captions; the
// annotations, and the legend last. Later steps draw over earlier ones. Sets hidden through the
// legend are left out of the curves. The clear style (clear_grid.h, clear_captions.h) draws its
// light grid under the curves, then its numbers, the frame and its captions over them, the
// annotations and the legend last.
//
// Values typed by hand reach the renderer unchecked. Where they leave an axis without a scale (equal
// limits, a non-positive logarithmic minimum, values that are not finite) the curves of that axis
// are left out; a grid pass whose step or limits cannot be drawn is skipped, and a pass of more lines
// or circles than the point list holds is cut at 625. The rest of the picture is drawn as usual.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/target_geometry.h"

// Reads the data, options, scale values, offsets, moduli, captions and annotations. Writes back
// only the scale factors xscale, yscale and yscale1, which the Modify Plot Values dialog shows, and
// the box of an annotation that had no size yet (ptlBoxEnd), which the mouse then moves. Its
// working storage is its own (RendererStatics). The clear style sizes its texts and markers for
// `target`, the target the recording is played onto; the classic style draws the same for every one.
void replotdata(PlotState& state, HPS hps, const TargetGeometry& target = {});
