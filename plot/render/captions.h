// The plot's texts: the Cartesian captions and title around the frame, and the annotation texts
// stretched into the boxes the user placed, in both plot forms. The polar caption and title belong
// to the polar grid.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

// Bytes of a caption or label field: up to its terminator, at most the field's size, 0 for none.
long textLength(const char* text);

// Characters a caption shows, which its centring counts: code points of a UTF-8 text, else bytes.
long textCharacters(const char* text);

// X caption below the frame, Y1 caption up the left side, Y2 caption (label[3]) down the right side
// when rt_axis is set, and the title above the frame, each centred at half a box per character.
// Colour is the caller's (black after the frame). An empty caption draws nothing.
void drawCaptions(const PlotState& state, RendererStatics& statics, HPS hps);

// Annotation slots 0..9 in order, in black. A slot whose box has no size yet (start equal to end)
// gets the size of its text at the base box; any other box gets its text stretched to fill it.
// A box whose end lies left of or below its start is filled the same way, upright, from its
// lower-left corner. A text dimension that measures 0 keeps the base box in that dimension.
void drawAnnotations(PlotState& state, RendererStatics& statics, HPS hps);
