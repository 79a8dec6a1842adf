// Playback of a large picture on two cores, for the window only: a
// worker plays the operations from the middle of the work up to the next text into a transparent
// layer while the caller plays those before them onto the target; the caller then draws the layer
// over them and plays the rest, so that everything lands in drawing order. Where an operation of
// the layer crosses a smoothed edge below it, a colour channel may differ from a single playback
// by a step or two, which no eye can see; files and the clipboard are drawn in one pass, so that
// the same input gives the same pels on every machine.
//
// A single playback does it all (GpiPlayMetaFile) when the picture is small, the machine has one
// core, the target is not an image drawn in whole pixels, or an operation inverts what is below
// it (an inverting mix must see every pixel that is below it).
#pragma once

#include "platform/gpi/Recording.h"

class QPainter;

// How a playback went.
enum class Played {
    Nothing,   // nothing could be drawn, as GpiPlayMetaFile fails
    OnePass,   // GpiPlayMetaFile alone
    TwoLayers, // a worker drew a layer of it
};

// As GpiPlayMetaFile, on a machine with `cores` cores (QThread::idealThreadCount()).
Played playMetaFileInLayers(QPainter& painter, const Recording& hmf, FIXED transform_x, FIXED transform_y,
                            int targetHeight, int cores);
