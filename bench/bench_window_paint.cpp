// The plot window repainting the picture of the largest legal data at a client of 1000 x 750: the
// paint pass that plays the recording into the window's frame, and the widget's paint that shows
// it, for the four styles (thick or thin lines, with or without markers). Goals: the default style
// (thick lines) within one frame at 60 Hz, 16.7 ms; with markers within 33 ms.
#include "LargestPlot.h"
#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/reload/WindowSession.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr QSize kClient(1000, 750);

// Processes events until `done` or two seconds have passed.
template <class Done> bool processUntil(Done done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void repaint(benchmark::State& run, int markers, int lineWidth) {
    LargestPlotOptions options;
    options.markers_on = markers;
    options.line_width = lineWidth;
    const auto state = largestPlot(options);
    WindowSession session;
    PlotWindow window(*state, makemetafile(*state), dataSourceNamed("largest.dat"), session);
    window.showAtStartPosition();
    PlotClient& client = window.client();
    window.resize(window.size() + kClient - client.size());
    if (!processUntil([&] { return client.frame().deviceIndependentSize().toSize() == kClient; })) {
        run.SkipWithError("the client did not reach 1000 x 750");
        return;
    }
    for (auto _ : run) {
        const qint64 before = client.frame().cacheKey();
        client.invalidate();
        if (!processUntil([&] { return client.frame().cacheKey() != before; })) {
            run.SkipWithError("no paint pass");
            return;
        }
        client.repaint();
    }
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

// The offscreen platform unless another is asked for: under Xvfb the figures include the flush.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
