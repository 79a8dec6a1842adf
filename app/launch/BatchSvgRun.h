// A batch run whose only output is an SVG file needs nothing of the toolkit: reading, scaling,
// recording and writing are plain C++, and without a display its messages go to standard error.
// Such a run is carried out here, so that it neither loads Qt nor starts an application object;
// planRun says which runs these are.
#pragma once

#include <memory>
#include <optional>

struct PlotState;
struct ProgramCommandLine;

// The plot state as the first pass of the start-up loop leaves it before reading: the command
// line's values taken and its option code applied.
std::unique_ptr<PlotState> stateBeforeReading(const ProgramCommandLine& commandLine);

// Carries out a run that planRun places here, in its `state`, and returns its exit status; the
// abnormal end stops the process as the toolkit's run would. Where a message may be a box on a
// screen (`boxes`), the first message or file dialog stops the run before anything is written and
// nullopt comes back: the run is the toolkit's, from the start.
std::optional<int> runBatchSvg(const ProgramCommandLine& commandLine, PlotState& state, bool boxes);
