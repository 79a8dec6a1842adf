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
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString::fromLatin1(kHelpTitle));
    window->setOpenExternalLinks(false);
    window->document()->setDocumentMargin(window->fontMetrics().height() / 2 + 4);
    window->resize(window->fontMetrics().averageCharWidth() * 110, window->fontMetrics().height() * 40);
    return window;
}

} // namespace

QString helpLibraryPath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString beside = programDir + QStringLiteral("/Orbinax2.hlp");
    const QString installed = programDir + QStringLiteral("/" ORBINAX_HELP_FROM_PROGRAM "/Orbinax2.hlp");
    return !QFile::exists(beside) && QFile::exists(installed) ? QDir::cleanPath(installed) : beside;
}

void showHelpContents(QWidget* owner) {
    static QPointer<QTextBrowser> window;
    QFile library(helpLibraryPath());
    if (!library.open(QIODevice::ReadOnly)) {
        const std::string text = "Cannot open the help file \"" + library.fileName().toStdString() +
                                 "\": " + library.errorString().toStdString();
        WinMessageBox(text, kHelpTitle, MB_OK);
        return;
    }
    if (!window) window = newHelpWindow(owner);
    // The contents page every time, also after links were followed.
    window->setHtml(QString::fromUtf8(library.readAll()));
    window->clearHistory();
    window->verticalScrollBar()->setValue(0);
    window->show();
    window->raise();
    window->activateWindow();
}
