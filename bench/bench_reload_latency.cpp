// How long a change of the data file on disk takes to reach the window with Reload on Change on:
// the file is rewritten (in place, and by a rename over it) and the time is taken until the
// client's picture has been painted anew. Prints the smallest, median and largest time per kind of
// write. Goal: every change on the window within 300 ms.
//
//   bench_reload_latency [ROUNDS]     (bench/reload-latency.sh runs it under a virtual display)
#include "plot/PlotState.h"
#include "plot/render/makemetafile.h"
#include "plot/window/FileReloader.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/reload/PlotReload.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QByteArray dataFile(int round) {
    QByteArray text = "\"Time (s)\"\n\"Voltage\"\n\"Round\"\n";
    for (int i = 0; i < 200; ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number((i * 7 + round * 13) % 97) + '\n';
    return text + "***\n###\n";
}

bool write(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

struct Summary {
    const char* kind;
    std::vector<double> ms;
    void print() {
        std::sort(ms.begin(), ms.end());
        std::printf("%-10s rounds %2zu  min %6.1f ms  median %6.1f ms  max %6.1f ms\n", kind, ms.size(),
                    ms.front(), ms[ms.size() / 2], ms.back());
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("live.dat"));
    write(path, dataFile(0));

    const auto defaults = std::make_unique<PlotState>();
    std::unique_ptr<PlotState> state =
        std::move(readFreshPlot(QFile::encodeName(path).constData(), *defaults).state);
    state->reloadOnChange = true;
    PlotWindow window(*state, makemetafile(*state), QFile::encodeName(path).constData());
    window.showAtStartPosition();
    (void)QTest::qWaitFor([&] { return !window.client().frame().isNull(); });

    Summary inPlace{"in place", {}}, renamed{"renamed", {}};
    for (int round = 1; round <= 2 * rounds; ++round) {
        QTest::qWait(250); // the window idle, as between two runs of a program
        const QImage before = window.client().frame();
        const int taken = window.reloader().reloadsTaken();
        const bool byRename = round % 2 == 0;
        QElapsedTimer clock;
        clock.start();
        if (byRename) {
            write(path + QStringLiteral(".new"), dataFile(round));
            std::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                        QFile::encodeName(path).constData());
        } else {
            write(path, dataFile(round));
        }
        const bool shown = QTest::qWaitFor(
            [&] { return window.reloader().reloadsTaken() > taken && window.client().frame() != before; },
            5000);
        if (!shown) {
            std::fprintf(stderr, "round %d: the change did not reach the window within 5 s\n", round);
            return 1;
        }
        (byRename ? renamed : inPlace).ms.push_back(clock.nsecsElapsed() / 1.0e6);
    }
    inPlace.print();
    renamed.print();
    return 0;
}
