#include "plot/window/FileReloader.h"

#include "plot/PlotState.h"
#include "plot/window/FileWatch.h"
#include "plot/window/core/ClientWndProc.h"

#include <QApplication>
#include <QWidget>

namespace {

// A stream has no version on disk: its kept text is all there is.
FileStamp stampOf(const DataSource& source) {
    return source.stream ? FileStamp{} : fileStamp(source.name.c_str());
}

} // namespace

FileReloader::FileReloader(QWidget& window, ClientWndProc& proc, DataSource source)
    : QObject(&window), m_window(window), m_proc(proc), m_source(std::move(source)),
      m_title(QString::fromLocal8Bit(m_source.title.c_str())), m_loaded(stampOf(m_source)) {}

FileReloader::~FileReloader() = default;

std::optional<RecordingSink::Message> FileReloader::reload() {
    const FileStamp stamp = stampOf(m_source);
    FreshPlot fresh = readFreshPlot(m_source, m_proc.state);
    m_loaded = stamp;
    if (fresh.refusal) return fresh.refusal;
    takeOverPlot(m_proc.state, *fresh.state, m_limits.kept(m_proc.state));
    ++m_taken;
    m_window.setWindowTitle(m_title);
    m_proc.rerecordAndRepaint();
    return std::nullopt;
}

bool FileReloader::busy() const {
    // A dialog works on the plot state, and a drag on the picture: neither may see it replaced.
    return QApplication::activeModalWidget() != nullptr || QGuiApplication::mouseButtons() != Qt::NoButton;
}

void FileReloader::reloadNow() {
    if (busy()) return;
    const auto refusal = reload();
    if (m_watch) m_watch->loaded(m_loaded); // this version has been read
    if (refusal) m_proc.messages.message(refusal->title, refusal->text, refusal->line);
}

bool FileReloader::reloadOnChange() {
    if (busy()) return false;
    if (const auto refusal = reload())
        m_window.setWindowTitle(m_title + QStringLiteral(" (not reloaded: ") +
                                QString::fromStdString(refusal->text) + QLatin1Char(')'));
    return true;
}

void FileReloader::setReloadOnChange(bool on) {
    if (!on || !canWatch()) {
        delete m_watch;
        m_watch = nullptr;
        return;
    }
    if (m_watch) return;
    m_watch = new FileWatch(
        QString::fromLocal8Bit(m_source.name.c_str()), m_loaded, [this] { return reloadOnChange(); }, this);
}
