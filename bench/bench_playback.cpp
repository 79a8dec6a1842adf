// Playback and SVG writing of the picture of the largest legal data: 64 sets of 1249 points.
// Goals: playback into a 1000 x 750 image under 40 ms with straight lines and under 80 ms with
// markers on; the SVG document under 20 ms.
#include "platform/gpi/SvgWriter.h"
#include "platform/qt/Playback.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/render/makemetafile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

Recording largestPicture(int markers, int interpolation, int lineWidth) {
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
    s->markers_on = markers;
    s->interpolation = interpolation;
    s->line_width = lineWidth;
    autoscale(*s);
    return makemetafile(*s);
}

void playInto1000x750(benchmark::State& state, int markers, int interpolation, int lineWidth) {
    const Recording picture = largestPicture(markers, interpolation, lineWidth);
    QImage image(1000, 750, QImage::Format_RGB32);
    for (auto _ : state) {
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
