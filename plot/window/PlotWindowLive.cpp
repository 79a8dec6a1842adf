// The plot window's additions around the run-and-look loop: Reload (F5) and Reload on Change, the
// data cursor, and data files dropped on the window.
#include "plot/PlotState.h"
#include "plot/window/BackgroundRead.h"
#include "plot/window/DataCursorTip.h"
#include "plot/window/FileDrop.h"
#include "plot/window/FileReloader.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/reload/PlotReload.h"
#include "plot/window/reload/WindowSession.h"

#include <QAction>

#include <memory>

void PlotWindow::addLiveFeatures(const DataSource& source) {
    m_reads = new BackgroundRead(*this);
    m_reloader = new FileReloader(*this, m_proc, *m_reads, source);
    // A stream has no file that could change: its kept text is what Reload reads.
    for (QAction* action : findChildren<QAction*>())
        if (action->data().toInt() == IDM_RELOAD_ON_CHANGE) action->setEnabled(m_reloader->canWatch());
    // --watch opens the first window with it on; the user's choice then holds for every file.
    if (m_state.start_options.watch) m_session.reloadOnChange = true;
    m_reloader->setReloadOnChange(m_session.reloadOnChange);
    m_marks.show(m_state, m_proc.view, m_session.reloadOnChange);
    new DataCursorTip(*m_client, m_proc);
    new FileDrop(*this, [this](const QString& path) { plotNextFile(path.toLocal8Bit().toStdString()); });
}

void PlotWindow::reloadFile() {
    m_reloader->reloadNow();
}

void PlotWindow::toggleReloadOnChange() {
    if (!m_reloader->canWatch()) return;
    m_session.reloadOnChange = !m_session.reloadOnChange;
    m_reloader->setReloadOnChange(m_session.reloadOnChange);
    m_marks.show(m_state, m_proc.view, m_session.reloadOnChange);
}

void PlotWindow::selectAnotherFile() {
    FILEDLG ownRecord;
    FILEDLG& dialog = m_session.fileDialog ? *m_session.fileDialog : ownRecord;
    dialog.fl = FDS_CENTER | FDS_OPEN_DIALOG;
    dialog.pszTitle = "Select data file";
    WinFileDlg(dialog);
    // Cancel keeps the plot in force and its window: there is no other file to go on with.
    if (dialog.lReturn != DID_OK) return;
    plotNextFile(dialog.szFullFile);
}

void PlotWindow::plotNextFile(const std::string& file) {
    // A file dropped while a read runs waits for nobody: the read in progress goes on.
    if (m_reads->running()) return;
    // The file is plotted with its own values from the defaults, as the start-up loop plots every
    // later file; one that would be refused is refused here, and the plot in force stays. A pipe
    // is waited for on the reading thread too.
    std::optional<ReadOutcome> outcome = m_reads->run(
        [file] {
            const auto defaults = std::make_unique<PlotState>();
            DataSource source = dataSourceNamed(file);
            FreshPlot fresh = readFreshPlot(source, *defaults);
            return ReadOutcome{std::move(source), std::move(fresh)};
        },
        QString::fromLocal8Bit(file.c_str()));
    if (!outcome) return; // given up: the plot in force stays
    if (const auto& refusal = outcome->fresh.refusal) {
        m_proc.messages.message(refusal->title, refusal->text, refusal->line);
        return;
    }
    // Neither a stream nor a large table is read a second time: the start-up loop plots this read.
    m_session.nextSource = std::move(outcome->source);
    m_session.nextPlot = ReadPlot{std::move(outcome->fresh.state), std::move(outcome->fresh.notes)};
    m_state.return_value = 1;
    postQuit();
}
