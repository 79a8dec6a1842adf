/*
 * Binds the start of a plot to Qt: picture files and clipboard for its outputs, boxes for its
 * messages. startPlotOnToolkit lends both to startPlot and then acts on the outcome: either batch
 * outcome settles the clipboard, a failed one also ends the process, and anything else goes
 * straight back to the caller.
 */
#include "plot/picture/PictureStage.h"

#include "platform/qt/Clipboard.h"
#include "platform/qt/PictureFile.h"
#include "platform/win/HeadlessPlatform.h"
#include "plot/PlotState.h"
#include "plot/window/core/AbnormalTermination.h"
#include "plot/window/core/MessageBoxSink.h"

#include <QGuiApplication>

namespace {

class QtBatchOutputs final : public BatchOutputs {
  public:
    explicit QtBatchOutputs(QSize bitmapSize) : m_bitmapSize(bitmapSize) {}
    // The leading :: reaches the free function; without it the member would call itself without
    // end.
    bool CopyMetafile(const Recording& hmf) override { return ::CopyMetafile(hmf); }
    bool saveMetafile(const Recording& hmf, const std::string& path, std::string& error) override {
        return savePicture(hmf, path, m_bitmapSize, error);
    }
    bool hasClipboard() const override { return !runningHeadless(); }

  private:
    QSize m_bitmapSize; // of a PNG or bitmap file; empty: one pel per page unit
};

} // namespace

bool runningHeadless() {
    return namesHeadlessPlatform(QGuiApplication::platformName().toStdString());
}

PlotStartResult startPlotOnToolkit(PlotState& state, int nset, const char* xlab, const char* ylab,
                                   const char* title) {
    QtBatchOutputs outputs(QSize(state.start_options.bitmapWidth, state.start_options.bitmapHeight));
    MessageBoxSink boxes;
    PlotStartResult start = startPlot(state, nset, xlab, ylab, title, outputs, boxes);
    if (start.outcome == PlotStart::BatchDone || start.outcome == PlotStart::BatchFailed)
        keepClipboardAfterExit(); // what was copied stays, also when a later output failed
    // Must follow the clipboard step: the process ends here, so a failed batch never reaches the
    // return.
    if (start.outcome == PlotStart::BatchFailed) abnormalTermination();
    return start;
}
