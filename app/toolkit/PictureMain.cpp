// The program on the toolkit for a batch run without a screen that needs Qt's painting (PDF, PNG,
// the clipboard) but no window, dialog or box: the same start-up loop and plot start as the
// toolkit program's, on the GUI library alone, with its messages on standard error.
#include "ToolkitMessageFilter.h"
#include "app/display/DisplayPlatform.h"
#include "app/launch/ProgramsOnQt.h"
#include "app/startup/DataFileServices.h"
#include "app/startup/ProgramCommandLine.h"
#include "app/startup/ReadAhead.h"
#include "app/startup/StartupLoop.h"
#include "plot/PlotState.h"
#include "plot/picture/PictureStage.h"
#include "plot/window/core/AbnormalTermination.h"

#include <QGuiApplication>

#include <clocale>
#include <memory>

namespace {

char** g_argv = nullptr;

class PictureServices final : public DataFileServices {
  public:
    using DataFileServices::DataFileServices;
    int plotter(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
                const DataSource&, WindowSession&) override {
        switch (startPlotOnToolkit(state, nset, xlab, ylab, title).outcome) {
        case PlotStart::Rejected:
            return 1;
        case PlotStart::BatchDone:
        case PlotStart::BatchFailed:
            return 0;
        case PlotStart::OpenWindow:
            break;
        }
        // The launcher sends only runs that end without a window; should one not, the toolkit
        // program does it whole.
        runProgramOnQt(kToolkitProgram, g_argv);
    }
};

} // namespace

int main(int argc, char** argv) {
    g_argv = argv;
    installToolkitMessageFilter();
    const ProgramCommandLine commandLine = readProgramCommandLine(argc, argv);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
    if (commandLine.pictureRun()) qputenv("QT_QPA_PLATFORM", "offscreen");
    chooseHeadlessPlatform();

    ReadAhead readAhead(commandLine.firstDataFile());
    QGuiApplication application(argc, argv);
    // Qt takes the user's locale for the C library; tick labels are written with a decimal point
    // whatever the locale says.
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setApplicationName(QStringLiteral("Orbinax"));

    const std::unique_ptr<PlotState> state = readAhead.state();
    PictureServices services(&readAhead);
    const StartupEnd end = runProgramStartupLoop(*state, commandLine, services);
    if (end != StartupEnd::Normal) abnormalTermination();
    return 0;
}
