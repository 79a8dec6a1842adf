// The plot stage's start on the toolkit, up to the window: scaling, the first recording and the
// outputs of a batch run, which need the toolkit's painting (PDF, PNG, the clipboard) but never a
// window. The plot window goes on from here; a run that makes only files ends here.
#pragma once

#include "plot/window/core/PlotStart.h"

// True when the toolkit runs without a screen: offscreen, or on the minimal platform.
bool runningHeadless();

// Starts the plot with the toolkit's picture files and clipboard, its messages in boxes. A batch
// run that has made its outputs keeps its clipboard copy alive past the run and returns BatchDone;
// one that could not, having said why on standard error, ends the process with the abnormal status.
PlotStartResult startPlotOnToolkit(PlotState& state, int nset, const char* xlab, const char* ylab,
                                   const char* title);
