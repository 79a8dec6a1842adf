// A batch run whose only output is an SVG file needs nothing of the toolkit: reading, scaling,
// recording and writing are plain C++, and without a display its messages go to standard error.
// Such a run is carried out here, so that it neither loads Qt nor starts an application object.
#pragma once

#include <optional>

struct PlotState;
struct ProgramCommandLine;

// True when `state`, with the command line taken and its option code applied, asks for a batch run
// that copies nothing to the clipboard and writes no bitmap, and whose picture file, if any, is
// not named for another format.
bool isBatchSvgRun(const PlotState& state);

// Carries out the run when `commandLine` asks for such a run, and returns its exit status; the
// abnormal end stops the process as the toolkit's run would. Returns nothing, having done nothing,
// for any other run. Where a display may show them, a message or the file dialog must be a real
// box: at the first one the whole run is given to `handOverToToolkit`, which starts it again from
// the command line and does not return. Nothing has been written by then, since every message
// comes before the picture.
std::optional<int> runAsBatchSvg(const ProgramCommandLine& commandLine, void (*handOverToToolkit)());

// True when `commandLine` asks for a batch run that shows no window and no box: its picture file
// and clipboard copy need Qt's painting, but its messages go to standard error. A named run with
// -o is always such a run; a positional one only where the toolkit would surely find no screen.
bool isHeadlessPictureRun(const ProgramCommandLine& commandLine);
