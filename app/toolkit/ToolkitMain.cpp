// The program on the toolkit: chooses the display platform, then runs the start-up loop with the data-file
// reader and the plot stage.
#include "ToolkitMessageFilter.h"
#include "app/display/DisplayPlatform.h"
#include "app/startup/DataFileServices.h"
#include "app/startup/ProgramCommandLine.h"
#include "app/startup/ReadAhead.h"
#include "app/startup/StartupLoop.h"
#include "platform/qt/Clipboard.h"
#include "platform/widgets/ProgramIcon.h"
#include "platform/widgets/QtWinServices.h"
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
    // A picture run shows nothing: the same picture with or without a display, messages on
    // standard error.
    if (commandLine.pictureRun()) qputenv("QT_QPA_PLATFORM", "offscreen");

    const bool headless = chooseHeadlessPlatform();
    // Without a screen the file dialog cannot ask for the file that was not given.
    if (headless && commandLine.firstDataFile().empty()) {
        std::fputs("orbinax: no data file given, and no display to choose one on; try 'orbinax --help'\n",
                   stderr);
        return kAbnormalExitStatus;
    }
    // The first file is read while the toolkit starts.
    ReadAhead readAhead(commandLine.firstDataFile());
    QApplication application(argc, argv);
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
