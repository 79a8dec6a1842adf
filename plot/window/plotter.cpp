#include "plot/window/plotter.h"

#include "platform/qt/Clipboard.h"
#include "platform/qt/PictureFile.h"
#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/WindowOutputs.h"
#include "plot/window/core/AbnormalTermination.h"
#include "plot/window/core/MessageBoxSink.h"
#include "plot/window/core/PlotStart.h"
#include "resources/StringTable.h"

#include <QGuiApplication>

#include <cstring>

namespace {

bool runningHeadless() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

class QtBatchOutputs final : public BatchOutputs {
  public:
    bool CopyMetafile(const Recording& hmf) override { return ::CopyMetafile(hmf); }
    bool saveMetafile(const Recording& hmf, const std::string& path, std::string& error) override {
        return savePicture(hmf, path, error);
    }
    bool hasClipboard() const override { return !runningHeadless(); }
};

} // namespace

int plotter(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
            const char* bar_title, const DataFileReader& readFile) {
    QtBatchOutputs outputs;
    MessageBoxSink boxes;
    PlotStartResult start = startPlot(state, nset, xlab, ylab, title, outputs, boxes);
    switch (start.outcome) {
    case PlotStart::Rejected:
        return 1;
    case PlotStart::BatchDone:
        keepClipboardAfterExit();
        return 0;
    case PlotStart::BatchFailed:
        keepClipboardAfterExit(); // what was copied before the failure stays
        abnormalTermination();
    case PlotStart::OpenWindow:
        break;
    }

    // A window nobody can see would wait for ever: only a batch bitmap run may paint offscreen.
    if (state.action_code != 1 && runningHeadless()) {
        WinMessageBox("No display is reachable: the plot window cannot be shown", "ORBINAX/2", MB_OK);
        abnormalTermination();
    }

    std::strncpy(state.szTitle, WinLoadString(IDS_TITLE), sizeof state.szTitle - 1);
    PlotWindow window(state, std::move(start.hmf), bar_title, readFile);
    window.showAtStartPosition();
    window.exec();
    return state.return_value;
}
