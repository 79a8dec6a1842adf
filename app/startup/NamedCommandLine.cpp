#include "app/startup/NamedCommandLine.h"

#include "app/cmdline/NamedOptions.h"
#include "plot/PlotState.h"

namespace {

// Batch run, picture to the output file: what the positional form writes as 110000.
constexpr int kPictureFileRun = 110000;

} // namespace

void takeNamedCommandLine(PlotState& state, const NamedOptions& options) {
    state.op_code = options.output.empty() ? 0 : kPictureFileRun;
    state.x_full_polar = options.polarTurn;
    state.x_offset = options.xOffset;
    state.y_offset = options.yOffset;
    state.y_offset1 = options.y2Offset;
    state.x_plot_modulus = options.xModulus;
    state.y_plot_modulus = options.yModulus;
    state.output_name = options.output;
    state.start_options = options.start;
}
