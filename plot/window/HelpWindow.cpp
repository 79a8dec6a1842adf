#include "plot/window/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>

QString helpLibraryPath() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString beside = programDir + QStringLiteral("/Orbinax2.hlp");
    const QString installed = programDir + QStringLiteral("/" ORBINAX_HELP_FROM_BIN "/Orbinax2.hlp");
    return !QFile::exists(beside) && QFile::exists(installed) ? QDir::cleanPath(installed) : beside;
}

void showHelpContents(QWidget* owner) {
    static QPointer<QTextBrowser> window;
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
        return;
    }
    QFile library(helpLibraryPath());
    if (!library.open(QIODevice::ReadOnly)) return;

    window = new QTextBrowser(owner);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Orbinax/2 Help"));
    window->setOpenExternalLinks(false);
    window->document()->setDocumentMargin(window->fontMetrics().height() / 2 + 4);
    window->setHtml(QString::fromUtf8(library.readAll()));
    window->resize(window->fontMetrics().averageCharWidth() * 110, window->fontMetrics().height() * 40);
    window->show();
}
