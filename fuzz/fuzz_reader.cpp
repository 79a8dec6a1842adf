// Feeds arbitrary bytes to the data-file reader as a file's text. Beyond the sanitizers' checks,
// an accepted file must leave a table the rest of the program can trust.
#include "FuzzInput.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void checkAcceptedTable(const PlotState& state, int nsets) {
    require(nsets >= 0 && nsets <= kMaxSets);
    for (int j = 0; j < nsets; ++j) {
        const plotdata& set = state.dat[j];
        require(set.npoints >= 0 && set.npoints <= kMaxPoints);
        require(set.y_axis_no == 0 || set.y_axis_no == 1);
        for (int i = 0; i < set.npoints; ++i) {
            require(std::isfinite(set.x[i]) && std::isfinite(set.y[i]));
            require(set.filter_flag[i] == 0 || set.filter_flag[i] == 1);
        }
    }
    for (const auto& text : state.label)
        require(std::memchr(text, 0, kTextField) != nullptr);
    for (const auto& text : state.anno_msg)
        require(std::memchr(text, 0, kTextField) != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInput input = readFuzzInput(data, size);
    if (input.result.accepted) checkAcceptedTable(input.state, input.result.nsets);
    return 0;
}
