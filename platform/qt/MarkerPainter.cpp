/*
 * Builds a marker's outline from its contours and puts it on every centre given. When images may
 * be copied, the outline is rendered once per code, colour and size into a stamp, which later
 * calls on the same object find by a linear search. Otherwise the path itself is filled at each
 * centre, which leaves the painter without a pen and with the marker's brush.
 */
#include "platform/qt/MarkerPainter.h"

#include "platform/gpi/MarkerShapes.h"

#include <QPainter>

#include <cmath>

QPainterPath markerPath(std::int32_t code, QSizeF size) {
    const double hx = size.width() / 2;
    const double hy = size.height() / 2;
    auto at = [&](const MarkerPoint& p) { return QPointF(p.x * hx, p.y * hy); };
    QPainterPath path;
    // Overlapping contours that run the same way stay solid.
    path.setFillRule(Qt::WindingFill);
    for (const MarkerContour& contour : markerShape(code)) {
        path.moveTo(at(contour.start));
        for (const MarkerCubic& piece : contour.pieces)
            path.cubicTo(at(piece.c1), at(piece.c2), at(piece.end));
        path.closeSubpath();
    }
    return path;
}

const MarkerPainter::Stamp& MarkerPainter::stamp(std::int32_t code, const QColor& color, QSizeF size) {
    // Sizes are compared with their signs, so a mirrored marker gets its own stamp.
    for (const Stamp& s : m_stamps)
        if (s.code == code && s.color == color.rgba() && s.size == size) return s;

    // Odd sides with a pixel of margin, so that the symbol's centre is the middle pixel's centre.
    const int width = 2 * static_cast<int>(std::ceil(std::abs(size.width()) / 2)) + 3;
    const int height = 2 * static_cast<int>(std::ceil(std::abs(size.height()) / 2)) + 3;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width / 2.0, height / 2.0);
    p.fillPath(markerPath(code, size), color);
    p.end();
    // Only the ink is copied onto the target: every pixel of it costs at every point.
    QRect ink;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(line[x]) != 0) ink |= QRect(x, y, 1, 1);
    }
    // A 5 x 5 marker gets a 9 x 9 image centred on 4.5; ink starting at column 2 gives an offset
    // of -2.5, so a centre at 10.5 puts the copy at column 8.
    const QPointF offset(ink.left() - width / 2.0, ink.top() - height / 2.0);
    // The returned reference holds only until the next stamp is added, as the vector may then move
    // its elements.
    m_stamps.push_back({code, color.rgba(), size, image.copy(ink), offset});
    return m_stamps.back();
}

void MarkerPainter::draw(QPainter& painter, std::span<const QPointF> centres, std::int32_t code,
                         const QColor& color, QSizeF size, bool copyImages) {
    if (size.isNull()) return;
    if (copyImages) {
        const Stamp& s = stamp(code, color, size);
        if (s.image.isNull()) return;
        for (const QPointF& c : centres)
            painter.drawImage((c + s.offset).toPoint(), s.image);
        return;
    }
    const QPainterPath path = markerPath(code, size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (const QPointF& c : centres)
        painter.drawPath(path.translated(c));
}
