// Reload and Reload on Change for the plot window: reads the data file again into the plot in
// force (see reload/PlotReload.h) and records it anew. The file is read while the window goes on
// painting (see BackgroundRead.h); a read given up leaves everything as it was. A refusal never
// touches the plot: F5 shows the reader's or the scaling's message once in a box; a reload on
// change, which nobody asked for just then, says it in the window title until the next reload
// that is taken.
#pragma once

#include "plot/reader/DataSource.h"
#include "plot/window/reload/PlotReload.h"
#include "plot/window/reload/UserLimits.h"

#include <QObject>
#include <QString>

#include <optional>

class BackgroundRead;
class FileWatch;
class QWidget;
struct ClientWndProc;

class FileReloader final : public QObject {
    Q_OBJECT
  public:
    // `window` carries the title of `source`, the plot's data, and `reads` reads it. A stream is
    // read again from its kept text and has no file to watch.
    FileReloader(QWidget& window, ClientWndProc& proc, BackgroundRead& reads, DataSource source);
    ~FileReloader() override;

    void reloadNow();                // F5 and "Reload"
    void setReloadOnChange(bool on); // follows state.reloadOnChange; never on for a stream
    bool canWatch() const { return !m_source.stream; }
    UserLimits& userLimits() { return m_limits; }
    int reloadsTaken() const { return m_taken; }       // reloads that replaced the plot
    const FileWatch* watch() const { return m_watch; } // while Reload on Change is on

  private:
    bool reloadOnChange();
    bool busy() const;
    // Reads and takes over; the refusal's message when refused, nothing when taken or given up.
    std::optional<RecordingSink::Message> reload();

    QWidget& m_window;
    ClientWndProc& m_proc;
    BackgroundRead& m_reads;
    DataSource m_source;
    QString m_title;
    UserLimits m_limits;
    FileWatch* m_watch = nullptr;
    int m_taken = 0;
};
