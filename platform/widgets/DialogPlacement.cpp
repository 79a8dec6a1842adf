/*
 * Centres a dialog in the part of a screen that panels and task bars leave free.
 */
#include "platform/widgets/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget& dialog, const QWidget* owner) {
    // Comes first, because the offsets below depend on the final size.
    dialog.adjustSize();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    dialog.move(area.x() + (area.width() - dialog.width()) / 2,
                area.y() + (area.height() - dialog.height()) / 2);
}
