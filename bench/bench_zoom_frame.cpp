// One frame of zooming and of panning in the plot window, at a client of 1000 x 750, on the
// largest legal data (64 sets of 1249 points): the wheel notch or pointer move, the new recording,
// the paint pass that plays it into the window's frame and the widget's paint that shows it.
// Goal: 8 ms a frame.
#include "LargestPlot.h"
#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/reload/WindowSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWheelEvent>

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

struct LargestWindow {
    std::unique_ptr<PlotState> state = largestPlot({});
    WindowSession session;
    PlotWindow window{*state, makemetafile(*state), dataSourceNamed("largest.dat"), session};
    PlotClient& client = window.client();

    bool open() {
        window.showAtStartPosition();
        window.resize(window.size() + kClient - client.size());
        return processUntil([&] { return client.frame().deviceIndependentSize().toSize() == kClient; });
    }
    // Sends `event` and waits for the frame it paints.
    bool frameAfter(QEvent& event) {
        const qint64 before = client.frame().cacheKey();
        QApplication::sendEvent(&client, &event);
        if (!processUntil([&] { return client.frame().cacheKey() != before; })) return false;
        client.repaint();
        return true;
    }
};

void BM_zoom_frame(benchmark::State& run) {
    LargestWindow w;
    if (!w.open()) return run.SkipWithError("the client did not reach 1000 x 750");
    const QPointF centre(500, 375);
    int notches = 1;
    for (auto _ : run) {
        QWheelEvent wheel(centre, w.client.mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        if (!w.frameAfter(wheel)) return run.SkipWithError("no paint pass");
        notches = -notches; // in and out, so the view stays near the whole picture
    }
}

void BM_pan_frame(benchmark::State& run) {
    LargestWindow w;
    if (!w.open()) return run.SkipWithError("the client did not reach 1000 x 750");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(500, 375), w.client.mapToGlobal(QPointF(500, 375)),
                      Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&w.client, &press);
    int step = 0;
    for (auto _ : run) {
        const QPointF at(500 + (step++ % 2 == 0 ? 40 : -40), 375);
        QMouseEvent move(QEvent::MouseMove, at, w.client.mapToGlobal(at), Qt::NoButton, Qt::MiddleButton,
                         Qt::NoModifier);
        if (!w.frameAfter(move)) return run.SkipWithError("no paint pass");
    }
}

} // namespace

BENCHMARK(BM_zoom_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pan_frame)->Unit(benchmark::kMillisecond);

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
