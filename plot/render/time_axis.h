// The X grid of a time axis: vertical lines at the calendar ticks of the visible range (see
// plot/time/TimeTicks.h) in the zone the plot is labelled in, numbered with their short labels
// below the frame, and the date of the first one numbered written once under them when the labels
// show only times. Labels are spaced so that none overlaps the next: every tick is numbered where
// they fit, else those on whole multiples of two, three ... steps of the clock.
//
// Edges: limits that give no ticks draw nothing; with IDM_LABEL_NONE the lines are drawn without
// numbers or date. The character box and attributes are the grid's, as the numeric X pass uses them.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"

// Reads xmin, xmax, xscale, labl_cnvt and time_zone, and the label box in statics.sizebox. Writes
// ptarray, labstr, pix_offs, ptltxt and n_lines.
void drawTimeXPass(const PlotState& state, RendererStatics& statics, HPS hps);
