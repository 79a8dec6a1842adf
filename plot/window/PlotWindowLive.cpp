// The plot window's additions around the run-and-look loop: Reload (F5) and Reload on Change, the
// data cursor, and data files dropped on the window.
#include "plot/PlotState.h"
#include "plot/window/DataCursorTip.h"
#include "plot/window/FileDrop.h"
#include "plot/window/FileReloader.h"
#include "plot/window/PlotClient.h"
#include "plot/window/PlotWindow.h"
#include "plot/window/core/WindowSession.h"
#include "plot/window/reload/PlotReload.h"

#include <QAction>

#include <memory>

void PlotWindow::addLiveFeatures(const DataSource& source) {
    m_reloader = new FileReloader(*this, m_proc, source);
    // A stream has no file that could change: its kept text is what Reload reads.
    for (QAction* action : findChildren<QAction*>())
        if (action->data().toInt() == IDM_RELOAD_ON_CHANGE) action->setEnabled(m_reloader->canWatch());
    // --watch opens the first window with it on; the user's choice then holds for every file.
    if (m_state.start_options.watch) m_session.reloadOnChange = true;
    m_reloader->setReloadOnChange(m_session.reloadOnChange);
    m_marks.show(m_state, m_session.reloadOnChange);
    new DataCursorTip(*m_client, m_proc);
    new FileDrop(*this, [this](const QString& path) { plotDroppedFile(path); });
}

void PlotWindow::reloadFile() {
    m_reloader->reloadNow();
}

void PlotWindow::toggleReloadOnChange() {
    if (!m_reloader->canWatch()) return;
    m_session.reloadOnChange = !m_session.reloadOnChange;
    m_reloader->setReloadOnChange(m_session.reloadOnChange);
    m_marks.show(m_state, m_session.reloadOnChange);
}

void PlotWindow::plotDroppedFile(const QString& path) {
    // The file is plotted as "Select Another File to Plot" plots a chosen one, with its own values
    // from the defaults; one that would be refused is refused here, and the plot in force stays.
    const std::string file = path.toLocal8Bit().toStdString();
    const auto defaults = std::make_unique<PlotState>();
    if (const FreshPlot fresh = readFreshPlot(dataSourceNamed(file), *defaults); fresh.refusal) {
        m_proc.messages.message(fresh.refusal->title, fresh.refusal->text, fresh.refusal->line);
        return;
    }
    m_session.droppedFile = file;
    m_proc.onCommand(IDM_FILE_ANOTHER);
}
