#include "plot/window/QPainterSurface.h"

#include "platform/qt/LayeredPlayback.h"

#include <QPainter>
#include <QThread>

namespace {
// The error a failed playback reports: severity "error" (4) in the high half, code 1 ("nothing
// could be drawn": an inactive painter or a recording without a page) in the low half.
constexpr std::uint32_t kPlaybackFailed = (4u << 16) | 1u;
} // namespace

QPainterSurface::QPainterSurface(QPainter& painter, int height, SurfaceTarget target)
    : m_painter(painter), m_height(height), m_target(target) {}

void QPainterSurface::fillWhite(const RECTL& rect) {
    m_painter.fillRect(
        QRect(rect.xLeft, m_height - rect.yTop, rect.xRight - rect.xLeft, rect.yTop - rect.yBottom),
        Qt::white);
}

long QPainterSurface::playMetaFile(const Recording& hmf, long transform_x, long transform_y,
                                   std::uint32_t& errorid) {
    const int cores = m_target == SurfaceTarget::Screen ? QThread::idealThreadCount() : 1;
    const bool played = playMetaFileInLayers(m_painter, hmf, FIXED(transform_x), FIXED(transform_y), m_height,
                                             cores) != Played::Nothing;
    errorid = played ? 0 : kPlaybackFailed;
    return played ? 1 : 0;
}
