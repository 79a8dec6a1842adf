#include "plot/window/core/PlotStart.h"

#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/render/makemetafile.h"
#include "plot/window/core/OptionCode.h"

#include <cstdio>

PlotStart start_plot(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
                     Recording& hmf, BatchOutputs& outputs) {
    state.xlabel = xlab;
    state.ylabel = ylab;
    state.plot_title = title;
    state.resetAnnotationBoxes();

    state.xlog = IDM_X_LINEAR;
    state.ylog = IDM_Y_LINEAR;
    state.nsets = nset;
    state.return_value = 0;
    state.markers_on = IDM_MARKERS_OFF;
    state.line_vis = IDM_LINE_RESTORE;
    apply_option_code(state);

    state.labl_cnvt = IDM_LABEL_AUTO;
    autoscale(state);
    if (state.return_value == 1) return PlotStart::Rejected;
    hmf = makemetafile(state);

    if (state.action_code != 1) return PlotStart::OpenWindow;

    if (state.Copy_Meta) outputs.CopyMetafile(hmf);
    if (state.Save_Meta && !state.output_name.empty()) {
        std::string error;
        if (!outputs.saveMetafile(hmf, state.output_name, error)) {
            // Nobody watches a batch run: the reason goes to standard error and the run fails.
            std::fprintf(stderr, "ORBINAX/2: %s\n", error.c_str());
            return PlotStart::BatchFailed;
        }
        // Writing the file leaves the recording as it was: nothing to record again.
    }
    if (!state.Copy_Bitmap && !state.Save_Bitmap) return PlotStart::BatchDone;
    return PlotStart::OpenWindow;
}
