// Feeds arbitrary bytes to the data-file reader as a file's text. Beyond the sanitizers' checks,
// an accepted file must leave a table the rest of the program can trust.
#include "app/reader/DataReader.h"
#include "plot/MessageSink.h"
#include "plot/PlotState.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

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
    static DataReader* reader = new DataReader;
    static PlotState* state = new PlotState;
    static RecordingSink messages;
    messages.messages.clear();

    // As before every file: captions and the error flag cleared.
    std::memset(state->label, 0, sizeof state->label);
    state->err_flag = 0;
    const ReadResult result = reader->readText(*state, {reinterpret_cast<const char*>(data), size}, messages);
    if (result.accepted) checkAcceptedTable(*state, result.nsets);
    return 0;
}
