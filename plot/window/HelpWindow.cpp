/*
 * Finds the help library in an ordered list of places and shows it in one reusable window. Each
 * call reads the file again before touching the window, so a failed read leaves an open help
 * window as it was.
 */
#include "plot/window/HelpWindow.h"

#include "platform/win/WinServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

constexpr const char* kHelpTitle = "Orbinax/2 Help";

// The help window, which Escape closes as it closes a dialog.
class HelpBrowser final : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;

  protected:
    // Escape with a modifier held goes on to the browser's own handling.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

QTextBrowser* newHelpWindow(QWidget* owner) {
    auto* window = new HelpBrowser(owner);
    // Makes it a window of its own although it has an owner, which would otherwise embed it as a
    // child.
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString::fromLatin1(kHelpTitle));
    window->setOpenExternalLinks(false);
    window->document()->setDocumentMargin(window->fontMetrics().height() / 2 + 4);
    window->resize(window->fontMetrics().averageCharWidth() * 110, window->fontMetrics().height() * 40);
    return window;
}

} // namespace

QStringList helpLibraryPlaces() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {QDir::cleanPath(programDir + QStringLiteral("/Orbinax2.hlp")),
            QDir::cleanPath(programDir + QStringLiteral("/" ORBINAX_HELP_FROM_PROGRAM "/Orbinax2.hlp"))};
}

// Tests existence only, whereas showHelpContents() tries to open each place and so passes over a
// file that exists but cannot be read.
QString helpLibraryPath() {
    const QStringList places = helpLibraryPlaces();
    for (const QString& place : places)
        if (QFile::exists(place)) return place;
    return places.front();
}

void showHelpContents(QWidget* owner) {
    // Becomes null by itself when closing deletes the window, so the next call makes a new one;
    // while it is open, a different owner has no effect.
    static QPointer<QTextBrowser> window;
    // The first place that can be read; the user is told of every place that could not.
    QByteArray contents;
    std::string failures;
    // Kept apart from the contents, because a file that opens but is empty still counts as found.
    bool found = false;
    for (const QString& place : helpLibraryPlaces()) {
        QFile library(place);
        if (library.open(QIODevice::ReadOnly)) {
            contents = library.readAll();
            found = true;
            break;
        }
        failures += "\n\"" + place.toStdString() + "\": " + library.errorString().toStdString();
    }
    if (!found) {
        WinMessageBox("Cannot open the help file. Places tried:" + failures, kHelpTitle, MB_OK);
        return;
    }
    if (!window) window = newHelpWindow(owner);
    // The contents page every time, also after links were followed.
    window->setHtml(QString::fromUtf8(contents));
    // Comes after the page is set, so that Back cannot return to pages from an earlier visit.
    window->clearHistory();
    window->verticalScrollBar()->setValue(0);
    window->show();
    window->raise();
    window->activateWindow();
}
