// Where a run goes, decided once from its command line, its plot state before reading and the
// display situation: carried out by the launcher itself, by the program on the toolkit (and on
// which of the toolkit's platforms), or nowhere, with one line that says why.
//
// The launcher carries out a batch run whose only output is an SVG file: it needs nothing of the
// toolkit, and without a display its messages go to standard error. Every other run is the
// toolkit's. A platform asked for that cannot start here (no display for xcb or wayland, no
// framebuffer for linuxfb, a name the toolkit does not have) is said in one line; a batch run then
// carries on offscreen, any other run ends with the abnormal status.
#pragma once

#include "app/launch/DisplaySituation.h"

#include <string>

struct PlotState;
struct ProgramCommandLine;

enum class RunPlace {
    Here,    // the launcher: a batch run whose only output is an SVG file
    Toolkit, // the program on the toolkit, on `platform`
    End,     // nowhere: the abnormal end after `message`
};

struct RunPlan {
    RunPlace place = RunPlace::Toolkit;
    std::string platform; // QT_QPA_PLATFORM for the toolkit: one platform, its options kept
    std::string message;  // one line for standard error, or empty
    bool boxes = false;   // a message may be a box on a screen, which only the toolkit can show
};

// True when the command line alone puts the run in the toolkit, whatever its plot state: no
// arguments, or the named form without -o.
bool asksForWindow(const ProgramCommandLine& commandLine);

// True when `state`, with the command line taken and its option code applied, asks for a batch run
// that copies nothing to the clipboard and writes no bitmap, and whose picture file, if any, is
// not named for another format.
bool isBatchSvgRun(const PlotState& state);

// `state` is the command line's stateBeforeReading. In the launcher the displays are not probed:
// it only tells Here from the rest. The toolkit's program probes them first and takes the
// platform, the message and the end from the same plan.
RunPlan planRun(const ProgramCommandLine& commandLine, const PlotState& state,
                const DisplaySituation& situation);
