// What every fuzz target starts with: the input read as a data file's text, into one reader and
// one plot state kept for the whole run (both too large for the stack), as the program reads each
// file. A failed check stops the run where the fault is, so that the fuzzer keeps the input.
#pragma once

#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/reader/DataReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

inline void require(bool condition) {
    if (!condition) __builtin_trap();
}

struct FuzzInput {
    PlotState& state;
    RecordingSink& messages; // what the reader said, and where the target's own steps say more
    ReadResult result;
};

inline FuzzInput readFuzzInput(const std::uint8_t* data, std::size_t size) {
    static DataReader* reader = new DataReader;
    static PlotState* state = new PlotState;
    static RecordingSink messages;
    messages.messages.clear();

    // As before every file: captions and the error flag cleared.
    std::memset(state->label, 0, sizeof state->label);
    state->err_flag = 0;
    const ReadResult result = reader->readText(*state, {reinterpret_cast<const char*>(data), size}, messages);
    return {*state, messages, result};
}
