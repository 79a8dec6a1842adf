#include "plot/window/FileReloader.h"

#include "plot/PlotState.h"
#include "plot/window/BackgroundRead.h"
#include "plot/window/FileWatch.h"
#include "plot/window/core/ClientWndProc.h"
#include "plot/window/reload/OptionsCopy.h"
#include "plot/window/reload/TableGrowth.h"

#include <QApplication>
#include <QWidget>

FileReloader::FileReloader(QWidget& window, ClientWndProc& proc, BackgroundRead& reads, DataSource source)
    : QObject(&window), m_window(window), m_proc(proc), m_reads(reads), m_source(std::move(source)),
      m_title(QString::fromLocal8Bit(m_source.title.c_str())) {}

FileReloader::~FileReloader() = default;

std::optional<RecordingSink::Message> FileReloader::reload() {
    // Taken before the read, so that a version written while it is read is newer than this one.
    const FileStamp before = m_watch ? fileStamp(m_source.name.c_str()) : FileStamp{};
    std::shared_ptr<const PlotState> options = optionsCopyOf(m_proc.state);
    // A table file that only grew is read on from the table in force: only its new rows are read.
    std::shared_ptr<const TablePlot> table =
        m_source.table && !m_source.stream ? m_proc.state.table : nullptr;
    std::optional<ReadOutcome> outcome = m_reads.run(
        [source = m_source, options, table] {
            if (table)
                if (std::optional<FreshPlot> grown = readTableGrowthPlot(source, *table, *options))
                    return ReadOutcome{source, std::move(*grown)};
            return ReadOutcome{source, readFreshPlot(source, *options)};
        },
        m_title);
    if (!outcome) {
        // Given up: this version is not read again unless it changes.
        if (m_watch) m_watch->refused(before);
        return std::nullopt;
    }
    FreshPlot& fresh = outcome->fresh;
    if (fresh.refusal) {
        if (m_watch) m_watch->refused(before);
        return fresh.refusal;
    }
    takeOverPlot(m_proc.state, *fresh.state, m_limits.kept(m_proc.state));
    m_proc.view.reloaded();
    if (m_watch) m_watch->taken(m_proc.state.dataFileStamp);
    ++m_taken;
    m_window.setWindowTitle(m_title);
    m_proc.rerecordAndRepaint();
    return std::nullopt;
}

bool FileReloader::busy() const {
    // A dialog works on the plot state, and a drag on the picture: neither may see it replaced.
    // A read in progress is not started again over itself.
    return m_reads.running() || QApplication::activeModalWidget() != nullptr ||
           QGuiApplication::mouseButtons() != Qt::NoButton;
}

void FileReloader::reloadNow() {
    if (busy()) return;
    if (const auto refusal = reload()) m_proc.messages.message(refusal->title, refusal->text, refusal->line);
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
        QString::fromLocal8Bit(m_source.name.c_str()), m_proc.state.dataFileStamp,
        [this] { return reloadOnChange(); }, this);
}
