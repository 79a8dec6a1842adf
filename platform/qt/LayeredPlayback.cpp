#include "platform/qt/LayeredPlayback.h"

#include "platform/qt/Playback.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QThreadPool>

#include <future>

namespace {

// Below this many points a second thread costs more than it saves.
constexpr size_t kLayeredPoints = 20000;
// A curve from a series source is asked for a few points per pixel column, whatever its size.
constexpr size_t kSeriesPoints = 4000;

// The work of an operation grows with its points.
size_t weight(const GpiOp& op) {
    return std::visit(
        [](const auto& o) -> size_t {
            if constexpr (requires { o.points; })
                return o.points.size() + 1;
            else if constexpr (requires { o.source; })
                return kSeriesPoints;
            else
                return 1;
        },
        op);
}

bool inverts(const GpiOp& op) {
    return std::visit([](const auto& o) { return o.attrs.mix == FM_INVERT; }, op);
}

// The operations [first, end) that the worker plays: from the middle of the work up to the next
// text, since a thread that draws text loads fonts of its own. Empty when the picture is to be
// played whole.
struct WorkerPart {
    size_t first = 0;
    size_t end = 0;
};

WorkerPart workerPart(const Recording& hmf) {
    size_t total = 0;
    for (const GpiOp& op : hmf.ops) {
        if (inverts(op)) return {};
        total += weight(op);
    }
    if (total < kLayeredPoints) return {};
    WorkerPart part;
    size_t before = 0;
    for (; part.first < hmf.ops.size() && 2 * before < total; ++part.first)
        before += weight(hmf.ops[part.first]);
    size_t share = 0;
    for (part.end = part.first;
         part.end < hmf.ops.size() && !std::holds_alternative<gpiop::CharStringAt>(hmf.ops[part.end]);
         ++part.end)
        share += weight(hmf.ops[part.end]);
    // A small share is not worth a second thread.
    if (4 * share < total) return {};
    return part;
}

// An image drawn in whole pixels, with no transform of the caller's own.
QImage* layerableTarget(QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!painter.isActive() || !engine || engine->type() != QPaintEngine::Raster) return nullptr;
    if (!painter.worldTransform().isIdentity() || painter.device()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(painter.device());
}

} // namespace

Played playMetaFileInLayers(QPainter& painter, const Recording& hmf, FIXED transform_x, FIXED transform_y,
                            int targetHeight, int cores) {
    const WorkerPart part = cores > 1 ? workerPart(hmf) : WorkerPart{};
    const QImage* target = part.end > part.first ? layerableTarget(painter) : nullptr;
    if (!target || hmf.page.cx <= 0 || hmf.page.cy <= 0)
        return GpiPlayMetaFile(painter, hmf, transform_x, transform_y, targetHeight) ? Played::OnePass
                                                                                     : Played::Nothing;

    const std::span<const GpiOp> ops(hmf.ops);
    QImage layer(target->size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(target->devicePixelRatio());
    layer.fill(Qt::transparent);
    std::promise<void> layerPlayed;
    std::future<void> played = layerPlayed.get_future();
    QThreadPool::globalInstance()->start([&] {
        QPainter layerPainter(&layer);
        playRecordedOps(layerPainter, hmf, ops.subspan(part.first, part.end - part.first), transform_x,
                        transform_y, targetHeight);
        layerPainter.end();
        layerPlayed.set_value();
    });
    playRecordedOps(painter, hmf, ops.first(part.first), transform_x, transform_y, targetHeight);
    played.wait();

    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPointF(0, 0), layer);
    painter.restore();
    return playRecordedOps(painter, hmf, ops.subspan(part.end), transform_x, transform_y, targetHeight)
               ? Played::TwoLayers
               : Played::Nothing;
}
