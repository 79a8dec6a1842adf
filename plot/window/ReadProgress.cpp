/*
 * Puts a framed label and busy bar beside the covered widget, as a child of the same parent, and
 * keeps it along that widget's lower edge whenever the widget moves or changes size.
 */
#include "plot/window/ReadProgress.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace {
constexpr int kMargin = 8; // between the bar's frame and the edges of the plot
} // namespace

ReadProgress::ReadProgress(QWidget& over, const QString& name)
    : QFrame(over.parentWidget()), m_over(over),
      m_label(new QLabel(QStringLiteral("Reading %1 (Esc cancels)").arg(QFileInfo(name).fileName()), this)) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0); // busy: no fraction is known
    bar->setTextVisible(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(bar, 1);
    over.installEventFilter(this);
    place();
    show();
    raise();
}

QString ReadProgress::text() const {
    return m_label->text();
}

bool ReadProgress::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_over && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) place();
    // False lets the watched widget still handle its own event.
    return false;
}

void ReadProgress::place() {
    const QRect over = m_over.geometry();
    const int height = sizeHint().height();
    // Both rectangles are in the parent's coordinates. Over a 600 by 400 widget at 0,0 a hint 40
    // high gives x 8, y 352, width 584.
    setGeometry(over.left() + kMargin, over.top() + std::max(0, over.height() - height - kMargin),
                std::max(0, over.width() - 2 * kMargin), height);
}
