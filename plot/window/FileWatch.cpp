#include "plot/window/FileWatch.h"

#include <QFileInfo>

namespace {
// A reload the window could not take is tried again after this long.
constexpr int kBusyRetryMs = 100;

bool sameFile(const FileStamp& a, const FileStamp& b) {
    return a.inode == b.inode && a.device == b.device;
}
} // namespace

FileWatch::FileWatch(const QString& path, const FileStamp& inForce, std::function<bool()> reload,
                     QObject* parent)
    : QObject(parent), m_path(QFileInfo(path).absoluteFilePath()),
      m_localPath(m_path.toLocal8Bit().toStdString()), m_debounce(inForce), m_reload(std::move(reload)) {
    m_next.setSingleShot(true);
    m_clock.start();
    connect(&m_next, &QTimer::timeout, this, &FileWatch::look);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::look);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::look);
    look(); // a change made before the watch began
}

void FileWatch::watch(const FileStamp& seen) {
    // The watcher follows the file the path led to when it was added, and forgets it once it is
    // removed: a file renamed over it, or a link pointed at another file, is added anew.
    const bool watching = m_watcher.files().contains(m_path);
    if (seen.exists && (!watching || !sameFile(seen, m_watched))) {
        if (watching) m_watcher.removePath(m_path);
        if (m_watcher.addPath(m_path)) m_watched = seen;
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder) && QFileInfo::exists(folder)) m_watcher.addPath(folder);
}

void FileWatch::look() {
    ++m_looks;
    const FileStamp seen = fileStamp(m_localPath.c_str());
    watch(seen);
    const ChangeDebounce::Step step = m_debounce.look(ChangeDebounce::Milliseconds(m_clock.elapsed()), seen);
    switch (step.kind) {
    case ChangeDebounce::Step::Idle:
        return;
    case ChangeDebounce::Step::LookAgain:
        m_next.start(static_cast<int>(step.after.count()));
        return;
    case ChangeDebounce::Step::Reload:
        ++m_reloadsAsked;
        if (!m_reload()) m_next.start(kBusyRetryMs);
        return;
    }
}
