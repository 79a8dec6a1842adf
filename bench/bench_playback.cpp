// Playback and SVG writing of the picture of the largest legal data: 64 sets of 1249 points.
// Goals: playback into a 1000 x 750 image under 40 ms with straight lines and under 80 ms with
// markers on; the SVG document under 20 ms.
#include "LargestPlot.h"
#include "platform/gpi/SvgWriter.h"
#include "platform/qt/Playback.h"
#include "plot/render/makemetafile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// Times two ways of turning one recorded plot into output: playing it into an image through a
// QPainter, and writing it as an SVG string. Each case picks its markers, and the playback ones
// also interpolation and line width. A shared runner makes the recording once, ahead of the timed
// loop, so preparing and recording the plot stay out of the figures.
Recording largestPicture(int markers, int interpolation, int lineWidth) {
    LargestPlotOptions options;
    options.markers_on = markers;
    options.interpolation = interpolation;
    options.line_width = lineWidth;
    // The plot is freed at the end of this statement, so the returned recording must not refer to
    // it.
    return makemetafile(*largestPlot(options));
}

void playInto1000x750(benchmark::State& state, int markers, int interpolation, int lineWidth) {
    const Recording picture = largestPicture(markers, interpolation, lineWidth);
    QImage image(1000, 750, QImage::Format_RGB32);
    for (auto _ : state) {
        // The fill and the painter's setup are timed with the playback. The white covers the
        // previous pass, so each pass starts from the same pixels.
        image.fill(Qt::white);
        QPainter painter(&image);
        GpiPlayMetaFile(painter, picture, viewingScale(1000, 500), viewingScale(750, 375), 750);
    }
}

// The program starts with thick lines; thin ones are the other width.
void BM_playback_lines(benchmark::State& state) {
    playInto1000x750(state, IDM_MARKERS_OFF, IDM_INTERP_LINE, IDM_WIDTH_THICK);
}
void BM_playback_lines_markers(benchmark::State& state) {
    playInto1000x750(state, IDM_MARKERS_ON, IDM_INTERP_LINE, IDM_WIDTH_THICK);
}
void BM_playback_thin_lines(benchmark::State& state) {
    playInto1000x750(state, IDM_MARKERS_OFF, IDM_INTERP_LINE, IDM_WIDTH_THIN);
}
void BM_playback_thin_lines_markers(benchmark::State& state) {
    playInto1000x750(state, IDM_MARKERS_ON, IDM_INTERP_LINE, IDM_WIDTH_THIN);
}
void BM_playback_fillets(benchmark::State& state) {
    playInto1000x750(state, IDM_MARKERS_OFF, IDM_INTERP_SMOOTH, IDM_WIDTH_THICK);
}
void BM_playback_splines(benchmark::State& state) {
    playInto1000x750(state, IDM_MARKERS_OFF, IDM_INTERP_SPLINE, IDM_WIDTH_THICK);
}

void writeSvg(benchmark::State& state, int markers) {
    const Recording picture = largestPicture(markers, IDM_INTERP_LINE, IDM_WIDTH_THIN);
    for (auto _ : state) {
        std::string svg = recordingToSvg(picture);
        benchmark::DoNotOptimize(svg.data());
        // Assigned, not added up: the counter ends as the size of one document, however many
        // passes ran.
        state.counters["bytes"] = static_cast<double>(svg.size());
    }
}

void BM_svg_lines(benchmark::State& state) {
    writeSvg(state, IDM_MARKERS_OFF);
}
void BM_svg_lines_markers(benchmark::State& state) {
    writeSvg(state, IDM_MARKERS_ON);
}

} // namespace

BENCHMARK(BM_playback_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_playback_lines_markers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_playback_thin_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_playback_thin_lines_markers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_playback_fillets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_playback_splines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_svg_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_svg_lines_markers)->Unit(benchmark::kMillisecond);

// Fonts need a GUI application; no display is needed.
int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed. A
    // platform the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Qt has already taken its own options out of argc and argv here, leaving the benchmark
    // library to take its own.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
