#include "plot/window/core/PlotStart.h"

#include "platform/files/PictureFormat.h"
#include "plot/PlotState.h"
#include "plot/render/makemetafile.h"
#include "plot/window/core/BatchMessages.h"
#include "plot/window/core/PlotPreparation.h"

#include <cstdio>

namespace {

// True when autoscale put back to linear an axis kind the command line asked for by name.
bool startAxisRefused(const PlotState& state) {
    const StartOptions& asked = state.start_options;
    return (asked.xlog != 0 && state.xlog != asked.xlog) || (asked.ylog != 0 && state.ylog != asked.ylog) ||
           (asked.timeAxis && !state.time_axis);
}

// The geometry of the picture file a batch run writes: a PNG or bitmap file of the size asked for,
// any other the page.
TargetGeometry batchFileGeometry(const PlotState& state) {
    const PictureFormat format = pictureFormatOf(state.output_name);
    if (format != PictureFormat::Png && format != PictureFormat::Bmp) return {};
    return pictureFileGeometry(state.start_options.bitmapWidth, state.start_options.bitmapHeight);
}

} // namespace

PlotStartResult startPlot(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
                          BatchOutputs& outputs, MessageSink& messages) {
    state.xlabel = xlab;
    state.ylabel = ylab;
    state.plot_title = title;
    state.resetAnnotationBoxes();

    if (!preparePlot(state, nset, {}, messages)) return {PlotStart::Rejected, {}};
    // A batch run that named its axis kinds or ranges wants that picture or none: a kind the scale
    // refused or a range the axis cannot show (its message said why) would otherwise be written as
    // a linear axis or automatic limits.
    if (state.action_code == 1 && (startAxisRefused(state) || state.startRangeRefused))
        return {PlotStart::BatchFailed, {}};
    PlotStartResult result{PlotStart::OpenWindow, makemetafile(state)};
    if (state.action_code != 1) return result;

    // Nobody watches a batch run: what the picture leaves out is said on standard error, and what
    // cannot be made is said there too and fails the run.
    if (const std::string leftOut = leftOutSetsMessage(state); !leftOut.empty())
        std::fprintf(stderr, "ORBINAX/2: %s\n", leftOut.c_str());
    const bool clipboard = !(state.Copy_Meta || state.Copy_Bitmap) || outputs.hasClipboard();
    if (!clipboard) std::fprintf(stderr, "ORBINAX/2: %s\n", kNoClipboardMessage);
    if (state.Copy_Meta && clipboard) outputs.CopyMetafile(result.hmf);
    if (state.Save_Meta && !state.output_name.empty()) {
        std::string error;
        // The clear style's texts are sized for the file's own geometry.
        const bool ownGeometry =
            state.style == PlotStyle::Clear && !(batchFileGeometry(state) == TargetGeometry{});
        const Recording file = ownGeometry ? makemetafile(state, batchFileGeometry(state)) : Recording{};
        if (!outputs.saveMetafile(ownGeometry ? file : result.hmf, state.output_name, error)) {
            std::fprintf(stderr, "ORBINAX/2: %s\n", error.c_str());
            result.outcome = PlotStart::BatchFailed;
            return result;
        }
        // Writing the file leaves the recording as it was: nothing to record again.
    }
    // A bitmap copy would have ended the run before its file: without a clipboard it ends here.
    if (!clipboard)
        result.outcome = PlotStart::BatchFailed;
    else if (!state.Copy_Bitmap && !state.Save_Bitmap)
        result.outcome = PlotStart::BatchDone;
    return result;
}
