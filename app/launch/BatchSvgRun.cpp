#include "app/launch/BatchSvgRun.h"

#include "app/startup/DataFileServices.h"
#include "app/startup/NamedCommandLine.h"
#include "app/startup/ProgramCommandLine.h"
#include "platform/files/PlottedDataFile.h"
#include "platform/files/SvgFile.h"
#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/window/core/AbnormalTermination.h"
#include "plot/window/core/OptionCode.h"
#include "plot/window/core/PlotStart.h"

#include <string_view>

namespace {

// The start-up services of the run: the picture goes straight to its file. The clipboard and the
// window are the toolkit's, and a run that wants them never comes here. Once a box was wanted the
// run is the toolkit's: nothing more is written, and the loop is led to its end.
class SvgRunServices final : public DataFileServices, public BatchOutputs {
  public:
    bool boxWanted = false; // a message or a file dialog that only the toolkit can show

    int plotter(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
                const DataSource&, WindowSession&) override {
        switch (startPlot(state, nset, xlab, ylab, title, *this, m_boxes).outcome) {
        case PlotStart::Rejected:
            return 1;
        case PlotStart::BatchDone:
            return 0;
        case PlotStart::BatchFailed:
            abnormalTermination();
        case PlotStart::OpenWindow:
            break;
        }
        boxWanted = true; // a window: never placed here
        return 0;
    }

    bool CopyMetafile(const Recording&) override {
        boxWanted = true; // the clipboard: never placed here
        return true;
    }
    bool saveMetafile(const Recording& hmf, const std::string& path, std::string& error) override {
        if (boxWanted) return true; // the toolkit writes it after showing the message
        return !isPlottedDataFile(path, error) && writeSvgFile(hmf, path, error);
    }
    bool hasClipboard() const override { return false; }
};

} // namespace

std::unique_ptr<PlotState> stateBeforeReading(const ProgramCommandLine& commandLine) {
    auto state = std::make_unique<PlotState>();
    if (commandLine.named)
        takeNamedCommandLine(*state, *commandLine.named);
    else
        takeCommandLine(*state, commandLine.positional);
    applyOptionCode(*state); // the plot stage applies it again, to the same effect
    return state;
}

std::optional<int> runBatchSvg(const ProgramCommandLine& commandLine, PlotState& state, bool boxes) {
    SvgRunServices services;
    MessageBoxHandler messages;
    FileDialogHandler dialogs;
    if (boxes) {
        messages = setMessageBoxHandler(
            [&services](std::string_view, std::string_view, unsigned long) { services.boxWanted = true; });
        dialogs = setFileDialogHandler([&services](FILEDLG& dialog) {
            services.boxWanted = true;
            dialog.lReturn = DID_CANCEL;
        });
    }
    const StartupEnd end = runProgramStartupLoop(state, commandLine, services);
    if (boxes) {
        setMessageBoxHandler(messages);
        setFileDialogHandler(dialogs);
    }
    if (services.boxWanted) return std::nullopt;
    if (end != StartupEnd::Normal) abnormalTermination();
    return 0;
}
