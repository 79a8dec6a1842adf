// How long a change of the data file on disk takes to reach the window with Reload on Change on:
// the file is rewritten (in place, and by a rename over it) and the time is taken until the
// client's picture has been painted anew. Prints the smallest, median and largest time per kind of
// write. Goal: every change on the window within 300 ms.
//
//   bench_reload_latency [ROUNDS]     (bench/reload-latency.sh runs it under a virtual display)
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/window/FileReloader.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/reload/PlotReload.h"
#include "plot/window/reload/WindowSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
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

// Runs the event loop for `ms` milliseconds.
void idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Ends its loop at the client's first paint event that shows `done`.
class PaintProbe final : public QObject {
  public:
    PaintProbe(QWidget& client, QEventLoop& loop, std::function<bool()> done)
        : m_client(client), m_loop(loop), m_done(std::move(done)) {
        client.installEventFilter(this);
    }
    bool shown = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_client && event->type() == QEvent::Paint && !shown && m_done()) {
            shown = true;
            m_loop.quit();
        }
        return false;
    }

  private:
    QWidget& m_client;
    QEventLoop& m_loop;
    std::function<bool()> m_done;
};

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
        std::move(readFreshPlot(dataSourceNamed(QFile::encodeName(path).constData()), *defaults).state);
    WindowSession session;
    session.reloadOnChange = true;
    PlotWindow window(*state, makemetafile(*state), dataSourceNamed(QFile::encodeName(path).constData()),
                      session);
    window.showAtStartPosition();
    idle(500);

    Summary inPlace{"in place", {}}, renamed{"renamed", {}};
    for (int round = 1; round <= 2 * rounds; ++round) {
        idle(250); // the window idle, as between two runs of a program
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
        QEventLoop loop;
        // The paint event that follows the new picture: the client has painted the reloaded frame.
        PaintProbe probe(window.client(), loop, [&] {
            return window.reloader().reloadsTaken() > taken && window.client().frame() != before;
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        const bool shown = probe.shown;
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
