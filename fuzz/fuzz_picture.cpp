// Feeds arbitrary bytes through the whole headless pipeline: read as a data file, then for every
// accepted file scaled with each axis kind, recorded and written as SVG. Every picture must be a
// well-formed SVG document with no "nan" or "inf" among its numbers. The plot options besides the
// axis kinds (interpolation, markers, grid labels, offsets, moduli, the polar turn) are picked from
// a hash of the input, so that each run meets them in many combinations.
#include "FuzzChoices.h"
#include "FuzzInput.h"
#include "SvgCheck.h"

#include "platform/gpi/SvgWriter.h"
#include "plot/PlotState.h"
#include "plot/render/makemetafile.h"
#include "plot/window/core/PlotPreparation.h"

#include <cstddef>
#include <cstdint>

namespace {

struct AxisKinds {
    int xlog;
    int ylog;
};

constexpr AxisKinds kAxisKinds[] = {
    {IDM_X_LINEAR, IDM_Y_LINEAR},  {IDM_X_LOG, IDM_Y_LINEAR},    {IDM_X_DB, IDM_Y_LINEAR},
    {IDM_X_LINEAR, IDM_Y_LOG},     {IDM_X_LOG, IDM_Y_LOG},       {IDM_X_DB, IDM_Y_LOG},
    {IDM_X_LINEAR, IDM_Y_DB},      {IDM_X_LOG, IDM_Y_DB},        {IDM_X_DB, IDM_Y_DB},
    {IDM_X_LINEAR, IDM_POLAR_CCW}, {IDM_X_LINEAR, IDM_POLAR_CW},
};

// Values at the edges of what the command line and the Modify dialog let through.
constexpr float kOffsets[] = {0.0f, 1.5f, -1000.0f, 1e30f, -3.4e38f};
constexpr float kModuli[] = {0.0f, 360.0f, 1e-30f, 7.0f};
constexpr float kPolarTurns[] = {360.0f, 1e-30f, 2.0f * 3.14159265f, 1e30f};
constexpr int kInterpolations[] = {IDM_INTERP_LINE, IDM_INTERP_SMOOTH, IDM_INTERP_SPLINE};
constexpr int kLabels[] = {IDM_LABEL_AUTO, IDM_LABEL_SCI, IDM_LABEL_FIXED, IDM_LABEL_NONE};
constexpr int kMarkers[] = {IDM_MARKERS_OFF, IDM_MARKERS_ON};
constexpr int kLines[] = {IDM_LINE_NONE, IDM_LINE_RESTORE, IDM_LINE_RESTORE, IDM_LINE_RESTORE};

// What the plot is prepared with, and the grid labels, which only the drawing reads.
struct Options {
    PlotChoices choices;
    int labl_cnvt;
};

// The offsets, moduli and polar turn go straight into `state`, where the preparation leaves them.
Options chooseOptions(PlotState& state, std::uint64_t hash) {
    Options options;
    options.choices.interpolation = pick(kInterpolations, hash);
    options.labl_cnvt = pick(kLabels, hash);
    options.choices.markers_on = pick(kMarkers, hash);
    options.choices.line_vis = pick(kLines, hash);
    state.x_offset = pick(kOffsets, hash);
    state.y_offset = pick(kOffsets, hash);
    state.y_offset1 = pick(kOffsets, hash);
    state.x_plot_modulus = pick(kModuli, hash);
    state.y_plot_modulus = pick(kModuli, hash);
    state.x_full_polar = pick(kPolarTurns, hash);
    return options;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInput input = readFuzzInput(data, size);
    if (!input.result.accepted) return 0;
    PlotState& state = input.state;
    RecordingSink& messages = input.messages;

    // As the plot stage starts a plot.
    state.xlabel = state.label[0];
    state.ylabel = state.label[1];
    state.plot_title = state.label[2];
    state.resetAnnotationBoxes();
    Options options = chooseOptions(state, hashOf(data, size));
    for (const AxisKinds& kinds : kAxisKinds) {
        options.choices.xlog = kinds.xlog;
        options.choices.ylog = kinds.ylog;
        // Refused with a message: no picture.
        if (!preparePlot(state, input.result.nsets, options.choices, messages)) continue;
        state.labl_cnvt = options.labl_cnvt;
        require(wellFormedSvg(recordingToSvg(makemetafile(state))));
    }
    return 0;
}
