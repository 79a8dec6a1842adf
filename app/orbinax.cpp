// The program's entry: reads the command line, carries out a batch run that writes only an SVG
// file without the toolkit, and hands every other run to a program on the toolkit.
#include "app/launch/BatchSvgRun.h"
#include "app/launch/PrefaultedHeap.h"
#include "app/launch/ProgramsOnQt.h"
#include "app/startup/ProgramCommandLine.h"
#include "platform/process/ClipboardServerOption.h"
#include "plot/PlotState.h"

#include <cstddef>
#include <cstring>
#include <memory>

namespace {

char** g_argv = nullptr;

[[noreturn]] void handOverToToolkit() {
    runProgramOnQt(kToolkitProgram, g_argv);
}

} // namespace

int main(int argc, char** argv) {
    g_argv = argv;
    // The clipboard's serving process is the toolkit's, and so is its command line.
    if (argc > 1 && std::strcmp(argv[1], kServeClipboardOption) == 0) handOverToToolkit();
    // --help, --version and a usage error end here, without the toolkit.
    const ProgramCommandLine commandLine = readProgramCommandLine(argc, argv);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    // A window needs neither the prefaulted heap nor a plot state here.
    if (!mayRunWithoutToolkit(commandLine)) handOverToToolkit();
    // Before the plot state, the largest block: one huge page holds what a batch run of the
    // largest data file writes.
    prefaultHeap(std::size_t{2} << 20);
    const std::unique_ptr<PlotState> state = stateBeforeReading(commandLine);
    switch (placeOfRun(commandLine, *state)) {
    case RunPlace::Here:
        return runBatchSvg(commandLine, *state, handOverToToolkit);
    case RunPlace::PictureProgram:
        runProgramOnQt(kPictureProgram, argv);
    case RunPlace::Toolkit:
        break;
    }
    handOverToToolkit();
}
