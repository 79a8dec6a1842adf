#include "app/launch/BatchSvgRun.h"

#include "app/startup/DataFileServices.h"
#include "app/startup/NamedCommandLine.h"
#include "app/startup/ProgramCommandLine.h"
#include "platform/files/PictureFormat.h"
#include "platform/files/PlottedDataFile.h"
#include "platform/files/SvgFile.h"
#include "platform/win/HeadlessPlatform.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/window/core/AbnormalTermination.h"
#include "plot/window/core/OptionCode.h"
#include "plot/window/core/PlotStart.h"

#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// True when the toolkit would run offscreen, where its boxes print to standard error, without
// asking a display server: the platform says so, or none could be reached. Otherwise a message
// may be a box on a screen, and only the toolkit can tell.
bool surelyHeadless() {
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && *platform)
        return namesHeadlessPlatform(platform);
    return !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY");
}

// The start-up services of the run: the picture goes straight to its file. The clipboard and the
// window are the toolkit's, and a run that wants them never comes here.
class SvgRunServices final : public DataFileServices, public BatchOutputs {
  public:
    explicit SvgRunServices(void (*handOverToToolkit)()) : m_handOver(handOverToToolkit) {}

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
        m_handOver();
        return 0;
    }

    bool CopyMetafile(const Recording&) override {
        m_handOver();
        return false;
    }
    bool saveMetafile(const Recording& hmf, const std::string& path, std::string& error) override {
        return !isPlottedDataFile(path, error) && writeSvgFile(hmf, path, error);
    }
    bool hasClipboard() const override { return false; }

  private:
    void (*m_handOver)();
};

// A bitmap is taken from a window painted offscreen: every other batch output is made without one.
bool isBatchRunWithoutWindow(const PlotState& state) {
    return state.action_code == 1 && !state.Copy_Bitmap && !state.Save_Bitmap;
}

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

bool isBatchSvgRun(const PlotState& state) {
    if (!isBatchRunWithoutWindow(state) || state.Copy_Meta) return false;
    if (!state.Save_Meta) return true;
    const PictureFormat format = pictureFormatOf(state.output_name);
    return format == PictureFormat::Svg || format == PictureFormat::Other;
}

bool mayRunWithoutToolkit(const ProgramCommandLine& commandLine) {
    return commandLine.named ? commandLine.pictureRun() : !commandLine.positional.empty();
}

RunPlace placeOfRun(const ProgramCommandLine& commandLine, const PlotState& state) {
    if (!mayRunWithoutToolkit(commandLine)) return RunPlace::Toolkit;
    const bool named = commandLine.named.has_value();
    if (!isBatchRunWithoutWindow(state)) return RunPlace::Toolkit;
    // The toolkit runs a named picture run offscreen whatever the display: its messages always go
    // to standard error.
    const bool headless = named || surelyHeadless();
    if (!isBatchSvgRun(state)) return headless ? RunPlace::PictureProgram : RunPlace::Toolkit;
    // A stream (standard input, a FIFO) cannot be read a second time by the toolkit after a
    // hand-over.
    return headless || !namesAStream(commandLine.positional.front()) ? RunPlace::Here : RunPlace::Toolkit;
}

int runBatchSvg(const ProgramCommandLine& commandLine, PlotState& state, void (*handOverToToolkit)()) {
    if (!commandLine.named && !surelyHeadless()) {
        setMessageBoxHandler(
            [handOverToToolkit](std::string_view, std::string_view, unsigned long) { handOverToToolkit(); });
        setFileDialogHandler([handOverToToolkit](FILEDLG&) { handOverToToolkit(); });
    }
    SvgRunServices services(handOverToToolkit);
    const StartupEnd end = runProgramStartupLoop(state, commandLine, services);
    if (end != StartupEnd::Normal) abnormalTermination();
    return 0;
}
