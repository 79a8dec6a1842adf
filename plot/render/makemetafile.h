// Records the picture: a fresh presentation space with default attributes on the 500 x 375 page,
// the renderer drawn into it once, its recording returned. Every picture the program shows or
// exports is a playback of such a recording.
#pragma once

#include "platform/gpi/Recording.h"

struct PlotState;

Recording makemetafile(PlotState& state);
