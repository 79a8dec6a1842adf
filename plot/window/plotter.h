// The plot stage for one data file: scaling, the first recording, the outputs of a batch run, and
// otherwise the plot window until the user leaves it.
#pragma once

struct DataSource;
struct PlotState;
struct WindowSession;

// Returns 1 when the program is to ask for another data file (the user asked for one, or the data
// cannot be scaled), 0 when it is done. A batch run that cannot write its metafile, and a run that
// would open the window without a display, end the process with the abnormal status after saying
// why on standard error. `session` goes to the window and holds what it hands on to the next.
int plotter(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
            const DataSource& source, WindowSession& session);
