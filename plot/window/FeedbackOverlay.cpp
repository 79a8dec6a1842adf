/*
 * Turns feedback figures into one region of widget pixels and inverts what is painted there: the
 * region, built by exclusive or, becomes the clip for a single fill.
 */
#include "plot/window/FeedbackOverlay.h"

#include <QPainter>

#include <algorithm>

namespace {

// Both corners belong to the figure, whatever their order.
QRect widgetRect(const FeedbackFigure& figure, int clientHeight) {
    const int left = std::min(figure.from.x, figure.to.x), right = std::max(figure.from.x, figure.to.x);
    const int bottom = std::min(figure.from.y, figure.to.y), top = std::max(figure.from.y, figure.to.y);
    // Flips y: with a client 100 high, figure rows 10 to 20 become widget rows 79 to 89.
    return QRect(QPoint(left, clientHeight - 1 - top), QPoint(right, clientHeight - 1 - bottom));
}

} // namespace

QRegion feedbackRegion(const std::vector<FeedbackFigure>& figures, int clientHeight) {
    QRegion region;
    for (const FeedbackFigure& figure : figures) {
        const QRect rect = widgetRect(figure, clientHeight);
        QRegion shape(rect);
        // Leaves a frame one pixel wide; a figure at most two pixels wide or high has no inside
        // and stays whole.
        if (figure.kind == FeedbackFigure::Kind::Outline) shape -= QRegion(rect.adjusted(1, 1, -1, -1));
        region = region.xored(shape);
    }
    return region;
}

void paintFeedback(QPainter& painter, const std::vector<FeedbackFigure>& figures, int clientHeight) {
    const QRegion region = feedbackRegion(figures, clientHeight);
    if (region.isEmpty()) return;
    painter.save();
    painter.setClipRegion(region, Qt::IntersectClip);
    // White in difference mode turns every colour into its complement, as an inverting mix does.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    // The clip limits this fill to the region itself.
    painter.fillRect(region.boundingRect(), Qt::white);
    painter.restore();
}
