// Recording the picture (makemetafile) of the largest legal data: 64 sets of 1249 points. The
// scale is chosen once beforehand; autoscaling is not part of the measurement. Goal: under 5 ms.
#include "LargestPlot.h"
#include "plot/render/makemetafile.h"

#include <benchmark/benchmark.h>

namespace {

void recordPicture(benchmark::State& state, int xlog, int ylog, int markers) {
    LargestPlotOptions options;
    options.xlog = xlog;
    options.ylog = ylog;
    options.markers_on = markers;
    auto s = largestPlot(options);
    for (auto _ : state) {
        Recording r = makemetafile(*s);
        benchmark::DoNotOptimize(r.ops.data());
    }
}

void BM_makemetafile_linear(benchmark::State& state) {
    recordPicture(state, IDM_X_LINEAR, IDM_Y_LINEAR, IDM_MARKERS_OFF);
}
void BM_makemetafile_linear_markers(benchmark::State& state) {
    recordPicture(state, IDM_X_LINEAR, IDM_Y_LINEAR, IDM_MARKERS_ON);
}
void BM_makemetafile_log_log(benchmark::State& state) {
    recordPicture(state, IDM_X_LOG, IDM_Y_LOG, IDM_MARKERS_OFF);
}
void BM_makemetafile_polar(benchmark::State& state) {
    recordPicture(state, IDM_X_LINEAR, IDM_POLAR_CCW, IDM_MARKERS_OFF);
}

} // namespace

BENCHMARK(BM_makemetafile_linear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_makemetafile_linear_markers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_makemetafile_log_log)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_makemetafile_polar)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
