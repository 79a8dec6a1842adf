/*
 * Edits the plot's annotation texts in line edits and writes them to the plot state only on
 * closing with OK or Clear All. Each field has two records: the text as opened, which tells at OK
 * whether the stored bytes can stay, and the current UTF-8 text, against which the next edit is
 * fitted. Typing passes through fitEdit(), which trims the field and then refreshes the room line;
 * gaining focus refreshes that line too.
 */
#include "plot/window/AnnotateDialog.h"

#include "platform/gpi/PlotFont.h"
#include "platform/widgets/DialogPlacement.h"
#include "plot/window/WindowDialogs.h"
#include "plot/window/core/AnnotationTexts.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace {

QString shownText(const char (&field)[kTextField]) {
    // strnlen stops at the field's end, so a text that fills the array without a terminator is
    // still read within bounds.
    const std::u32string text = decodePlotText(std::string_view(field, strnlen(field, kTextField)));
    return QString::fromUcs4(text.data(), qsizetype(text.size()));
}

} // namespace

std::string annotationFieldBytes(const QString& text) {
    QByteArray bytes = text.toUtf8();
    // One byte stays free for the terminator. With 148 ASCII letters and then a two-byte letter,
    // length starts at 149, in the middle of that letter, and steps back to 148, so the letter is
    // dropped whole.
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
        edit->setMinimumWidth(fieldWidth);
        m_opened[i] = shownText(state.anno_msg[i]);
        m_shown[i] = m_opened[i].toUtf8().toStdString();
        edit->setText(m_opened[i]);
        edit->setCursorPosition(0);
        edit->installEventFilter(this);
        // textEdited fires for the user's edits but not for setText(), so the correction made in
        // fitEdit() does not call it again.
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) { fitEdit(i, text); });
        // Annotation 7 lands in row 2, column 1.
        fields->addWidget(edit, i % 5, i / 5);
        m_fields[i] = edit;
    }
    m_room = new QLabel(this);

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
    layout->addWidget(m_room);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addLayout(buttons);
    m_fields[0]->setFocus();
    // The focus event comes only once the window is active, so the line gets its first text here.
    showRoom(0);
}

bool AnnotateDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < kAnnotations; ++i)
            if (watched == m_fields[i]) showRoom(i);
    return QDialog::eventFilter(watched, event);
}

void AnnotateDialog::fitEdit(int i, const QString& text) {
    const std::string edited = text.toUtf8().toStdString();
    // Until this assignment m_shown[i] holds the text before the edit, which fittedEdit() needs
    // beside the new one.
    m_shown[i] = fittedEdit(m_shown[i], edited, kAnnotationFieldLimit);
    if (m_shown[i] != edited) {
        // The characters left out were the last ones inserted, just before the cursor.
        QLineEdit* field = m_fields[i];
        const QString kept = QString::fromStdString(m_shown[i]);
        // Read before setText(), which moves the cursor to the end. Both sizes count UTF-16 units,
        // as the cursor does: if 5 pasted letters lose 2, it goes back by 2.
        const int cursor = field->cursorPosition() - int(text.size() - kept.size());
        field->setText(kept);
        field->setCursorPosition(cursor);
    }
    showRoom(i);
}

void AnnotateDialog::showRoom(int i) {
    const int used = int(m_shown[i].size());
    // Possible for a text not edited yet, since the constructor fills m_shown without fitting it.
    if (used > kAnnotationFieldLimit) {
        m_room->setText(QStringLiteral("Annotation %1: %2 bytes too long; OK keeps the first %3")
                            .arg(i + 1)
                            .arg(used - kAnnotationFieldLimit)
                            .arg(kAnnotationFieldLimit));
        return;
    }
    m_room->setText(QStringLiteral("Annotation %1: room for %2 more of %3 bytes")
                        .arg(i + 1)
                        .arg(kAnnotationFieldLimit - used)
                        .arg(kAnnotationFieldLimit));
}

int AnnotateDialog::run(PlotState& state, QWidget* owner) {
    AnnotateDialog dialog(state, owner);
    centreOnScreen(dialog, owner);
    dialog.exec();
    return 1;
}

// The test compares contents, so a text changed and then typed back to what it was also keeps its
// stored bytes.
std::string AnnotateDialog::storedText(int i) const {
    // An untouched text keeps its bytes, whatever encoding the data file used.
    if (m_fields[i]->text() == m_opened[i]) return std::string(m_state.anno_msg[i]);
    return annotationFieldBytes(m_fields[i]->text());
}

void AnnotateDialog::accept() {
    // All texts are collected before the state is written, because storedText() may read from that
    // same state.
    std::array<std::string, kAnnotations> texts;
    for (int i = 0; i < kAnnotations; ++i)
        texts[i] = storedText(i);
    applyAnnotationTexts(m_state, texts);
    QDialog::accept();
}

void AnnotateDialog::clearAll() {
    // The fields are not read: texts typed before the button go too.
    clearAllAnnotations(m_state);
    // The base class version is called on purpose: this class's accept() would write the field
    // texts back over the cleared annotations.
    QDialog::accept();
}

void runAnnotateDialog(PlotState& state, QWidget* owner) {
    AnnotateDialog::run(state, owner);
}
