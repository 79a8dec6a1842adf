// One frame of zooming and of panning in the plot window at a client of 1000 x 750: the wheel
// notch or pointer move, the new recording, the paint pass that plays it into the window's frame
// and the widget's paint that shows it. On the largest legal classic data (64 sets of 1249
// points), goal 8 ms a frame; on a table of one set of ten million points, drawn from its
// summary, goal 16 ms a frame. The table's frames are measured both near the whole picture and
// deep in, where a few thousand points are in view.
#include "LargestPlot.h"
#include "RandomWalk.h"
#include "WindowFrames.h"

#include "plot/MessageSink.h"
#include "plot/window/core/PlotPreparation.h"

#include <QMouseEvent>
#include <QWheelEvent>

namespace {

constexpr std::size_t kTablePoints = 10000000;
constexpr QPointF kCentre(500, 375);

std::unique_ptr<PlotState> walkPlot() {
    static const std::shared_ptr<const TablePlot> walk = randomWalk(kTablePoints);
    auto s = std::make_unique<PlotState>();
    s->table = walk;
    RecordingSink messages;
    preparePlot(*s, 0, {}, messages);
    return s;
}

QWheelEvent wheelAt(const BenchWindow& w, QPointF at, int notches) {
    return QWheelEvent(at, w.client.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
}

// Zooms in by `notches` before the timing starts, so that the frames show that part of the data.
bool zoomIn(BenchWindow& w, int notches) {
    for (int k = 0; k < notches; ++k) {
        QWheelEvent wheel = wheelAt(w, kCentre, 1);
        if (!w.frameAfter([&] { QApplication::sendEvent(&w.client, &wheel); })) return false;
    }
    return true;
}

void zoomFrames(benchmark::State& run, PlotState& state, const char* file, int depth) {
    BenchWindow w(state, file);
    if (!w.open()) return run.SkipWithError("the client did not reach 1000 x 750");
    if (!zoomIn(w, depth)) return run.SkipWithError("no paint pass");
    int notches = 1;
    for (auto _ : run) {
        QWheelEvent wheel = wheelAt(w, kCentre, notches);
        if (!w.frameAfter([&] { QApplication::sendEvent(&w.client, &wheel); }))
            return run.SkipWithError("no paint pass");
        notches = -notches; // in and out, so the view stays where it was
    }
}

void panFrames(benchmark::State& run, PlotState& state, const char* file, int depth) {
    BenchWindow w(state, file);
    if (!w.open()) return run.SkipWithError("the client did not reach 1000 x 750");
    if (!zoomIn(w, depth)) return run.SkipWithError("no paint pass");
    QMouseEvent press(QEvent::MouseButtonPress, kCentre, w.client.mapToGlobal(kCentre), Qt::MiddleButton,
                      Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&w.client, &press);
    int step = 0;
    for (auto _ : run) {
        const QPointF at(kCentre.x() + (step++ % 2 == 0 ? 40 : -40), kCentre.y());
        QMouseEvent move(QEvent::MouseMove, at, w.client.mapToGlobal(at), Qt::NoButton, Qt::MiddleButton,
                         Qt::NoModifier);
        if (!w.frameAfter([&] { QApplication::sendEvent(&w.client, &move); }))
            return run.SkipWithError("no paint pass");
    }
}

void BM_zoom_frame(benchmark::State& run) {
    const auto state = largestPlot({});
    zoomFrames(run, *state, "largest.dat", 0);
}
void BM_pan_frame(benchmark::State& run) {
    const auto state = largestPlot({});
    panFrames(run, *state, "largest.dat", 0);
}
void BM_table_zoom_frame(benchmark::State& run) {
    const auto state = walkPlot();
    zoomFrames(run, *state, "walk.csv", static_cast<int>(run.range(0)));
}
void BM_table_pan_frame(benchmark::State& run) {
    const auto state = walkPlot();
    panFrames(run, *state, "walk.csv", static_cast<int>(run.range(0)));
}

} // namespace

BENCHMARK(BM_zoom_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pan_frame)->Unit(benchmark::kMillisecond);
// The argument is the wheel notches zoomed in first: 0 the whole table, 40 about 1/7500 of it.
BENCHMARK(BM_table_zoom_frame)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_table_pan_frame)->Arg(0)->Arg(40)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
