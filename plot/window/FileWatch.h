// Watches one data file and says when a new version of it is ready to be read. The file and its
// folder are both watched, so a file replaced by renaming another over it, or removed and written
// anew, is seen as well as one written in place; when the path is a link, the file it leads to now
// is the one watched. When the change has settled (see reload/ChangeDebounce.h) the reload function
// runs; it returns false when the window cannot take a reload just now, and the watch asks again a
// little later. Nothing here waits.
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
    // `reload` reads the file and tells taken() or refused(); `inForce` is the version of the file
    // the plot in force was read from.
    FileWatch(const QString& path, const FileStamp& inForce, std::function<bool()> reload,
              QObject* parent = nullptr);

    // What a reload, on change or asked for, made of the version it read.
    void taken(const FileStamp& stamp) { m_debounce.taken(stamp); }
    void refused(const FileStamp& stamp) { m_debounce.refused(stamp); }

    // How often it has looked at the file and asked for a reload, and whether a look is due: a
    // change has been dealt with once it has been looked at and no look is due.
    int looks() const { return m_looks; }
    int reloadsAsked() const { return m_reloadsAsked; }
    bool lookDue() const { return m_next.isActive(); }

  private:
    void watch(const FileStamp& seen);
    void look();

    QString m_path; // absolute
    std::string m_localPath;
    QFileSystemWatcher m_watcher;
    FileStamp m_watched; // the file the watcher follows
    QTimer m_next;       // the time the last step asked for
    QElapsedTimer m_clock;
    ChangeDebounce m_debounce;
    std::function<bool()> m_reload;
    int m_looks = 0;
    int m_reloadsAsked = 0;
};
