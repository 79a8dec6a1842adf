// The plot window: a frame with the program's menu, icon and the data file's name as its title,
// around the client that shows the picture. It is the window procedure's host: it carries out what
// the procedure asks of the window and hands the outputs and dialogs to the parts that make them.
#pragma once

#include "plot/window/MenuMarks.h"
#include "plot/window/core/ClientWndProc.h"
#include "plot/window/core/MessageBoxSink.h"

#include <QMainWindow>

class BackgroundRead;
class FileReloader;
class PlotClient;
class QEventLoop;
struct DataSource;
struct PlotState;
struct WindowSession;

class PlotWindow final : public QMainWindow, public WindowHost {
    Q_OBJECT
  public:
    // The title and Reload follow `source`, where the plot's data came from; `session` carries the
    // choice of Reload on Change and a dropped file on to the next window.
    PlotWindow(PlotState& state, Recording hmf, const DataSource& source, WindowSession& session);
    ~PlotWindow() override;

    // Shows the window with a client of 500 x 375 near the lower left of the screen.
    void showAtStartPosition();
    // Runs the window's message loop until a command or closing the window ends it.
    void exec();

    ClientWndProc& proc() { return m_proc; }
    PlotClient& client() { return *m_client; }
    FileReloader& reloader() { return *m_reloader; }
    BackgroundRead& reads() { return *m_reads; } // every read of a data file in the window

    // WindowHost
    void invalidate() override;
    void postQuit() override;
    void showAbout(const char* szTitle) override;
    void showHelp() override;
    void CopyMetafile(const Recording& hmf) override;
    void saveMetafileAs(ClientWndProc& proc) override;
    void saveModifiedData(bool transposed) override;
    void runAnnotateDialog() override;
    void runModifyDialog() override;
    void reloadFile() override;
    void toggleReloadOnChange() override;
    void selectAnotherFile() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenu();
    // Reload, Reload on Change, check marks, the data cursor and dropped files.
    void addLiveFeatures(const DataSource& source);
    // Reads `file` while the window keeps painting and, when it is accepted, ends the window so
    // that the start-up loop plots it.
    void plotNextFile(const std::string& file);

    PlotState& m_state;
    WindowSession& m_session;
    PlotClient* m_client;
    MenuMarks m_marks;      // the check marks of the option groups
    MessageBoxSink m_boxes; // what the commands' scaling and the Modify dialog say
    ClientWndProc m_proc;
    QEventLoop* m_loop = nullptr;
    bool m_quit = false;
    BackgroundRead* m_reads = nullptr;
    FileReloader* m_reloader = nullptr;
};
