// The plot window repainting the picture of the largest legal data at a client of 1000 x 750: the
// paint pass that plays the recording into the window's frame, and the widget's paint that shows
// it, for the four styles (thick or thin lines, with or without markers). Goals: the default style
// (thick lines) within one frame at 60 Hz, 16.7 ms; with markers within 33 ms.
#include "LargestPlot.h"
#include "WindowFrames.h"

namespace {

void repaint(benchmark::State& run, int markers, int lineWidth) {
    LargestPlotOptions options;
    options.markers_on = markers;
    options.line_width = lineWidth;
    const auto state = largestPlot(options);
    BenchWindow w(*state, "largest.dat");
    if (!w.open()) return run.SkipWithError("the client did not reach 1000 x 750");
    for (auto _ : run)
        if (!w.frameAfter([&] { w.client.invalidate(); })) return run.SkipWithError("no paint pass");
}

void BM_window_lines(benchmark::State& run) {
    repaint(run, IDM_MARKERS_OFF, IDM_WIDTH_THICK);
}
void BM_window_lines_markers(benchmark::State& run) {
    repaint(run, IDM_MARKERS_ON, IDM_WIDTH_THICK);
}
void BM_window_thin_lines(benchmark::State& run) {
    repaint(run, IDM_MARKERS_OFF, IDM_WIDTH_THIN);
}
void BM_window_thin_lines_markers(benchmark::State& run) {
    repaint(run, IDM_MARKERS_ON, IDM_WIDTH_THIN);
}

} // namespace

BENCHMARK(BM_window_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_window_lines_markers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_window_thin_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_window_thin_lines_markers)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
