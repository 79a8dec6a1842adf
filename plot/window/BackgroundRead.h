// Reading a data file on a thread of its own while the window goes on painting: a slow file, a
// pipe whose writer comes late or a large table never freezes the window. While the read runs the
// window takes no command (its menus and the plot are disabled, it takes no drop, and a reload on
// change waits); a read that runs longer than half a second shows a busy bar over the plot. Escape,
// closing the window or the end of the program gives the read up: the wait ends at once, the plot in
// force stays, and whatever the thread reads after that is dropped on that thread without touching
// the window.
#pragma once

#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/window/reload/PlotReload.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QEventLoop;
class QMainWindow;
class QShortcut;
class ReadProgress;

// What one read gives: the source it read (made on the reading thread when only a name was given,
// so that a pipe is waited for there too) and the plot read from it.
struct ReadOutcome {
    DataSource source;
    FreshPlot fresh;
};

class BackgroundRead final : public QObject {
    Q_OBJECT
  public:
    // Runs on the reading thread; it must not touch anything the window owns.
    using Job = std::function<ReadOutcome()>;

    // A read that runs longer than this shows the busy bar.
    static constexpr int kQuietMs = 500;

    explicit BackgroundRead(QMainWindow& window);
    ~BackgroundRead() override;

    // Runs `job`, which reads `name`, and handles the window's events until it ends: its outcome,
    // or nothing when the read was given up. Never called while a read runs.
    std::optional<ReadOutcome> run(const Job& job, const QString& name);
    bool running() const { return m_wait != nullptr; }
    // Gives the running read up (Escape, closing the window); nothing when no read runs.
    void cancel();

    // The busy bar, while it is shown.
    const ReadProgress* progress() const;

    // Tests hold a read in progress: `gate` runs on the reading thread before every read starts.
    static void setGateForTesting(std::function<void()> gate);

  private:
    void setCommandsEnabled(bool on);

    QMainWindow& m_window;
    QShortcut* m_escape;
    ReadProgress* m_progress = nullptr;
    QEventLoop* m_wait = nullptr; // while a read runs
    bool m_cancelled = false;
};
