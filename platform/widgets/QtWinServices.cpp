#include "platform/widgets/QtWinServices.h"

#include "platform/widgets/DialogPlacement.h"
#include "platform/win/FileNames.h"
#include "platform/win/WinServices.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>

#include <algorithm>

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

// Icons and type names from the name alone. The standard provider reads the first bytes of a file
// whose name says nothing, and a kernel or device file (/proc/kmsg) never answers: the dialog's
// file list stopped, and closing the dialog waited for it for ever.
class NameOnlyIconProvider final : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? QAbstractFileIconProvider::Folder
                                                    : QAbstractFileIconProvider::File);
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::type(info); // folders, drives: no file is read
        const QMimeType mime = m_mimeTypes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

  private:
    QMimeDatabase m_mimeTypes;
};

// The record's own filters, or one for its pattern ("*.dat") or its name's extension, then "*".
QStringList nameFilters(const FILEDLG& record, const QFileInfo& info, bool pattern) {
    QStringList filters;
    for (const std::string& filter : record.filters)
        filters << QString::fromStdString(filter);
    if (!filters.isEmpty()) return filters;
    if (pattern)
        filters << info.fileName();
    else if (!info.suffix().isEmpty())
        filters << QStringLiteral("*.") + info.suffix();
    filters << QStringLiteral("*");
    return filters;
}

// The first filter that takes the proposed pattern or the proposed name's extension.
QString filterFor(const QStringList& filters, const QFileInfo& info, bool pattern) {
    const QString wanted = pattern ? info.fileName() : QStringLiteral("*.") + info.suffix();
    for (const QString& filter : filters)
        if (filter == wanted || filter.contains(QLatin1Char('(') + wanted + QLatin1Char(')'))) return filter;
    return filters.constFirst();
}

// A name typed without extension gets the one of the filter in use, or of the first filter, so
// that the dialog's question about replacing a file names the file that would be written.
QString defaultSuffix(const FILEDLG& record, const QString& filter) {
    return QString::fromStdString(extensionForFilter(record, filter.toStdString())).mid(1);
}

// The record's name is either a pattern ("*.dat") or the file chosen last, whose folder and name
// the dialog opens with.
void showFileDialog(FILEDLG& record) {
    NameOnlyIconProvider icons; // outlives the dialog, which does not own it
    QWidget* owner = QApplication::activeWindow();
    QFileDialog dialog(owner, QString::fromStdString(record.pszTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    const bool save = record.fl & FDS_SAVEAS_DIALOG;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

    const QString name = QString::fromLocal8Bit(record.szFullFile.c_str());
    const QFileInfo info(name);
    const bool pattern =
        info.fileName().contains(QLatin1Char('*')) || info.fileName().contains(QLatin1Char('?'));
    const QStringList filters = nameFilters(record, info, pattern);
    dialog.setNameFilters(filters);
    if (!record.filters.empty()) {
        const auto useFilter = [&](const QString& filter) {
            dialog.setDefaultSuffix(defaultSuffix(record, filter));
        };
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useFilter);
        dialog.selectNameFilter(filterFor(filters, info, pattern));
        useFilter(dialog.selectedNameFilter());
    }
    if (info.path() != QLatin1String(".") || name.startsWith(QLatin1String("./")))
        dialog.setDirectory(info.absolutePath());
    if (!pattern && !info.fileName().isEmpty()) dialog.selectFile(info.fileName());
    if (record.fl & FDS_CENTER) centreOnScreen(dialog, owner);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        record.lReturn = DID_CANCEL;
        return;
    }
    record.lReturn = DID_OK;
    record.szFullFile = dialog.selectedFiles().constFirst().toLocal8Bit().toStdString();
    record.filterChosen =
        static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
}

} // namespace

void installQtWinServices() {
    setMessageBoxHandler(showMessageBox);
    setFileDialogHandler(showFileDialog);
}
