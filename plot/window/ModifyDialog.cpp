/*
 * Shows plot values as editable texts in a modal dialog and writes them back on OK. The run
 * function builds the dialog on the stack, places it and blocks in its event loop. The constructor
 * turns the plot state into one line edit per index of the enum below and arranges them in three
 * group boxes. On OK, accept collects the texts by the same index and hands them over together; a
 * problem keeps the dialog open, while Cancel closes it without applying anything.
 */
#include "plot/window/ModifyDialog.h"

#include "platform/widgets/DialogPlacement.h"
#include "plot/MessageSink.h"
#include "plot/window/WindowDialogs.h"
#include "plot/window/core/ModifyValues.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Field k of the table, by the control id it has on the dialog.
enum : int {
    // These values index m_fields, the texts given to applyModifyFields and the problem's field
    // number, so the order must stay in step with modifyFieldText. For example kXGrid is 7, and
    // its edit is named field108.
    kXOffset = 0, // 101
    kY1Offset,    // 102
    kXModulo,     // 103
    kY1Modulo,    // 104
    kPolarCircle, // 105
    kXMin,        // 106
    kXMax,        // 107
    kXGrid,       // 108
    kY1Min,       // 109
    kY1Max,       // 110
    kY1Grid,      // 111
    kY2Min,       // 112
    kY2Grid,      // 113
    kY2Offset,    // 114
};

// The caption under the three X fields; each field stands above its word.
const QString kXCaption = QStringLiteral("X-Min       X-Grid    X-Max");

QLabel* text(const char* words, QWidget* parent) {
    return new QLabel(QString::fromLatin1(words), parent);
}

// "Add" [field] "to all ... values", pushed to one side or centred.
QHBoxLayout* offsetRow(QWidget* parent, QLineEdit* field, const char* tail, Qt::Alignment side) {
    // The row starts without a parent; the group box's layout takes ownership when the caller adds
    // it.
    auto* row = new QHBoxLayout;
    // Left alignment gets a stretch only after the words, right alignment only before them, and
    // centring gets both, which share the spare width.
    if (side != Qt::AlignLeft) row->addStretch();
    row->addWidget(text("Add", parent));
    row->addWidget(field);
    row->addWidget(text(tail, parent));
    if (side != Qt::AlignRight) row->addStretch();
    return row;
}

} // namespace

// The constructor keeps references to the state and the message sink, so both must outlive the
// dialog.
ModifyDialog::ModifyDialog(PlotState& state, MessageSink& messages, QWidget* owner)
    : QDialog(owner), m_state(state), m_messages(messages) {
    setWindowTitle(QStringLiteral("ORBINAX/2  Modify Plot Values"));
    formatModifyFields(state);

    // Room for the longest "%g" text, or on a time axis for a date-time with milliseconds and an
    // offset; the X caption's blanks are widened so that X-Min, X-Grid and X-Max stand under their
    // fields at any font size.
    const QFontMetrics metrics = fontMetrics();
    // One average character serves as the unit for margins, column gaps and field padding, so the
    // layout scales with the font.
    const int spacing = metrics.averageCharWidth();
    const QString widest =
        state.isTimeAxis() ? QStringLiteral("2026-12-16 20:41:05.125+05:30") : QStringLiteral("-1.23457e-38");
    const int fieldWidth = metrics.horizontalAdvance(widest) + 2 * spacing;
    // The two word positions, 12 and 22 in the caption, mark where the second and third X columns
    // must begin.
    const qsizetype gridWord = kXCaption.indexOf(QLatin1String("X-Grid"));
    const qsizetype maxWord = kXCaption.indexOf(QLatin1String("X-Max"));
    QFont captionFont = font();
    // This is how far X-Grid must move right to clear the first field and one gap. With a field of
    // 90, a gap of 6 and 60 pixels of text before the word, 36 are missing. Zero or less means the
    // caption is already wide enough, and the fields widen to match it instead.
    const int missing = fieldWidth + spacing - metrics.horizontalAdvance(kXCaption.left(gridWord));
    if (missing > 0) captionFont.setWordSpacing(missing); // widens each run of blanks
    const QFontMetricsF captionMetrics(captionFont);
    // The caption is measured again because the wider blanks move X-Max as well as X-Grid.
    const qreal gridStart = captionMetrics.horizontalAdvance(kXCaption.left(gridWord));
    const qreal maxStart = captionMetrics.horizontalAdvance(kXCaption.left(maxWord));
    // Each width leaves out the gap that the grid puts between columns. If X-Grid starts at 96 and
    // X-Max at 170, with a gap of 6, the first field is 90 wide and the X-Grid field 68, so the
    // third column starts at 96 + 68 + 6 = 170.
    const int firstWidth = qRound(gridStart) - spacing;
    const int gridFieldWidth = qRound(maxStart) - qRound(gridStart) - spacing;

    // Created in the order of their ids, which is also the tab order.
    for (int k = 0; k < kModifyFields; ++k) {
        auto* edit = new QLineEdit(QString::fromStdString(modifyFieldText(state, k)), this);
        edit->setObjectName(QStringLiteral("field%1").arg(101 + k));
        // Setting the limit also cuts text already in the edit, so a longer initial text would
        // lose its end here. Date-time fields are exempt.
        if (!isDateTimeField(state, k)) edit->setMaxLength(kModifyField - 1);
        if (isCalendarStepField(state, k)) {
            // Read-only rather than disabled, so the text can still be selected and copied; accept
            // still passes it on with the others.
            edit->setReadOnly(true);
            edit->setToolTip(QStringLiteral("The time axis steps by the calendar for the range shown: "
                                            "change X-Min or X-Max to change it"));
        }
        edit->setFixedWidth(k == kXGrid ? gridFieldWidth : firstWidth);
        // A text wider than its field then shows its beginning rather than its end.
        edit->setCursorPosition(0);
        m_fields[k] = edit;
    }

    auto* heading = text("Plot Scaling Parameters", this);
    heading->setFrameShape(QFrame::Box);
    heading->setContentsMargins(spacing, spacing / 2, spacing, spacing / 2);

    auto* offsets = new QGroupBox(this);
    auto* offsetRows = new QVBoxLayout(offsets);
    offsetRows->addLayout(offsetRow(offsets, m_fields[kY1Offset], "to all Y1 values", Qt::AlignLeft));
    offsetRows->addLayout(offsetRow(offsets, m_fields[kY2Offset], "to all Y2 values", Qt::AlignRight));
    offsetRows->addLayout(offsetRow(offsets, m_fields[kXOffset], "to all X values", Qt::AlignHCenter));

    auto* moduli = new QGroupBox(this);
    auto* moduliGrid = new QGridLayout(moduli);
    moduliGrid->addWidget(text("Plot X modulo", moduli), 0, 0);
    moduliGrid->addWidget(m_fields[kXModulo], 0, 1);
    moduliGrid->addWidget(text("Plot Y1 modulo", moduli), 0, 2, Qt::AlignRight);
    moduliGrid->addWidget(m_fields[kY1Modulo], 0, 3);
    auto* polarRow = new QHBoxLayout;
    polarRow->addStretch();
    polarRow->addWidget(text("Polar Plot Circle=", moduli));
    polarRow->addWidget(m_fields[kPolarCircle]);
    polarRow->addWidget(text("X Units", moduli));
    polarRow->addStretch();
    moduliGrid->addLayout(polarRow, 1, 0, 1, 4);

    // Columns: Y1 labels, the X-Min column (Y1 fields), X-Grid, the X-Max column (Y2 fields), Y2 labels.
    auto* limits = new QGroupBox(this);
    auto* limitsGrid = new QGridLayout(limits);
    // This must equal the spacing subtracted from the field widths above, or the caption words
    // drift away from their columns.
    limitsGrid->setHorizontalSpacing(spacing);
    limitsGrid->addWidget(text("Y1 Max", limits), 0, 0);
    limitsGrid->addWidget(m_fields[kY1Max], 0, 1);
    limitsGrid->addWidget(text("Autoscale Override", limits), 0, 2, 1, 3, Qt::AlignCenter);
    limitsGrid->addWidget(text("Y1 Grid", limits), 1, 0);
    limitsGrid->addWidget(m_fields[kY1Grid], 1, 1);
    // The Y2 fields start in the second row: there is no Y2 maximum field, and the group's title
    // takes up the rest of the first row.
    limitsGrid->addWidget(m_fields[kY2Grid], 1, 3);
    limitsGrid->addWidget(text("Y2 Grid", limits), 1, 4);
    limitsGrid->addWidget(text("Y1 Min", limits), 2, 0);
    limitsGrid->addWidget(m_fields[kY1Min], 2, 1);
    limitsGrid->addWidget(m_fields[kY2Min], 2, 3);
    limitsGrid->addWidget(text("Y2 Min", limits), 2, 4);
    limitsGrid->addWidget(m_fields[kXMin], 3, 1);
    limitsGrid->addWidget(m_fields[kXGrid], 3, 2);
    limitsGrid->addWidget(m_fields[kXMax], 3, 3);
    auto* caption = new QLabel(kXCaption, limits);
    caption->setFont(captionFont);
    // Starting in column 1 and aligned left, the caption shares its origin with the X-Min field,
    // which the measured widths rely on.
    limitsGrid->addWidget(caption, 4, 1, 1, 3, Qt::AlignLeft);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Pressing Enter in a field therefore acts as OK.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &ModifyDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &ModifyDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a dialog border, not a sizing border
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addWidget(offsets);
    layout->addWidget(moduli);
    layout->addWidget(limits, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);
    m_fields[kXOffset]->setFocus();
}

int ModifyDialog::run(PlotState& state, MessageSink& messages, QWidget* owner) {
    ModifyDialog dialog(state, messages, owner);
    centreOnScreen(dialog, owner);
    dialog.exec();
    return 1;
}

void ModifyDialog::accept() {
    std::array<std::string, kModifyFields> texts;
    for (int k = 0; k < kModifyFields; ++k)
        texts[k] = m_fields[k]->text().toStdString();
    // Returning before QDialog::accept is what keeps the dialog open after a problem, with the
    // other fields' typed texts intact. The problem's field number must be a valid index into
    // m_fields.
    if (const auto problem = applyModifyFields(m_state, texts)) {
        m_messages.message("ORBINAX/2", problem->message, 0);
        m_fields[problem->field]->setFocus();
        m_fields[problem->field]->selectAll();
        return;
    }
    QDialog::accept();
}

void runModifyDialog(PlotState& state, MessageSink& messages, QWidget* owner) {
    ModifyDialog::run(state, messages, owner);
}
