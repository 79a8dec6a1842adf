#include "platform/widgets/QtWinServices.h"

#include "platform/win/WinServices.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QString fromStd(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), qsizetype(text.size()));
}

void showMessageBox(std::string_view text, std::string_view title, unsigned long style) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon((style & MB_ICONEXCLAMATION) ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setWindowTitle(fromStd(title));
    box.setText(fromStd(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

// The record's name is either a pattern ("*.dat") or the file chosen last, whose folder and name
// the dialog opens with.
void showFileDialog(FILEDLG& record) {
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(record.pszTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = record.fl & FDS_SAVEAS_DIALOG;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

    const QString name = QString::fromLocal8Bit(record.szFullFile.c_str());
    const QFileInfo info(name);
    const bool pattern =
        info.fileName().contains(QLatin1Char('*')) || info.fileName().contains(QLatin1Char('?'));
    const QString suffix = info.suffix();
    QStringList filters;
    if (pattern)
        filters << info.fileName();
    else if (!suffix.isEmpty())
        filters << QStringLiteral("*.") + suffix;
    filters << QStringLiteral("*");
    dialog.setNameFilters(filters);
    if (info.path() != QLatin1String(".") || name.startsWith(QLatin1String("./")))
        dialog.setDirectory(info.absolutePath());
    if (!pattern && !info.fileName().isEmpty()) dialog.selectFile(info.fileName());

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        record.lReturn = DID_CANCEL;
        return;
    }
    record.lReturn = DID_OK;
    record.szFullFile = dialog.selectedFiles().constFirst().toLocal8Bit().toStdString();
}

} // namespace

void installQtWinServices() {
    setMessageBoxHandler(showMessageBox);
    setFileDialogHandler(showFileDialog);
}
