// How the window fares while it reads a large data file: F5 is pressed again and again on a window
// showing TABLE, and for each read the time until the new plot is taken and the longest the window
// went without handling an event (the largest gap between two ticks of a 10 ms timer) are taken.
// Prints the smallest, median and largest of each. Goal: no gap above 50 ms, whatever the read's
// length. Make a table with bench/make_big_table.sh.
//
//   bench_window_read TABLE [ROUNDS]      (under a virtual display, or with -platform offscreen)
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/window/BackgroundRead.h"
#include "plot/window/FileReloader.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/reload/PlotReload.h"
#include "plot/window/reload/WindowSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void printSpread(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-22s min %7.1f ms  median %7.1f ms  max %7.1f ms\n", what, ms.front(), ms[ms.size() / 2],
                ms.back());
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_window_read TABLE [ROUNDS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    const auto defaults = std::make_unique<PlotState>();
    FreshPlot first = readFreshPlot(dataSourceNamed(path), *defaults);
    if (!first.state) {
        std::fprintf(stderr, "%s was refused: %s\n", path.c_str(), first.refusal->text.c_str());
        return 1;
    }
    PlotState& state = *first.state;
    std::strcpy(state.szTitle, "bench");
    WindowSession session;
    PlotWindow window(state, makemetafile(state), dataSourceNamed(path), session);
    window.showAtStartPosition();

    std::vector<double> reads;
    std::vector<double> gaps;
    int barsShown = 0;
    for (int round = 0; round < rounds; ++round) {
        const int taken = window.reloader().reloadsTaken();
        QElapsedTimer clock;
        double lastTick = 0;
        double longestGap = 0;
        bool barShown = false;
        QTimer tick;
        tick.setInterval(10);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double now = double(clock.nsecsElapsed()) / 1e6;
            longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
            barShown = barShown || window.reads().progress() != nullptr;
        });
        clock.start();
        tick.start();
        window.reloadFile(); // returns once the read has ended and its plot is taken
        const double read = double(clock.nsecsElapsed()) / 1e6;
        tick.stop();
        if (window.reloader().reloadsTaken() != taken + 1) {
            std::fprintf(stderr, "round %d: the reload was not taken\n", round);
            return 1;
        }
        reads.push_back(read);
        gaps.push_back(std::max(longestGap, read - lastTick));
        barsShown += barShown ? 1 : 0;
    }
    std::printf("%s, %d rounds, busy bar shown in %d\n", path.c_str(), rounds, barsShown);
    printSpread("read and take over", reads);
    printSpread("longest gap", gaps);
    return 0;
}
