// Feeds arbitrary bytes through the whole headless pipeline: read as a data file, then for every
// accepted file scaled with each axis kind, recorded and written as SVG. Every picture must be a
// well-formed SVG document with no "nan" or "inf" among its numbers. The plot options besides the
// axis kinds (interpolation, markers, grid labels, offsets, moduli, the polar turn) are picked from
// a hash of the input, so that each run meets them in many combinations.
#include "FuzzInput.h"
#include "SvgCheck.h"

#include "platform/gpi/SvgWriter.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/render/makemetafile.h"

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

template <typename T, size_t N> T pick(const T (&choices)[N], std::uint64_t& hash) {
    const T choice = choices[hash % N];
    hash /= N;
    return choice;
}

std::uint64_t hashOf(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

void chooseOptions(PlotState& state, std::uint64_t hash) {
    state.interpolation = pick(kInterpolations, hash);
    state.labl_cnvt = pick(kLabels, hash);
    state.markers_on = hash % 2 ? IDM_MARKERS_ON : IDM_MARKERS_OFF;
    hash /= 2;
    state.line_vis = hash % 4 == 0 ? IDM_LINE_NONE : IDM_LINE_RESTORE;
    hash /= 4;
    state.x_offset = pick(kOffsets, hash);
    state.y_offset = pick(kOffsets, hash);
    state.y_offset1 = pick(kOffsets, hash);
    state.x_plot_modulus = pick(kModuli, hash);
    state.y_plot_modulus = pick(kModuli, hash);
    state.x_full_polar = pick(kPolarTurns, hash);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInput input = readFuzzInput(data, size);
    if (!input.result.accepted) return 0;
    PlotState& state = input.state;
    RecordingSink& messages = input.messages;

    // As the plot stage starts a plot.
    state.nsets = input.result.nsets;
    state.xlabel = state.label[0];
    state.ylabel = state.label[1];
    state.plot_title = state.label[2];
    state.resetAnnotationBoxes();
    chooseOptions(state, hashOf(data, size));
    for (const AxisKinds& kinds : kAxisKinds) {
        state.xlog = kinds.xlog;
        state.ylog = kinds.ylog;
        state.return_value = 0;
        autoscale(state, messages);
        if (state.return_value == 1) continue; // refused with a message: no picture
        require(wellFormedSvg(recordingToSvg(makemetafile(state))));
    }
    return 0;
}
