// Reading the largest legal data file (64 sets of 1249 points in one block, about 600 KB) from
// disk and from memory, and autoscaling the table it gives. Goals: reading under 5 ms, autoscaling
// under 0.5 ms.
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/reader/DataReader.h"
#include "plot/render/autoscale.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// 1249 rows of an X value and 64 Y values, written as a measuring program would write them.
std::string largestFile() {
    std::string text = "\"Frequency (Hz)\"\n\"Amplitude\"\n\"Largest legal data set\"\n";
    char number[32];
    for (int i = 0; i < kMaxPoints; ++i) {
        // Quarter steps from 10 to 322 need at most five significant digits, so %g writes each X
        // exactly: row 1 gives 10.25, row 1247 gives 321.75.
        std::snprintf(number, sizeof number, "%g", 10.0 + i * 0.25);
        text += number;
        for (int j = 0; j < kMaxSets; ++j) {
            // The set's index lifts each curve by one: set 0 swings around 2, set 63 around 65.
            // The leading space separates the value from the one before it.
            std::snprintf(number, sizeof number, " %.5g", 2.0 + j + std::sin(i * 0.01 + j));
            text += number;
        }
        text += '\n';
    }
    return text + "***\n###\n";
}

// The file on disk for the whole run.
class LargestFile {
  public:
    LargestFile() : text(largestFile()) {
        // mkstemp writes the chosen name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char name[] = "/tmp/orbinax-bench-XXXXXX";
        const int fd = mkstemp(name);
        // A failed or short write ends the run, so the file on disk holds the same bytes as the
        // text in memory.
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
        close(fd);
        path = name;
    }
    ~LargestFile() { std::remove(path.c_str()); }
    std::string text;
    std::string path;
};

// Built at the first call and shared from then on; the destructor removes the file at normal exit.
const LargestFile& largest() {
    static const LargestFile file;
    return file;
}

// Turns a refused or incomplete read into a benchmark error, so that stopping early cannot pass
// for a fast read.
void check(benchmark::State& run, const ReadResult& result) {
    if (!result.accepted || result.nsets != kMaxSets) run.SkipWithError("the largest file was not accepted");
}

void readFromDisk(benchmark::State& run) {
    // Reader, state and message sink are made once and reused, which keeps their construction out
    // of the timing.
    const auto reader = std::make_unique<DataReader>();
    const auto state = std::make_unique<PlotState>();
    RecordingSink messages;
    for (auto _ : run)
        check(run, reader->readFile(*state, largest().path.c_str(), messages));
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * largest().text.size()));
}
BENCHMARK(readFromDisk)->Unit(benchmark::kMillisecond);

void readFromMemory(benchmark::State& run) {
    const auto reader = std::make_unique<DataReader>();
    const auto state = std::make_unique<PlotState>();
    RecordingSink messages;
    for (auto _ : run)
        check(run, reader->readText(*state, largest().text, messages));
    run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * largest().text.size()));
}
BENCHMARK(readFromMemory)->Unit(benchmark::kMillisecond);

void autoscaleLargest(benchmark::State& run, int xlog, int ylog) {
    const auto reader = std::make_unique<DataReader>();
    const auto state = std::make_unique<PlotState>();
    RecordingSink messages;
    const ReadResult result = reader->readText(*state, largest().text, messages);
    check(run, result);
    // The set count comes back in the result and is put into the state before autoscaling.
    state->nsets = result.nsets;
    for (auto _ : run) {
        // autoscale gets the state by a mutable reference; setting both axis kinds again starts
        // each pass from the requested ones.
        state->xlog = xlog;
        state->ylog = ylog;
        autoscale(*state, messages);
        benchmark::DoNotOptimize(state->ymax);
    }
}
BENCHMARK_CAPTURE(autoscaleLargest, linear, IDM_X_LINEAR, IDM_Y_LINEAR)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(autoscaleLargest, log_db, IDM_X_LOG, IDM_Y_DB)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
