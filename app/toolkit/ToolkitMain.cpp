// The program on the toolkit: plans the run on the probed display situation, starts Qt on the
// platform the plan chose, then runs the start-up loop with the data-file reader and the plot
// stage: every window, dialog and box, and every batch output that needs Qt's painting.
#include "ToolkitMessageFilter.h"
#include "app/display/DisplayProbe.h"
#include "app/launch/BatchSvgRun.h"
#include "app/launch/DisplaySituation.h"
#include "app/launch/RunPlan.h"
#include "app/startup/DataFileServices.h"
#include "app/startup/ProgramCommandLine.h"
#include "app/startup/ReadAhead.h"
#include "app/startup/StartupLoop.h"
#include "platform/qt/Clipboard.h"
#include "platform/widgets/ProgramIcon.h"
#include "platform/widgets/QtWinServices.h"
#include "platform/win/HeadlessPlatform.h"
#include "plot/PlotState.h"
#include "plot/window/core/AbnormalTermination.h"
#include "plot/window/plotter.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

class ProgramServices final : public DataFileServices {
  public:
    using DataFileServices::DataFileServices;
    int plotter(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
                const DataSource& source, WindowSession& session) override {
        return ::plotter(state, nset, xlab, ylab, title, source, session);
    }
};

} // namespace

int main(int argc, char** argv) {
    // A picture put on the clipboard by a run that has ended is served by a process of its own.
    if (argc > 1 && std::strcmp(argv[1], kServeClipboardOption) == 0) return serveClipboard(argc, argv);

    installToolkitMessageFilter();
    const ProgramCommandLine commandLine = readProgramCommandLine(argc, argv);
    if (commandLine.exitStatus) return *commandLine.exitStatus;

    DisplaySituation situation = readDisplaySituation();
    ProbeConnection probeConnection = probeDisplays(situation);
    const RunPlan plan = planRun(commandLine, *stateBeforeReading(commandLine), situation);
    if (!plan.message.empty()) std::fprintf(stderr, "orbinax: %s\n", plan.message.c_str());
    if (plan.place == RunPlace::End) return kAbnormalExitStatus;
    qputenv("QT_QPA_PLATFORM", plan.platform.c_str());
    const bool headless = namesHeadlessPlatform(plan.platform);

    // The first file is read while the toolkit starts.
    ReadAhead readAhead(commandLine.firstDataFile(), commandLine.firstReadOptions());
    QApplication application(argc, argv);
    probeConnection.reset(); // Qt holds its own connection now
    // Qt takes the user's locale for the C library; data files, tick labels and the dialogs'
    // numbers are written and read with a decimal point whatever the locale says.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Orbinax"));
    // Headless, nothing is shown: no icon, and the default services answer (messages to standard
    // error, file dialogs Cancel).
    if (!headless) {
        QApplication::setWindowIcon(programIcon());
        installQtWinServices();
    }

    const std::unique_ptr<PlotState> state = readAhead.state();
    ProgramServices services(&readAhead);
    const StartupEnd end = runProgramStartupLoop(*state, commandLine, services);
    keepClipboardAfterExit(); // a picture the user copied outlives the run
    if (end != StartupEnd::Normal) abnormalTermination();
    return 0;
}
