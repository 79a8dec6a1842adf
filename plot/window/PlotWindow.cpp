#include "plot/window/PlotWindow.h"

#include "about/AboutBox.h"
#include "platform/qt/Clipboard.h"
#include "platform/widgets/ProgramIcon.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/window/BackgroundRead.h"
#include "plot/window/FileReloader.h"
#include "plot/window/HelpWindow.h"
#include "plot/window/PlotClient.h"
#include "plot/window/WindowDialogs.h"
#include "plot/window/WindowOutputs.h"
#include "plot/window/core/MenuTable.h"
#include "plot/window/core/SaveData.h"
#include "plot/window/reload/WindowSession.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <functional>

namespace {

// A tilde marks the mnemonic; Qt marks it with an ampersand, and a literal ampersand is doubled.
QString menuText(const char* text) {
    // "~File" becomes "&File", and "A&B" becomes "A&&B", which Qt shows with a single ampersand.
    QString result;
    for (const QChar c : QString::fromLatin1(text)) {
        if (c == QLatin1Char('~'))
            result += QLatin1Char('&');
        else if (c == QLatin1Char('&'))
            result += QStringLiteral("&&");
        else
            result += c;
    }
    return result;
}

} // namespace

// Members are initialised in the order the class declares them: m_boxes stands before m_proc
// there, so the sink exists when the procedure receives it.
PlotWindow::PlotWindow(PlotState& state, Recording hmf, const DataSource& source, WindowSession& session)
    : m_state(state), m_session(session), m_client(new PlotClient(this)), m_marks(this),
      m_proc(state, *this, std::move(hmf), m_boxes) {
    setWindowTitle(QString::fromLocal8Bit(source.title.c_str()));
    setWindowIcon(programIcon());
    buildMenu();
    setCentralWidget(m_client);
    m_client->attach(m_proc);
    // Must follow buildMenu, because it searches the finished actions by command id. m_reads and
    // m_reloader are null until this call.
    addLiveFeatures(source);
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::buildMenu() {
    // A command of the action bar or of a menu, with its check-mark group and shortcut.
    const auto addCommand = [this](QWidget* bar, const MenuItem& item) {
        auto* action = new QAction(menuText(item.text), bar);
        action->setData(item.id);
        if (item.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        m_marks.add(action, item);
        // The id is captured by value, so the handler does not depend on the table row after this
        // call.
        connect(action, &QAction::triggered, this, [this, id = item.id] { m_proc.onCommand(id); });
        bar->addAction(action);
    };
    // A std::function has a name the lambda can call itself by, which submenus inside submenus
    // need.
    std::function<void(QMenu*, const MenuItem&)> add = [&](QMenu* menu, const MenuItem& item) {
        if (item.isSeparator()) {
            menu->addSeparator();
            return;
        }
        if (!item.isSubmenu()) {
            addCommand(menu, item);
            return;
        }
        QMenu* sub = menu->addMenu(menuText(item.text));
        sub->menuAction()->setData(item.id);
        for (const MenuItem& entry : item.items)
            add(sub, entry);
    };
    for (const MenuItem& item : plotMenu()) {
        if (!item.isSubmenu()) {
            addCommand(menuBar(), item);
            continue;
        }
        QMenu* menu = menuBar()->addMenu(menuText(item.text));
        menu->menuAction()->setData(item.id);
        for (const MenuItem& entry : item.items)
            add(menu, entry);
    }
}

void PlotWindow::showAtStartPosition() {
    adjustSize(); // the client's 500 x 375 under the menu bar
    // Shown before it is placed, because frameGeometry includes the title bar and borders only
    // once the window system has added them.
    show();
    // The frame's lower left corner 50 pels in from the screen's lower left.
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        const QRect frame = frameGeometry();
        // With an available area from 0 to 1079 and a frame 450 high, the top goes to 579. A frame
        // too tall for the area starts at its top edge, which keeps the title bar in reach.
        move(available.left() + 50, std::max(available.top(), available.bottom() - 50 - frame.height()));
    }
}

void PlotWindow::exec() {
    // A quit posted before the loop exists has no loop to end; without this test exec would wait
    // for an end that has already come.
    if (m_quit) return;
    QEventLoop loop;
    m_loop = &loop;
    loop.exec();
    // The loop lives on this call's stack, so the pointer must not outlast it: postQuit may still
    // be called later.
    m_loop = nullptr;
}

void PlotWindow::closeEvent(QCloseEvent* event) {
    // Closing the window ends the loop like Exit, but leaves return_value as it is; a read in
    // progress is given up.
    event->accept();
    if (m_reads) m_reads->cancel();
    postQuit();
}

void PlotWindow::invalidate() {
    m_client->invalidate();
    // Every change of the options and of the views is followed by a repaint.
    m_marks.show(m_state, m_proc.view, m_session.reloadOnChange);
}

void PlotWindow::postQuit() {
    m_quit = true;
    if (m_loop) m_loop->quit();
}

void PlotWindow::showAbout(const char* szTitle) {
    DisplayAbout(m_client, szTitle);
}

void PlotWindow::showHelp() {
    showHelpContents(this);
}

// The leading :: selects the free function; without it the name would find this member, which
// would call itself without end.
void PlotWindow::CopyMetafile(const Recording& hmf) {
    ::CopyMetafile(hmf);
}

void PlotWindow::saveMetafileAs(ClientWndProc& proc) {
    ::saveMetafileAs(proc);
}

void PlotWindow::saveModifiedData(bool transposed) {
    ::saveModifiedData(m_state, transposed ? IDM_SAVE_TRANSPOSED : IDM_SAVE_DATA);
}

void PlotWindow::runAnnotateDialog() {
    ::runAnnotateDialog(m_state, m_client);
}

void PlotWindow::runModifyDialog() {
    // Taken before the dialog opens, since OK overwrites the limits in the state. The reloader is
    // given both sets after Cancel too, when the numbers have not changed.
    const ScaleLimits before = ScaleLimits::of(m_state);
    ::runModifyDialog(m_state, m_boxes, m_client);
    m_reloader->userLimits().dialogClosed(before, ScaleLimits::of(m_state));
}
