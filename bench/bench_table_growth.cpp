// How long a logger's table that grew by a few rows takes from the append to the window's new
// picture: a large CSV (10 million rows of X and two sets by default) is plotted, rows are appended
// and the window reloads it, as Reload on Change does once the file has settled; the time is taken
// until the client has painted the reloaded frame. Also times reading on alone, off the window, and
// painting the same picture again alone.
// Prints the smallest, median and largest time. Goal: 50 ms from append to picture on 10 million
// rows (Reload on Change waits for the file to stay unchanged first, which this leaves out).
//
//   bench_table_growth [ROWS] [ROUNDS]   (QT_QPA_PLATFORM=offscreen, or under a display)
#include "plot/PlotState.h"
#include "plot/StartOptions.h"
#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/table/TablePlot.h"
#include "plot/window/FileReloader.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/reload/PlotReload.h"
#include "plot/window/reload/TableGrowth.h"
#include "plot/window/reload/WindowSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Rows [from, to) of the logger's file: the time, a wave and a ramp with a spike now and then.
std::string rows(long from, long to) {
    std::string text;
    text.reserve(static_cast<std::size_t>(to - from) * 28);
    char number[32];
    for (long row = from; row < to; ++row) {
        const double values[] = {static_cast<double>(row) * 0.001, std::sin(static_cast<double>(row) * 1e-4),
                                 row % 100003 == 0 ? 50.0 : static_cast<double>(row % 1000) * 0.01};
        for (int c = 0; c < 3; ++c) {
            const auto end = std::to_chars(number, number + sizeof number, values[c]).ptr;
            text.append(number, end);
            text += c < 2 ? ',' : '\n';
        }
    }
    return text;
}

bool append(const QString& path, const std::string& text, bool truncate) {
    QFile file(path);
    const auto mode = QIODevice::WriteOnly | (truncate ? QIODevice::Truncate : QIODevice::Append);
    return file.open(mode) &&
           file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

void idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Ends its loop at the client's first paint event once `done` holds.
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

void print(const char* kind, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-22s rounds %2zu  min %7.1f ms  median %7.1f ms  max %7.1f ms\n", kind, ms.size(),
                ms.front(), ms[ms.size() / 2], ms.back());
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const long total = argc > 1 ? std::max(1L, std::atol(argv[1])) : 10'000'000L;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    constexpr long kAppended = 10; // rows a logger appends between two looks
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    const QByteArray name = QFile::encodeName(path);
    append(path, "time,wave,ramp\n", true);
    for (long from = 0; from < total; from += 1'000'000)
        append(path, rows(from, std::min(total, from + 1'000'000)), false);
    long written = total;

    const auto defaults = std::make_unique<PlotState>();
    std::unique_ptr<PlotState> state =
        std::move(readFreshPlot(dataSourceNamed(name.constData()), *defaults).state);
    if (!state || !state->table) {
        std::fprintf(stderr, "the table was not read\n");
        return 1;
    }
    // In the style a table opens in when the command line asks for none.
    state->style = chosenStyle(StartOptions{}.style, true);

    // Reading on alone: the copy with room, the new rows, the summaries and the scale.
    std::vector<double> readOn;
    for (int round = 0; round < rounds; ++round) {
        append(path, rows(written, written + kAppended), false);
        written += kAppended;
        QElapsedTimer clock;
        clock.start();
        const std::optional<FreshPlot> grown =
            readTableGrowthPlot(dataSourceNamed(name.constData()), *state->table, *state);
        readOn.push_back(static_cast<double>(clock.nsecsElapsed()) / 1.0e6);
        if (!grown || !grown->state) {
            std::fprintf(stderr, "round %d: not read on\n", round);
            return 1;
        }
        takeOverPlot(*state, *grown->state, {});
    }

    WindowSession session;
    PlotWindow window(*state, makemetafile(*state), dataSourceNamed(name.constData()), session);
    window.showAtStartPosition();
    idle(500);

    std::vector<double> toPicture;
    for (int round = 0; round < rounds; ++round) {
        idle(200);
        const int taken = window.reloader().reloadsTaken();
        QEventLoop loop;
        PaintProbe probe(window.client(), loop, [&] { return window.reloader().reloadsTaken() > taken; });
        QElapsedTimer clock;
        clock.start();
        append(path, rows(written, written + kAppended), false);
        written += kAppended;
        QTimer::singleShot(0, &window, [&window] { window.reloader().reloadNow(); });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        if (!probe.shown) {
            std::fprintf(stderr, "round %d: the new rows did not reach the window within 10 s\n", round);
            return 1;
        }
        toPicture.push_back(static_cast<double>(clock.nsecsElapsed()) / 1.0e6);
    }
    // The part of it that is drawing alone: the same picture painted again, nothing read.
    std::vector<double> repaint;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        window.client().invalidate();
        QCoreApplication::sendPostedEvents(&window.client(), QEvent::MetaCall);
        window.client().repaint();
        repaint.push_back(static_cast<double>(clock.nsecsElapsed()) / 1.0e6);
    }
    if (state->table->table.rows != static_cast<std::size_t>(written)) {
        std::fprintf(stderr, "the window shows %zu rows of %ld\n", state->table->table.rows, written);
        return 1;
    }
    std::printf("%ld rows, %ld appended per round\n", total, kAppended);
    print("reading on alone", readOn);
    print("append to picture", toPicture);
    print("of it, painting alone", repaint);
    return 0;
}
