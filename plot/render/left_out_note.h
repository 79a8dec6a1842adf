// The note under the frame that names the right-axis sets the picture leaves out, in the clear
// style, so that a set is never dropped without a word: "Set 3 (right) not shown: values <= 0 on a
// logarithmic axis". The classic picture has no note (its batch run says it on standard error).
// Nothing is drawn when no set is left out.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

// Names at most this many sets; the rest are counted ("and 4 more").
inline constexpr std::size_t kNoteNames = 4;

// Draws in the colour in force (the captions' black), in `box` (the tick numbers'), ending at the
// frame's right edge, its letters' tops a little below `above` (the X caption's lowest point). Where
// that would touch a text drawn so far or leave the page (a time axis's date takes a line), it goes
// on the lowest line under the frame where it touches none, beside the date or the caption.
// Annotations, drawn later, are the user's to place.
void drawLeftOutNote(const PlotState& state, HPS hps, const SIZEF& box, double above);
