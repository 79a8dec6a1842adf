// The curve pass of a table: each set one curve drawn from its summary at the target's resolution
// (see platform/gpi/Series.h), with the colour, line type, width and marker the set's place gives
// it in the option codes' sequences, as a classic file's set of the same place gets.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

// Reads state.table, the option codes and the scale values set on entry. Sets of an axis that
// cannot place data, and right-axis sets beside a left axis that is not linear, are left out.
void drawTableCurves(const PlotState& state, const RendererStatics& statics, HPS hps);
