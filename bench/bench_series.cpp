// A set of ten million points drawn once its summary exists: playback into a 1000 x 750 image
// (smoothed, as the window draws, and with hard edges), the SVG document, and the same on a log X
// axis, where every point is looked at once. Goals: the playback well under 50 ms, so that the
// window's picture does not wait on the number of points; the SVG under 50 ms and 2 MB.
#include "RandomWalk.h"
#include "platform/gpi/SvgWriter.h"
#include "platform/qt/Playback.h"
#include "plot/table/TableSeries.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr std::size_t kPoints = 10000000;

const std::shared_ptr<const TablePlot>& walk() {
    static const std::shared_ptr<const TablePlot> plot = randomWalk(kPoints);
    return plot;
}

// The set across a frame from page x 50 to 480 and y 40 to 340.
Recording picture(bool logX) {
    const AxisMapping x = logX ? AxisMapping{AxisMapping::Kind::Log, -kWalkStart + 1, 0, 430.0 / 4, 50}
                               : AxisMapping{AxisMapping::Kind::Linear, 0, kWalkStart, 430.0 / 1e4, 50};
    const AxisMapping y{AxisMapping::Kind::Linear, 0, -6000, 300.0 / 12000, 40};
    Recording recording;
    GpiAttrs attrs;
    attrs.color = CLR_BLUE;
    recording.ops.push_back(
        gpiop::Series{attrs, tableSeries(walk(), 0, x, y), RECTL{50, 40, 480, 340}, true, true});
    return recording;
}

void play(benchmark::State& state, bool logX, Edges edges) {
    const Recording recording = picture(logX);
    QImage image(1000, 750, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        GpiPlayMetaFile(painter, recording, viewingScale(1000, 500), viewingScale(750, 375), 750, edges);
    }
}

void BM_series_playback(benchmark::State& state) {
    play(state, false, Edges::Smooth);
}
void BM_series_playback_hard_edges(benchmark::State& state) {
    play(state, false, Edges::Hard);
}
void BM_series_playback_log_x(benchmark::State& state) {
    play(state, true, Edges::Smooth);
}

void BM_series_svg(benchmark::State& state) {
    const Recording recording = picture(false);
    for (auto _ : state) {
        std::string svg = recordingToSvg(recording);
        benchmark::DoNotOptimize(svg.data());
        state.counters["bytes"] = static_cast<double>(svg.size());
    }
}

} // namespace

BENCHMARK(BM_series_playback)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_series_playback_hard_edges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_series_playback_log_x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_series_svg)->Unit(benchmark::kMillisecond);

// Markers need a GUI application; no display is needed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
