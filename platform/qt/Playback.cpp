#include "platform/qt/Playback.h"

#include "platform/gpi/Appearance.h"
#include "platform/gpi/Fillet.h"
#include "platform/qt/MarkerPainter.h"
#include "platform/qt/PlotFace.h"
#include "platform/qt/StripStroke.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace {

constexpr double kFixedOne = 65536.0;

// Where page points land on the target. The transform's factors and the target's height are in
// logical pixels; the map draws in device pixels, `ratio` of them to a logical pixel (a hi-DPI
// window), so that line widths and dashes keep their logical size on whole device pixels.
class PageMap {
  public:
    PageMap(FIXED transform_x, FIXED transform_y, int targetHeight, bool pixelGrid, double ratio)
        : sx(transform_x / kFixedOne * ratio), sy(transform_y / kFixedOne * ratio),
          m_logicalX(transform_x / kFixedOne), m_logicalY(transform_y / kFixedOne), m_height(targetHeight),
          m_ratio(ratio), m_pixelGrid(pixelGrid) {}

    // Device width of a line `width` logical pixels wide: whole device pixels on a raster target,
    // unless the width is no whole number of pixels (a smoothed curve of 1.5).
    double lineWidth(double width) const {
        const bool whole = width == std::round(width);
        return m_pixelGrid && whole ? std::max(1.0, std::round(width * m_ratio)) : width * m_ratio;
    }

    // Where the vertices of a line `width` logical pixels wide go, worked out once for the line.
    struct LinePlacement {
        double pixelCentre;     // 0.5 for odd widths, which centre on a pixel; 0 for even ones
        double halfWidth;       // logical pixels
        double halfDeviceWidth; // device pixels
    };
    LinePlacement placement(double width) const {
        return {std::fmod(std::round(width), 2.0) == 0 ? 0 : 0.5, width / 2, lineWidth(width) / 2};
    }

    // A vertex of a figure: on a raster target the line covers the logical pixels around the
    // vertex's pixel (its centre for odd widths, its lower left corner for even ones), as whole
    // device pixels.
    QPointF vertex(double x, double y, const LinePlacement& line) const {
        if (!m_pixelGrid) return {x * sx, m_height * m_ratio - y * sy};
        return {onDevice(std::floor(x * m_logicalX + 0.5) + line.pixelCentre, line),
                onDevice(m_height - std::floor(y * m_logicalY + 0.5) - line.pixelCentre, line)};
    }
    QPointF vertex(double x, double y) const { return vertex(x, y, m_thinLine); }

    // A text's start, unrounded: on a raster target the lower left corner of the point's pixel,
    // so that the baseline runs along pixel edges.
    QPointF exact(const POINTL& p) const { return exact(p.x, p.y); }
    QPointF exact(double x, double y) const { return {x * sx, m_height * m_ratio - y * sy}; }

    // A point of a curve from a series source: on a raster target on the device pixel it falls in,
    // at the pixel's centre for a line of an odd width in device pixels and at its corner for an
    // even one, so that every point of a column lands on one vertical line there and the column's
    // first, lowest, highest and last point cover the pixels all its points cover; elsewhere exact.
    QPointF seriesPoint(double x, double y, double logicalWidth) const {
        const QPointF p = exact(x, y);
        if (!m_pixelGrid) return p;
        const double centre = std::fmod(lineWidth(logicalWidth), 2.0) == 0 ? 0 : 0.5;
        return {std::floor(p.x()) + centre, std::floor(p.y()) + centre};
    }

    // Where a curve from a series source is drawn and how finely it is asked for: on pixels the
    // whole device pixels from the one of the frame's lower left corner to the one of its upper
    // right corner, one column per device pixel column, so that a column's first, lowest, highest
    // and last point cover what all its points would; elsewhere the frame itself, in columns of
    // a sixteenth of a page unit.
    struct SeriesArea {
        QRectF clip;  // device pixels
        double left;  // page x of the first column's left edge
        double right; // page x of the last column's right edge
        int columns;
    };
    SeriesArea seriesArea(const RECTL& frame) const {
        const auto [xLow, xHigh] = std::minmax(frame.xLeft, frame.xRight);
        const auto [yLow, yHigh] = std::minmax(frame.yBottom, frame.yTop);
        if (!m_pixelGrid) {
            constexpr double kColumnsPerUnit = 16;
            // The frame takes in the half unit of its own line around it, as on pixels.
            const QRectF clip(exact(xLow - 0.5, yHigh + 0.5), exact(xHigh + 0.5, yLow - 0.5));
            const double columns = std::ceil((double(xHigh) - xLow) * kColumnsPerUnit);
            return {clip, double(xLow), double(xHigh), static_cast<int>(std::min(columns, 1e6))};
        }
        const auto edge = [this](double logical) { return std::round(logical * m_ratio); };
        const double left = edge(std::floor(xLow * m_logicalX + 0.5));
        const double right = edge(std::floor(xHigh * m_logicalX + 0.5) + 1);
        const double top = edge(m_height - std::floor(yHigh * m_logicalY + 0.5) - 1);
        const double bottom = edge(m_height - std::floor(yLow * m_logicalY + 0.5));
        return {QRectF(QPointF(left, top), QPointF(right, bottom)), left / sx, right / sx,
                static_cast<int>(right - left)};
    }

    bool pixelGrid() const { return m_pixelGrid; }

    const double sx; // device pixels per page unit
    const double sy;

  private:
    // The centre of the device pixels a line covers whose logical centre is at `centre`.
    double onDevice(double centre, const LinePlacement& line) const {
        return std::round((centre - line.halfWidth) * m_ratio) + line.halfDeviceWidth;
    }

    double m_logicalX; // logical pixels per page unit
    double m_logicalY;
    int m_height; // logical pixels
    double m_ratio;
    bool m_pixelGrid;
    LinePlacement m_thinLine = placement(1); // after the members it is worked out from
};

QColor qColor(std::int32_t index) {
    const Rgb c = colorRgb(index);
    return QColor(c.r, c.g, c.b);
}

// A curve as the target wants it: true curve pieces on a vector target; on pixels short straight
// pieces, at most a quarter of a pixel off the curve, which stroke several times faster.
class Curve {
  public:
    Curve(QPointF start, bool flatten, std::vector<QPointF>& buffer)
        : m_flatten(flatten), m_path(start), m_points(buffer) {
        m_points.assign(1, start);
    }

    void quadTo(QPointF c, QPointF e) {
        if (!m_flatten) return m_path.quadTo(c, e);
        const QPointF s = m_points.back();
        const int n = pieces(length(s - 2 * c + e) / 4);
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, u = 1 - t;
            add(u * u * s + 2 * u * t * c + t * t * e);
        }
    }

    void cubicTo(QPointF c1, QPointF c2, QPointF e) {
        if (!m_flatten) return m_path.cubicTo(c1, c2, e);
        const QPointF s = m_points.back();
        const int n = pieces(std::max(length(s - 2 * c1 + c2), length(c1 - 2 * c2 + e)) * 3 / 4);
        for (int i = 1; i <= n; ++i) {
            const double t = double(i) / n, u = 1 - t;
            add(u * u * u * s + 3 * u * u * t * c1 + 3 * u * t * t * c2 + t * t * t * e);
        }
    }

    void draw(QPainter& p) const {
        if (m_flatten)
            p.drawPolyline(m_points.data(), static_cast<int>(m_points.size()));
        else
            p.drawPath(m_path);
    }

  private:
    static double length(QPointF v) { return std::hypot(v.x(), v.y()); }

    // Pieces of equal parameter steps that keep the curve within the tolerance, given its bend
    // (the bound that the curvature puts on the distance between curve and chord at one piece).
    static int pieces(double bend) {
        constexpr double kTolerance = 0.25; // pixels
        constexpr int kMostPieces = 256;
        const double n = std::ceil(std::sqrt(bend / kTolerance));
        return n < 1 || !std::isfinite(n) ? 1 : static_cast<int>(std::min<double>(n, kMostPieces));
    }

    void add(QPointF p) {
        if (m_points.back() != p) m_points.push_back(p);
    }

    bool m_flatten;
    QPainterPath m_path;
    std::vector<QPointF>& m_points;
};

class Player {
  public:
    Player(QPainter& painter, const PageMap& map, Edges edges)
        : m_p(painter), m_map(map), m_base(painter.transform()), m_smooth(edges == Edges::Smooth) {
        const QPaintEngine* engine = painter.paintEngine();
        m_canXor = engine && engine->hasFeature(QPaintEngine::RasterOpModes);
        m_canDifference = engine && engine->hasFeature(QPaintEngine::BlendModes);
        m_p.setRenderHint(QPainter::Antialiasing, m_smooth);
        m_p.setFont(plotFace());
    }

    void draw(const gpiop::PolyLine& op) {
        if (!beginLine(op.attrs)) return;
        m_points.clear();
        m_points.push_back(lineVertex(op.from));
        for (const POINTL& p : op.points)
            addPoint(lineVertex(p));
        m_p.drawPolyline(m_points.data(), static_cast<int>(m_points.size()));
    }

    void draw(const gpiop::PolyLineDisjoint& op) {
        if (!beginLine(op.attrs)) return;
        std::vector<QLineF> lines;
        lines.reserve(op.points.size() / 2);
        for (size_t i = 0; i + 1 < op.points.size(); i += 2)
            lines.emplace_back(lineVertex(op.points[i]), lineVertex(op.points[i + 1]));
        m_p.drawLines(lines.data(), static_cast<int>(lines.size()));
    }

    void draw(const gpiop::PolyFillet& op) {
        if (!beginLine(op.attrs)) return;
        const Fillet fillet = filletFrom(op.from, op.points);
        if (fillet.pieces.empty()) return;
        Curve curve(lineVertex(fillet.start), m_map.pixelGrid(), m_points);
        for (const FilletPiece& piece : fillet.pieces)
            curve.quadTo(lineVertex(piece.controlX, piece.controlY), lineVertex(piece.endX, piece.endY));
        curve.draw(m_p);
    }

    void draw(const gpiop::PolySpline& op) {
        if (!beginLine(op.attrs)) return;
        if (op.points.size() < 3) return;
        Curve curve(lineVertex(op.from), m_map.pixelGrid(), m_points);
        for (size_t i = 0; i + 2 < op.points.size(); i += 3)
            curve.cubicTo(lineVertex(op.points[i]), lineVertex(op.points[i + 1]),
                          lineVertex(op.points[i + 2]));
        curve.draw(m_p);
    }

    void draw(const gpiop::Box& op) {
        const QPointF a = m_map.vertex(op.from.x, op.from.y);
        const QPointF b = m_map.vertex(op.corner.x, op.corner.y);
        const QRectF area = QRectF(a, b).normalized();
        const double rx = std::max(0, op.hRound) / 2.0 * m_map.sx;
        const double ry = std::max(0, op.vRound) / 2.0 * m_map.sy;
        if (op.control == DRO_FILL || op.control == DRO_OUTLINEFILL) {
            beginFigure(op.attrs);
            // The filled area takes in the pixels of its edges.
            const double grow = m_map.pixelGrid() ? m_map.lineWidth(1) / 2 : 0;
            m_p.setPen(Qt::NoPen);
            m_p.setBrush(color(op.attrs));
            m_p.drawRoundedRect(area.adjusted(-grow, -grow, grow, grow), rx, ry);
        }
        if (op.control != DRO_FILL && beginLine(op.attrs))
            m_p.drawRoundedRect(QRectF(lineVertex(op.from), lineVertex(op.corner)).normalized(), rx, ry);
    }

    void draw(const gpiop::PolyMarker& op) {
        beginFigure(op.attrs);
        const SIZEF box = op.attrs.markerBox;
        const QSizeF size(box.cx / kFixedOne * m_map.sx, box.cy / kFixedOne * m_map.sy);
        m_points.clear();
        for (const POINTL& p : op.points)
            addPoint(m_map.vertex(p.x, p.y));
        const bool copyImages = m_map.pixelGrid() && !m_inverting;
        m_markers.draw(m_p, m_points, op.attrs.marker, color(op.attrs), size, copyImages);
    }

    // A curve from a series source, clipped to its frame: its points land on the device pixels
    // they fall in, not on whole page units, and a missing point breaks the line.
    void draw(const gpiop::Series& op) {
        if (!op.source) return;
        const PageMap::SeriesArea area = m_map.seriesArea(op.clip);
        if (area.columns <= 0) return;
        beginFigure(op.attrs);
        m_p.save();
        m_p.setClipRect(area.clip, Qt::IntersectClip);
        if (op.line && beginLine(op.attrs)) {
            strokeAsOutline();
            seriesLine(op.source->line(area.left, area.right, area.columns),
                       lineWidthPixels(op.attrs.lineWidth), area.clip.toAlignedRect());
        }
        if (op.markers) {
            const auto [left, right] = std::minmax(op.clip.xLeft, op.clip.xRight);
            seriesMarkers(op.attrs, op.source->markers(left, right, gpiop::Series::kMarkerLimit));
        }
        m_p.restore();
    }

    void draw(const gpiop::CharStringAt& op) {
        const QString text = plotTextString(op.text);
        const GpiAttrs& a = op.attrs;
        if (text.isEmpty() || a.charBox.cx == 0 || a.charBox.cy == 0) return;
        beginFigure(a);

        // The baseline runs along the character angle, the glyphs' up across it; the box's width
        // goes along the baseline and its height across, each in page units.
        double ux = 1, uy = 0;
        if (const double len = std::hypot(a.charAngle.x, a.charAngle.y); len > 0) {
            ux = a.charAngle.x / len;
            uy = a.charAngle.y / len;
        }
        const double vx = -uy, vy = ux;
        const double along = a.charBox.cx / kFixedOne / kPlotFaceReferencePixels;
        const double across = a.charBox.cy / kFixedOne / kPlotFaceReferencePixels;
        // Face coordinates have y downwards, page coordinates y upwards, the target y downwards.
        const QPointF at = m_map.exact(op.at);
        const QTransform face(m_map.sx * along * ux, -m_map.sy * along * uy, -m_map.sx * across * vx,
                              m_map.sy * across * vy, at.x(), at.y());
        m_p.setTransform(face * m_base);
        m_p.setPen(color(a));
        m_p.drawText(QPointF(0, 0), text);
        m_p.setTransform(m_base);
    }

  private:
    // The pixels of a line stroked as an outline are those its shape covers, whatever pieces it is
    // made of; a thin line leaves out pixels where its pieces join, which the pieces decide. So a
    // curve drawn through a few points per column covers what the same curve through all of them
    // would. A pen just wider than a pixel is stroked as an outline; round joins cover the pixel of
    // every point, the tip of a single-sample spike too.
    void strokeAsOutline() {
        if (!m_map.pixelGrid()) return;
        QPen pen = m_p.pen();
        if (pen.widthF() <= 1) pen.setWidthF(1 + 1.0 / 1024);
        pen.setJoinStyle(Qt::RoundJoin);
        m_p.setPen(pen);
    }

    // Each unbroken run as one polyline.
    void seriesLine(const std::vector<PagePoint>& line, double logicalWidth, const QRect& clip) {
        // A line of no length draws nothing; a point between two gaps is a square of the line's
        // width, on a raster target its pixels.
        const double width = m_map.lineWidth(logicalWidth);
        const auto drawRun = [&] {
            if (m_points.size() == 1)
                m_p.fillRect(QRectF(m_points[0] - QPointF(width, width) / 2, QSizeF(width, width)),
                             m_p.pen().color());
            else if (!m_points.empty() && !strokeInStrips(m_p, m_points, clip))
                m_p.drawPolyline(m_points.data(), static_cast<int>(m_points.size()));
            m_points.clear();
        };
        // An inverting mix would undo a pixel that two pieces share. Smoothed, a pen wider than a
        // device pixel covers pixels beside a column and at its ends in part, which a span cannot.
        const bool inPieces = m_map.pixelGrid() && !m_inverting && width <= (m_smooth ? 1 : 2);
        m_points.clear();
        for (const PagePoint& p : line) {
            if (std::isnan(p.x) || std::isnan(p.y)) {
                if (inPieces && m_points.size() > 1) addPieces(width);
                drawRun();
            } else {
                addPoint(m_map.seriesPoint(p.x, p.y, logicalWidth));
            }
        }
        if (inPieces && m_points.size() > 1) addPieces(width);
        drawRun();
        if (inPieces) drawPieces();
    }

    // On pixels a pen of at most two device pixels covers, around each point, only the pixels of
    // the point itself, whatever its caps and joins. So a run's pixels are, in each device column,
    // the span from its lowest to its highest point, filled as one rectangle, and the lines from
    // each column's last point to the next one's first, round-capped: the same pixels as the run
    // stroked whole, many times faster than one outline that turns at every point.
    void addPieces(double width) {
        std::size_t first = 0;
        while (first < m_points.size()) {
            const double x = m_points[first].x();
            double low = m_points[first].y(), high = low;
            std::size_t last = first;
            while (last + 1 < m_points.size() && m_points[last + 1].x() == x) {
                ++last;
                low = std::min(low, m_points[last].y());
                high = std::max(high, m_points[last].y());
            }
            const double half = width / 2;
            m_spans.emplace_back(QPoint(int(std::round(x - half)), int(std::round(low - half))),
                                 QPoint(int(std::round(x + half)) - 1, int(std::round(high + half)) - 1));
            if (last + 1 < m_points.size()) {
                // The lines into and out of a column cross only its span, unless both come from
                // beyond the same end of it (give or take their smoothed edges); only smoothed
                // lines need to know.
                if (m_smooth) {
                    const double into = first > 0 ? m_links.back().p1().y() : (low + high) / 2;
                    const double onward = m_points[last + 1].y();
                    m_linkSharesColumn.push_back((into < low + 1 && onward < low + 1) ||
                                                 (into > high - 1 && onward > high - 1));
                }
                m_links.emplace_back(m_points[last], m_points[last + 1]);
            }
            first = last + 1;
        }
        m_points.clear();
    }

    void drawPieces() {
        const QPen pen = m_p.pen();
        for (const QRect& span : m_spans)
            m_p.fillRect(span, pen.color());
        QPen linkPen = pen;
        linkPen.setCapStyle(Qt::RoundCap);
        m_p.setPen(linkPen);
        if (m_smooth) {
            // Smoothed, two lines drawn one by one would darken the edge pixels they share: lines
            // that share pixels outside the spans are stroked as one outline, which covers each
            // pixel once (an outline of many lines costs far more than the lines alone).
            std::size_t alone = 0;
            for (std::size_t first = 0; first < m_links.size();) {
                std::size_t end = first + 1;
                while (end < m_links.size() && m_linkSharesColumn[end])
                    ++end;
                if (end - first == 1) {
                    m_links[alone++] = m_links[first];
                } else {
                    QPainterPath together;
                    for (std::size_t i = first; i < end; ++i) {
                        together.moveTo(m_links[i].p1());
                        together.lineTo(m_links[i].p2());
                    }
                    m_p.drawPath(together);
                }
                first = end;
            }
            m_links.resize(alone);
        }
        m_p.drawLines(m_links.data(), static_cast<int>(m_links.size()));
        m_p.setPen(pen);
        m_spans.clear();
        m_links.clear();
        m_linkSharesColumn.clear();
    }

    void seriesMarkers(const GpiAttrs& a, const std::vector<PagePoint>& points) {
        if (points.empty()) return;
        const QSizeF size(a.markerBox.cx / kFixedOne * m_map.sx, a.markerBox.cy / kFixedOne * m_map.sy);
        m_points.clear();
        for (const PagePoint& p : points)
            addPoint(m_map.vertex(p.x, p.y));
        m_markers.draw(m_p, m_points, a.marker, color(a), size, m_map.pixelGrid() && !m_inverting);
    }

    // Dense data put many points on one spot; drawing there again would change nothing (a line)
    // or only darken a marker's smoothed edge.
    void addPoint(const QPointF& p) {
        if (m_points.empty() || m_points.back() != p) m_points.push_back(p);
    }

    QPointF lineVertex(double x, double y) const { return m_map.vertex(x, y, m_line); }
    QPointF lineVertex(const POINTL& p) const { return lineVertex(p.x, p.y); }

    // Sets mix and pen for a line; false when the line type draws nothing.
    bool beginLine(const GpiAttrs& a) {
        beginFigure(a);
        if (!lineTypeIsVisible(a.lineType)) return false;
        const double logicalWidth = lineWidthPixels(a.lineWidth);
        m_line = m_map.placement(logicalWidth);
        const double width = m_map.lineWidth(logicalWidth);
        // On pixels a line covers the pixels of both its ends. Thin dashes are whole pixels there
        // whatever the cap; thicker ones, and all on a vector target, would grow by their caps.
        const auto dashes = dashPattern(a.lineType);
        const bool squareEnds = m_map.pixelGrid() && (dashes.empty() || width <= 1);
        const Qt::PenCapStyle cap = squareEnds ? Qt::SquareCap : Qt::FlatCap;
        // Bevelled joins, the platform's default, also stroke much faster than round ones.
        QPen pen(color(a), width, Qt::SolidLine, cap, Qt::BevelJoin);
        pen.setCosmetic(true);
        if (!dashes.empty()) pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
        return true;
    }

    // The inverting mix (drag feedback) must undo itself when drawn twice: no antialiasing.
    void beginFigure(const GpiAttrs& a) {
        const bool inverting = a.mix == FM_INVERT;
        if (inverting == m_inverting) return;
        m_inverting = inverting;
        m_p.setRenderHint(QPainter::Antialiasing, m_smooth && !inverting);
        if (!inverting)
            m_p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        else if (m_canXor)
            m_p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        else if (m_canDifference)
            m_p.setCompositionMode(QPainter::CompositionMode_Difference);
    }

    QColor color(const GpiAttrs& a) const {
        return m_inverting && (m_canXor || m_canDifference) ? QColor(Qt::white) : qColor(a.color);
    }

    QPainter& m_p;
    const PageMap& m_map;
    const QTransform m_base;
    const bool m_smooth; // edges antialiased
    bool m_canXor = false;
    bool m_canDifference = false;
    bool m_inverting = false;
    PageMap::LinePlacement m_line = m_map.placement(1); // where the current line's vertices go
    MarkerPainter m_markers;
    std::vector<QPointF> m_points;        // reused for every figure
    std::vector<QRect> m_spans;           // a series' columns, drawn in pieces
    std::vector<QLineF> m_links;          // and the lines between them
    std::vector<bool> m_linkSharesColumn; // a link and the one before cross the same pixels
};

// Whole pixels exist where the painter draws into pixels without turning or scaling.
bool drawsOnPixels(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster &&
           painter.deviceTransform().type() <= QTransform::TxTranslate;
}

} // namespace

FIXED viewingScale(int pixels, int pageUnits) {
    if (pageUnits <= 0) return 0;
    return static_cast<FIXED>(static_cast<std::int64_t>(pixels) * 65536 / pageUnits);
}

bool GpiPlayMetaFile(QPainter& painter, const Recording& hmf, FIXED transform_x, FIXED transform_y,
                     int targetHeight, Edges edges) {
    return playRecordedOps(painter, hmf, hmf.ops, transform_x, transform_y, targetHeight, edges);
}

bool playRecordedOps(QPainter& painter, const Recording& hmf, std::span<const GpiOp> ops, FIXED transform_x,
                     FIXED transform_y, int targetHeight, Edges edges) {
    if (!painter.isActive() || hmf.page.cx <= 0 || hmf.page.cy <= 0) return false;
    painter.save();
    // Drawn in device pixels: a hi-DPI target's scale is taken back here and put into the map.
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (ratio != 1) painter.scale(1 / ratio, 1 / ratio);
    const PageMap map(transform_x, transform_y, targetHeight, drawsOnPixels(painter), ratio);
    Player player(painter, map, edges);
    for (const GpiOp& op : ops)
        std::visit([&](const auto& o) { player.draw(o); }, op);
    painter.restore();
    return true;
}
