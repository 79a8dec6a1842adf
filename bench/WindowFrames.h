// What the window benchmarks share: a plot window whose client is 1000 x 750, and one frame timed
// from what sets it off to the widget's paint that shows the new picture. The offscreen platform
// is used unless another is asked for: under Xvfb the figures include the flush.
#pragma once

#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/reload/WindowSession.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

inline constexpr QSize kBenchClient(1000, 750);

// Processes events until `done` or two seconds have passed.
template <class Done> bool processUntil(Done done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// The window of `state`, which it records once; `file` names its data.
struct BenchWindow {
    BenchWindow(PlotState& state, const char* file)
        : window(state, makemetafile(state), dataSourceNamed(file), session) {}

    // Shows the window with its client at 1000 x 750; false when it did not get there.
    bool open() {
        window.showAtStartPosition();
        window.resize(window.size() + kBenchClient - client.size());
        return processUntil([&] { return client.frame().deviceIndependentSize().toSize() == kBenchClient; });
    }

    // Calls `trigger`, waits for the paint pass that makes the new frame, and shows it.
    template <class Trigger> bool frameAfter(Trigger trigger) {
        const qint64 before = client.frame().cacheKey();
        trigger();
        if (!processUntil([&] { return client.frame().cacheKey() != before; })) return false;
        client.repaint();
        return true;
    }

    WindowSession session;
    PlotWindow window;
    PlotClient& client = window.client();
};

inline int runWindowBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
