/*
 * Builds a modal box without a window frame from two sunken groups and an OK button, and draws the
 * border itself. The constructor sets up the colours, the widgets and the layout; the layout then
 * fixes the window's size, and its margins leave free the strip in which paintEvent draws.
 * showEvent places the box once it is shown, and DisplayAbout holds it on the stack while its
 * event loop runs.
 */
#include "about/AboutBox.h"

#include "platform/widgets/DialogPlacement.h"
#include "platform/widgets/ProgramIcon.h"
#include "resources/ResourceIds.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <qdrawutil.h>

namespace {

const QColor kPaleGray(204, 204, 204);
const QColor kDarkGray(128, 128, 128);

QLabel* label(const QString& text, Qt::Alignment alignment, QWidget* parent) {
    auto* result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText); // keeps the title's double blanks
    result->setAlignment(alignment | Qt::AlignVCenter);
    return result;
}

// A group of controls with a sunken border, as the dialog's upper and lower groups have.
QFrame* sunkenGroup(int id, QWidget* parent) {
    auto* group = new QFrame(parent);
    group->setObjectName(QStringLiteral("group%1").arg(id));
    group->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    group->setLineWidth(1);
    return group;
}

} // namespace

AboutBox::AboutBox(QWidget* owner, const char* title) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("about%1").arg(IDD_ABOUT));
    setWindowTitle(QString::fromLatin1(title));
    // Child widgets inherit this palette. Light and Dark are also the two shades that
    // qDrawShadePanel takes for the raised border in paintEvent.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kPaleGray);
    colours.setColor(QPalette::Dark, kDarkGray);
    colours.setColor(QPalette::Light, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    QFrame* upper = sunkenGroup(IDC_ABOUT_UPPER_GROUP, this);
    auto* icon = new QLabel(upper);
    // Two text lines high, so the icon grows with the font.
    const int iconSize = fontMetrics().height() * 2;
    icon->setPixmap(programIcon().pixmap(iconSize, iconSize));
    QLabel* titleLine = label(QString::fromLatin1(title), Qt::AlignHCenter, upper);
    titleLine->setObjectName(QStringLiteral("title%1").arg(IDC_ABOUT_TITLE));
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->addWidget(icon);
    upperLayout->addWidget(titleLine, 1);
    upperLayout->addSpacing(iconSize); // keeps the title centred on the box

    QFrame* lower = sunkenGroup(IDC_ABOUT_LOWER_GROUP, this);
    auto* lowerLayout = new QGridLayout(lower);
    lowerLayout->setVerticalSpacing(2);
    lowerLayout->addWidget(label(QStringLiteral("Written by:-"), Qt::AlignLeft, lower), 0, 0);
    lowerLayout->addWidget(label(QStringLiteral("Orbinax Developers"), Qt::AlignHCenter, lower), 0, 1);
    lowerLayout->addWidget(label(QStringLiteral("Open source plotting, 2026"), Qt::AlignHCenter, lower), 1,
                           1);
    lowerLayout->addWidget(label(QStringLiteral("July 1996"), Qt::AlignLeft, lower), 2, 0);
    lowerLayout->addWidget(label(QString(28, QLatin1Char('-')), Qt::AlignHCenter, lower), 2, 1);
    lowerLayout->setColumnStretch(1, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setMinimumWidth(fontMetrics().averageCharWidth() * 10);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // Must stay wider than the two pixels of outline and raised border that paintEvent draws at
    // the edge: a font 16 pixels high gives 16 / 2 + 2 = 10.
    const int margin = fontMetrics().height() / 2 + 2;
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(upper);
    layout->addWidget(lower);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Holds the box at its size hint, so a longer title widens it and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kPaleGray);
    // A raised border, and a thin outline along the window's edge.
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom sides one pixel beyond the rectangle's size, so
    // in a box 200 wide a width of 199 puts the right side on the last column, 199.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(*this, parentWidget());
}

void DisplayAbout(QWidget* owner, const char* title) {
    AboutBox box(owner, title);
    box.exec();
}
