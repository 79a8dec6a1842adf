// Recording the picture (makemetafile) of the largest legal data: 64 sets of 1249 points. The
// scale is chosen once beforehand; autoscaling is not part of the measurement. Goal: under 5 ms.
#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/render/makemetafile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<PlotState> largestPlot(int xlog, int ylog, int markers) {
    auto s = std::make_unique<PlotState>();
    s->nsets = kMaxSets;
    for (int j = 0; j < kMaxSets; ++j) {
        plotdata& set = s->dat[j];
        set.npoints = kMaxPoints;
        for (int i = 0; i < kMaxPoints; ++i) {
            set.x[i] = 1.0f + static_cast<float>(i);
            set.y[i] = 2.0f + j + std::sin(i * 0.01f + j);
        }
    }
    std::strcpy(s->label[0], "Frequency (Hz)");
    std::strcpy(s->label[1], "Amplitude");
    std::strcpy(s->label[2], "Largest legal data set");
    std::strcpy(s->anno_msg[0], "64 sets x 1249 points");
    s->xlog = xlog;
    s->ylog = ylog;
    s->markers_on = markers;
    autoscale(*s);
    return s;
}

void recordPicture(benchmark::State& state, int xlog, int ylog, int markers) {
    auto s = largestPlot(xlog, ylog, markers);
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
