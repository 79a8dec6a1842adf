/*
 * Starts the plot, and opens a window only if the start asks for one; exec() then blocks until the
 * window is left, and the answer is read from state.return_value.
 */
#include "plot/window/plotter.h"

#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/picture/PictureStage.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/core/AbnormalTermination.h"
#include "resources/StringTable.h"

#include <cstring>

int plotter(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
            const DataSource& source, WindowSession& session) {
    PlotStartResult start = startPlotOnToolkit(state, nset, xlab, ylab, title);
    if (start.outcome == PlotStart::Rejected) return 1;
    if (start.outcome != PlotStart::OpenWindow) return 0;

    // A window nobody can see would wait for ever: only a batch bitmap run may paint offscreen.
    if (state.action_code != 1 && runningHeadless()) {
        WinMessageBox("No display is reachable: the plot window cannot be shown", "ORBINAX/2", MB_OK);
        abnormalTermination();
    }

    // The copy never touches the last byte of szTitle, which must already be zero to end a long
    // title.
    std::strncpy(state.szTitle, WinLoadString(IDS_TITLE), sizeof state.szTitle - 1);
    // The first recording moves into the window, so start.hmf is not used after this.
    PlotWindow window(state, std::move(start.hmf), source, session);
    window.showAtStartPosition();
    window.exec();
    return state.return_value;
}
