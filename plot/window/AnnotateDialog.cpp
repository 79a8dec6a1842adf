#include "plot/window/AnnotateDialog.h"

#include "platform/gpi/PlotFont.h"
#include "platform/widgets/DialogPlacement.h"
#include "plot/window/WindowDialogs.h"
#include "plot/window/core/AnnotationTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

QString shownText(const char (&field)[kTextField]) {
    const std::u32string text = decodePlotText(std::string_view(field, strnlen(field, kTextField)));
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

} // namespace

std::string annotationFieldBytes(const QString& text) {
    QByteArray bytes = text.toUtf8();
    qsizetype length = std::min<qsizetype>(bytes.size(), kTextField - 1);
    // Step back over the continuation bytes of a character that does not fit whole.
    if (length < bytes.size())
        while (length > 0 && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80)
            --length;
    return bytes.left(length).toStdString();
}

AnnotateDialog::AnnotateDialog(PlotState& state, QWidget* owner) : QDialog(owner), m_state(state) {
    setWindowTitle(QStringLiteral("  ORBINAX/2 Annotation Editor"));

    // Annotations 0..4 down the left column, 5..9 down the right one.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(fontMetrics().averageCharWidth() * 4);
    const int fieldWidth = fontMetrics().averageCharWidth() * 23;
    for (int i = 0; i < kAnnotations; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("field%1").arg(101 + i));
        edit->setMaxLength(kAnnotationFieldLimit);
        edit->setMinimumWidth(fieldWidth);
        m_opened[i] = shownText(state.anno_msg[i]);
        edit->setText(m_opened[i]);
        edit->setCursorPosition(0);
        fields->addWidget(edit, i % 5, i / 5);
        m_fields[i] = edit;
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_clearAll = new QPushButton(QStringLiteral("Clear All"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &AnnotateDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &AnnotateDialog::reject);
    connect(m_clearAll, &QPushButton::clicked, this, &AnnotateDialog::clearAll);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {ok, cancel, m_clearAll})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a dialog border, not a sizing border
    layout->addLayout(fields);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addLayout(buttons);
    m_fields[0]->setFocus();
}

int AnnotateDialog::run(PlotState& state, QWidget* owner) {
    AnnotateDialog dialog(state, owner);
    centreOnScreen(dialog, owner);
    dialog.exec();
    return 1;
}

std::string AnnotateDialog::storedText(int i) const {
    // An untouched text keeps its bytes, whatever encoding the data file used.
    if (m_fields[i]->text() == m_opened[i]) return std::string(m_state.anno_msg[i]);
    return annotationFieldBytes(m_fields[i]->text());
}

void AnnotateDialog::accept() {
    std::array<std::string, kAnnotations> texts;
    for (int i = 0; i < kAnnotations; ++i)
        texts[i] = storedText(i);
    applyAnnotationTexts(m_state, texts);
    QDialog::accept();
}

void AnnotateDialog::clearAll() {
    // The fields are not read: texts typed before the button go too.
    clearAllAnnotations(m_state);
    QDialog::accept();
}

void runAnnotateDialog(PlotState& state, QWidget* owner) {
    AnnotateDialog::run(state, owner);
}
