// A batch run whose only output is an SVG file needs nothing of the toolkit: reading, scaling,
// recording and writing are plain C++, and without a display its messages go to standard error.
// Such a run is carried out here, so that it neither loads Qt nor starts an application object;
// every other run goes to one of the programs on Qt.
#pragma once

#include <memory>

struct PlotState;
struct ProgramCommandLine;

// Where a run is carried out.
enum class RunPlace {
    Here,           // a batch run whose only output is an SVG file
    PictureProgram, // another batch run without a window, where no box can be shown
    Toolkit,        // everything else
};

// The plot state as the first pass of the start-up loop leaves it before reading: the command
// line's values taken and its option code applied.
std::unique_ptr<PlotState> stateBeforeReading(const ProgramCommandLine& commandLine);

// True when `state`, with the command line taken and its option code applied, asks for a batch run
// that copies nothing to the clipboard and writes no bitmap, and whose picture file, if any, is
// not named for another format.
bool isBatchSvgRun(const PlotState& state);

// False when the command line alone puts the run in the toolkit: a window is asked for (no
// arguments, or the named form without -o), whatever its plot state.
bool mayRunWithoutToolkit(const ProgramCommandLine& commandLine);

// Where the run of `commandLine` belongs; `state` is its stateBeforeReading. A named run with -o
// never shows a box; a positional one only where the toolkit would surely find no screen.
RunPlace placeOfRun(const ProgramCommandLine& commandLine, const PlotState& state);

// Carries out a run whose place is Here, in its `state`, and returns its exit status; the abnormal
// end stops the process as the toolkit's run would. Where a display may show them, a message or
// the file dialog must be a real box: at the first one the whole run is given to
// `handOverToToolkit`, which starts it again from the command line and does not return. Nothing
// has been written by then, since every message comes before the picture.
int runBatchSvg(const ProgramCommandLine& commandLine, PlotState& state, void (*handOverToToolkit)());
