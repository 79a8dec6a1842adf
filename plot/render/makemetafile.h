// Records the picture: a fresh presentation space with default attributes on the 500 x 375 page,
// the renderer drawn into it once, its recording returned. Every picture the program shows or
// exports is a playback of such a recording. A clear-style recording is made for `target`, the
// target it is played onto (the page of a file by default), so that its texts keep their shape.
#pragma once

#include "platform/gpi/Recording.h"
#include "plot/render/target_geometry.h"

struct PlotState;

Recording makemetafile(PlotState& state, const TargetGeometry& target = {});
