// Watches one data file and says when a new version of it is ready to be read. The file and its
// folder are both watched, so a file replaced by renaming another over it, or removed and written
// anew, is seen as well as one written in place. When the change has settled (see
// reload/ChangeDebounce.h) the reload function runs; it returns false when the window cannot take
// a reload just now, and the watch asks again a little later. Nothing here waits.
#pragma once

#include "plot/window/reload/ChangeDebounce.h"

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

class FileWatch final : public QObject {
    Q_OBJECT
  public:
    // `reload` reads the file; `loaded` is the file's stamp as the plot in force read it.
    FileWatch(const QString& path, const FileStamp& loaded, std::function<bool()> reload,
              QObject* parent = nullptr);

    // A reload made another way (F5) has read this version.
    void loaded(const FileStamp& stamp) { m_debounce.loaded(stamp); }

  private:
    void watch();
    void look();

    QString m_path; // absolute
    std::string m_localPath;
    QFileSystemWatcher m_watcher;
    QTimer m_next; // the time the last step asked for
    QElapsedTimer m_clock;
    ChangeDebounce m_debounce;
    std::function<bool()> m_reload;
};
