// Work shared out over threads: every index below a count is handed to the work, in turn over as
// many threads as asked for, the calling thread one of them, and the call returns once all are
// done. The work must be safe to run for different indices at once.
// Edges: a count of zero runs nothing; there is at least one thread and never more than indices.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

// The cores this process may run on (a process held to some cores by its affinity gets as many).
std::size_t usableCores();

template <typename Work> void inParallel(std::size_t count, std::size_t threads, Work work) {
    const std::size_t workers = std::clamp<std::size_t>(threads, 1, std::max<std::size_t>(count, 1));
    const auto share = [&work, count, workers](std::size_t first) {
        for (std::size_t i = first; i < count; i += workers)
            work(i);
    };
    std::vector<std::jthread> others;
    for (std::size_t w = 1; w < workers; ++w)
        others.emplace_back(share, w);
    share(0);
}
