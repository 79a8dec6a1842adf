// The program's entry: reads the command line and the display situation, carries out a batch run
// that writes only an SVG file without the toolkit, and hands every other run to the program on
// the toolkit.
#include "app/launch/BatchSvgRun.h"
#include "app/launch/DisplaySituation.h"
#include "app/launch/PrefaultedHeap.h"
#include "app/launch/ProgramsOnQt.h"
#include "app/launch/RunPlan.h"
#include "app/startup/ProgramCommandLine.h"
#include "platform/process/ClipboardServerOption.h"
#include "plot/PlotState.h"
#include "plot/window/core/AbnormalTermination.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    // The clipboard's serving process is the toolkit's, and so is its command line.
    if (argc > 1 && std::strcmp(argv[1], kServeClipboardOption) == 0) runToolkit(argv);
    // --help, --version and a usage error end here, without the toolkit.
    const ProgramCommandLine commandLine = readProgramCommandLine(argc, argv);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    // A window needs neither the prefaulted heap nor a plot state here.
    if (asksForWindow(commandLine)) runToolkit(argv);
    const DisplaySituation situation = readDisplaySituation();
    // Before the plot state, the largest block: one huge page holds what a batch run of the
    // largest data file writes.
    prefaultHeap(std::size_t{2} << 20);
    const std::unique_ptr<PlotState> state = stateBeforeReading(commandLine);
    const RunPlan plan = planRun(commandLine, *state, situation);
    if (plan.place == RunPlace::End) {
        std::fprintf(stderr, "orbinax: %s\n", plan.message.c_str());
        return kAbnormalExitStatus;
    }
    if (plan.place == RunPlace::Here) {
        if (const std::optional<int> status = runBatchSvg(commandLine, *state, plan.boxes)) return *status;
    }
    runToolkit(argv);
}
