#include "platform/qt/StripStroke.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStripWidth = 16;           // device pixels
constexpr std::size_t kLeastPoints = 256; // below this one stroke is as fast
constexpr double kLeastPerColumn = 2;     // and where points are sparser, as in a deep zoom

// The image the painter draws into, in device pixels, when the strips may write into it.
QImage* stripTarget(QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !painter.deviceTransform().isIdentity() ||
        painter.device()->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(painter.device());
    // The strips write into the image's own pixels, which must be the painter's alone.
    if (!image->isDetached() || image->depth() != 32) return nullptr;
    return image;
}

} // namespace

bool strokeInStrips(QPainter& painter, std::span<const QPointF> run, const QRect& clip) {
    if (run.size() < kLeastPoints || !painter.testRenderHint(QPainter::Antialiasing)) return false;
    QImage* target = stripTarget(painter);
    const auto byX = [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); };
    if (!target || !std::is_sorted(run.begin(), run.end(), byX)) return false;
    if (static_cast<double>(run.size()) < kLeastPerColumn * (run.back().x() - run.front().x())) return false;

    const QPen pen = painter.pen();
    // A dash pattern runs on from the start of the line, which a strip's part of it does not know.
    if (pen.style() != Qt::SolidLine) return false;
    // How far a stroke reaches beside its points, its square caps' corners included, and more.
    const double reach = pen.widthF() + 2;
    const QRect reached(QPoint(static_cast<int>(std::floor(run.front().x() - reach)), clip.top()),
                        QPoint(static_cast<int>(std::ceil(run.back().x() + reach)), clip.bottom()));
    const QRect area = clip.intersected(target->rect()).intersected(reached);
    const auto atX = [](const QPointF& p, double x) { return p.x() < x; };
    uchar* const pixels = target->bits();
    for (int left = area.left(); left <= area.right(); left += kStripWidth) {
        const int end = std::min(left + kStripWidth, area.right() + 1);
        // The run from the last point short of the strip's reach to the first beyond it: every
        // piece of the stroke that reaches the strip, and the ends of the part cut out lie
        // outside it.
        auto first = std::lower_bound(run.begin(), run.end(), left - reach, atX);
        if (first != run.begin()) --first;
        auto last = std::lower_bound(first, run.end(), end + reach, atX);
        if (last != run.end()) ++last;
        if (last - first < 2) continue;
        // The strip's image starts left of everything it strokes: coordinates that stay positive
        // round onto Qt's fixed-point grid as they do on the whole image.
        const int origin = std::clamp(static_cast<int>(std::floor(first->x() - reach)), 0, left);
        QImage strip(pixels + static_cast<qsizetype>(origin) * 4, end - origin, target->height(),
                     target->bytesPerLine(), target->format());
        QPainter p(&strip);
        p.setRenderHints(painter.renderHints());
        p.setCompositionMode(painter.compositionMode());
        p.setOpacity(painter.opacity());
        p.setClipRect(QRect(left - origin, area.top(), end - left, area.height()));
        p.translate(-origin, 0);
        p.setPen(pen);
        p.drawPolyline(&*first, static_cast<int>(last - first));
    }
    return true;
}
