#include "plot/window/FileWatch.h"

#include <QFileInfo>

namespace {
// A reload the window could not take is tried again after this long.
constexpr int kBusyRetryMs = 100;
} // namespace

FileWatch::FileWatch(const QString& path, const FileStamp& loaded, std::function<bool()> reload,
                     QObject* parent)
    : QObject(parent), m_path(QFileInfo(path).absoluteFilePath()),
      m_localPath(m_path.toLocal8Bit().toStdString()), m_debounce(loaded), m_reload(std::move(reload)) {
    m_next.setSingleShot(true);
    m_clock.start();
    connect(&m_next, &QTimer::timeout, this, &FileWatch::look);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::look);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::look);
    watch();
    look(); // a change made before the watch began
}

void FileWatch::watch() {
    // The watcher forgets a path whose file was removed or renamed over; add it back once it is there.
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path)) m_watcher.addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder) && QFileInfo::exists(folder)) m_watcher.addPath(folder);
}

void FileWatch::look() {
    watch();
    const FileStamp seen = fileStamp(m_localPath.c_str());
    const ChangeDebounce::Step step = m_debounce.look(ChangeDebounce::Milliseconds(m_clock.elapsed()), seen);
    switch (step.kind) {
    case ChangeDebounce::Step::Idle:
        return;
    case ChangeDebounce::Step::LookAgain:
        m_next.start(static_cast<int>(step.after.count()));
        return;
    case ChangeDebounce::Step::Reload:
        if (!m_reload()) {
            m_next.start(kBusyRetryMs);
            return;
        }
        m_debounce.loaded(seen);
        return;
    }
}
