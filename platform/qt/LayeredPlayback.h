// Playback of a large picture on two cores, for where it is shown (the window, the bitmaps): a
// worker plays the operations from the middle of the work up to the next text into a transparent
// layer while the caller plays those before them onto the target; the caller then draws the layer
// over them and plays the rest, so that everything lands in drawing order. Where an operation of
// the layer crosses a smoothed edge below it, a colour channel may differ from a single playback
// by a step or two, which no eye can see.
//
// A single playback does it all (GpiPlayMetaFile) when the picture is small, the machine has one
// core, the target is not an image drawn in whole pixels, or an operation inverts what is below
// it (an inverting mix must see every pixel that is below it).
#pragma once

#include "platform/gpi/Recording.h"

class QPainter;

// As GpiPlayMetaFile.
bool playMetaFileInLayers(QPainter& painter, const Recording& hmf, FIXED transform_x, FIXED transform_y,
                          int targetHeight);
