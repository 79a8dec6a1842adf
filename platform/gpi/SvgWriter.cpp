#include "platform/gpi/SvgWriter.h"

#include "platform/gpi/Appearance.h"
#include "platform/gpi/Fillet.h"
#include "platform/gpi/MarkerShapes.h"
#include "platform/gpi/PlotFont.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace {

// Marker symbols are defined once per code and marker box.
using MarkerKey = std::tuple<std::int32_t, FIXED, FIXED>;

// The directions of a figure's straight pieces. A line of an odd whole width along whole page units
// lies on the border between two rows of pixels at 100 %, and every viewer shows it as two grey
// rows. Moved half a unit across, it covers the one row whose lower left corner is its page point,
// as the window and the bitmap draw it. Slanted pieces and curves keep their place.
struct StraightPieces {
    bool vertical = false;   // some piece runs up or down: moved half a unit right
    bool horizontal = false; // some piece runs across: moved half a unit up the page
    bool slanted = false;    // some piece is neither: nothing moves

    void add(const POINTL& a, const POINTL& b) {
        if (a.x == b.x && a.y == b.y) return;
        vertical |= a.x == b.x;
        horizontal |= a.y == b.y;
        slanted |= a.x != b.x && a.y != b.y;
    }
};

class SvgBuilder {
  public:
    explicit SvgBuilder(const Recording& recording) : m_rec(recording) { m_out.reserve(2 * kPiece); }

    // The document in consecutive pieces of about kPiece bytes; false at the first piece `write`
    // refuses.
    bool build(const SvgPieceWriter& write) {
        m_write = &write;
        header();
        markerDefinitions();
        pageBackground();
        for (const GpiOp& op : m_rec.ops) {
            std::visit([this](const auto& o) { element(o); }, op);
            if (!handWhenFull()) return false;
        }
        m_out += "</svg>\n";
        return hand(write);
    }

  private:
    // Small enough to stay in the cache, large enough that a file sees few writes.
    static constexpr size_t kPiece = 64 * 1024;

    bool hand(const SvgPieceWriter& write) {
        const bool taken = write(m_out);
        m_out.clear();
        return taken;
    }

    // Hands the piece on once it is full; false from the first piece refused on.
    bool handWhenFull() {
        if (m_refused || m_out.size() < kPiece) return !m_refused;
        m_refused = !hand(*m_write);
        return !m_refused;
    }

    void header() {
        m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                 "version=\"1.1\" width=\"";
        number(m_rec.page.cx);
        m_out += "\" height=\"";
        number(m_rec.page.cy);
        m_out += "\" viewBox=\"0 0 ";
        number(m_rec.page.cx);
        m_out += ' ';
        number(m_rec.page.cy);
        m_out += "\" xml:space=\"preserve\" stroke-linejoin=\"bevel\" font-family=\"";
        m_out += kSvgFontFamily;
        m_out += "\">\n";
    }

    // The page is white, as in the window and the bitmaps: a viewer with a dark or transparent
    // background would otherwise lose the black picture in it.
    void pageBackground() {
        m_out += "<rect width=\"";
        number(m_rec.page.cx);
        m_out += "\" height=\"";
        number(m_rec.page.cy);
        m_out += "\" fill=\"#ffffff\"/>\n";
    }

    // The attributes of an operation that may draw markers; null for others.
    static const GpiAttrs* markerAttrs(const GpiOp& op) {
        if (const auto* markers = std::get_if<gpiop::PolyMarker>(&op)) return &markers->attrs;
        if (const auto* series = std::get_if<gpiop::Series>(&op); series && series->markers && series->source)
            return &series->attrs;
        return nullptr;
    }

    void markerDefinitions() {
        for (const GpiOp& op : m_rec.ops) {
            const GpiAttrs* attrs = markerAttrs(op);
            if (!attrs) continue;
            const GpiAttrs& a = *attrs;
            const MarkerKey key{a.marker, a.markerBox.cx, a.markerBox.cy};
            if (m_markerIds.count(key)) continue;
            const int sameCode =
                static_cast<int>(std::count_if(m_markerIds.begin(), m_markerIds.end(), [&](const auto& e) {
                    return std::get<0>(e.first) == a.marker;
                }));
            // Appended piece by piece: GCC 12 sees a false overlap in "text" + std::string
            // (-Wrestrict) and warns.
            std::string id = "marker";
            id += std::to_string(a.marker);
            if (sameCode > 0) {
                id += '_';
                id += std::to_string(sameCode + 1);
            }
            if (m_markerIds.empty()) m_out += "<defs>\n";
            m_markerIds.emplace(key, id);
            markerOutline(id, a.marker, a.markerBox);
        }
        if (!m_markerIds.empty()) m_out += "</defs>\n";
    }

    void markerOutline(const std::string& id, std::int32_t code, const SIZEF& box) {
        const MarkerShape& shape = markerShape(code);
        const double halfWidth = box.cx / 65536.0 / 2;
        const double halfHeight = box.cy / 65536.0 / 2;
        auto at = [&](const MarkerPoint& p) {
            number(p.x * halfWidth);
            m_out += ' ';
            number(p.y * halfHeight);
        };
        m_out += "<path id=\"" + id + "\" d=\"";
        for (const MarkerContour& contour : shape) {
            m_out += 'M';
            at(contour.start);
            MarkerPoint from = contour.start;
            for (const MarkerCubic& piece : contour.pieces) {
                const bool straight = piece.c1.x == from.x && piece.c1.y == from.y &&
                                      piece.c2.x == piece.end.x && piece.c2.y == piece.end.y;
                if (straight) {
                    m_out += 'L';
                } else {
                    m_out += 'C';
                    at(piece.c1);
                    m_out += ' ';
                    at(piece.c2);
                    m_out += ' ';
                }
                at(piece.end);
                from = piece.end;
            }
            m_out += 'Z';
        }
        m_out += "\"/>\n";
    }

    void element(const gpiop::PolyLine& op) {
        m_out += "<polyline points=\"";
        pointPair(op.from);
        StraightPieces pieces;
        const POINTL* last = &op.from;
        for (const POINTL& p : op.points) {
            pointPair(p, ' ');
            pieces.add(*last, p);
            last = &p;
        }
        m_out += '"';
        stroke(op.attrs);
        onPixelRows(op.attrs, pieces);
        m_out += "/>\n";
    }

    void element(const gpiop::PolyLineDisjoint& op) {
        m_out += "<path d=\"";
        StraightPieces pieces;
        for (size_t i = 0; i + 1 < op.points.size(); i += 2) {
            if (i > 0) m_out += ' ';
            m_out += 'M';
            point(op.points[i]);
            m_out += " L";
            point(op.points[i + 1]);
            pieces.add(op.points[i], op.points[i + 1]);
        }
        m_out += '"';
        stroke(op.attrs);
        onPixelRows(op.attrs, pieces);
        m_out += "/>\n";
    }

    void element(const gpiop::PolyFillet& op) {
        const Fillet fillet = filletFrom(op.from, op.points);
        m_out += "<path d=\"M";
        point(fillet.start);
        for (const FilletPiece& piece : fillet.pieces) {
            m_out += " Q";
            point(piece.controlX, piece.controlY);
            m_out += ' ';
            point(piece.endX, piece.endY);
        }
        m_out += '"';
        stroke(op.attrs);
        m_out += "/>\n";
    }

    void element(const gpiop::PolySpline& op) {
        m_out += "<path d=\"M";
        point(op.from);
        for (size_t i = 0; i + 2 < op.points.size(); i += 3) {
            m_out += " C";
            point(op.points[i]);
            m_out += ' ';
            point(op.points[i + 1]);
            m_out += ' ';
            point(op.points[i + 2]);
        }
        m_out += '"';
        stroke(op.attrs);
        m_out += "/>\n";
    }

    void element(const gpiop::Box& op) {
        const std::int64_t left = std::min(op.from.x, op.corner.x);
        const std::int64_t top = std::max(op.from.y, op.corner.y);
        m_out += "<rect x=\"";
        number(left);
        m_out += "\" y=\"";
        number(m_rec.page.cy - top);
        m_out += "\" width=\"";
        number(std::abs(std::int64_t(op.corner.x) - op.from.x));
        m_out += "\" height=\"";
        number(std::abs(std::int64_t(op.corner.y) - op.from.y));
        m_out += '"';
        if (op.hRound > 0 && op.vRound > 0) {
            // The rounding values are the full axes of the corner ellipse.
            m_out += " rx=\"";
            number(op.hRound / 2.0);
            m_out += "\" ry=\"";
            number(op.vRound / 2.0);
            m_out += '"';
        }
        const bool fill = op.control == DRO_FILL || op.control == DRO_OUTLINEFILL;
        const bool outline = op.control != DRO_FILL;
        if (fill) {
            m_out += " fill=\"";
            color(op.attrs.color);
            m_out += '"';
        }
        if (outline) {
            stroke(op.attrs, !fill);
            onPixelRows(op.attrs, StraightPieces{true, true, false});
        } else {
            m_out += " stroke=\"none\"";
        }
        m_out += "/>\n";
    }

    void element(const gpiop::PolyMarker& op) {
        const GpiAttrs& a = op.attrs;
        const std::string& id = m_markerIds.at(MarkerKey{a.marker, a.markerBox.cx, a.markerBox.cy});
        m_out += "<g fill=\"";
        color(a.color);
        m_out += "\">\n";
        for (const POINTL& p : op.points) {
            m_out += "<use class=\"marker\" xlink:href=\"#";
            m_out += id;
            m_out += "\" x=\"";
            number(p.x);
            m_out += "\" y=\"";
            number(m_rec.page.cy - std::int64_t(p.y));
            m_out += "\"/>\n";
        }
        m_out += "</g>\n";
    }

    // A curve from a series source, asked for in columns of a sixteenth of a page unit and written
    // to the thousandth, inside its frame: polylines broken where the line breaks, and split so
    // that no attribute grows beyond some hundreds of KB; then its markers, if few enough show.
    void element(const gpiop::Series& op) {
        if (!op.source) return;
        const auto [xLow, xHigh] = std::minmax(op.clip.xLeft, op.clip.xRight);
        const auto [yLow, yHigh] = std::minmax(op.clip.yBottom, op.clip.yTop);
        const bool line = op.line && lineTypeIsVisible(op.attrs.lineType);
        const std::vector<PagePoint> markers =
            op.markers ? op.source->markers(xLow, xHigh, gpiop::Series::kMarkerLimit)
                       : std::vector<PagePoint>{};
        if (!line && markers.empty()) return;
        // The frame takes in the half unit of its own line around it, as on pixels.
        const std::string clip = "frame" + std::to_string(++m_clips);
        m_out += "<clipPath id=\"" + clip + "\"><rect x=\"";
        number(xLow - 0.5);
        m_out += "\" y=\"";
        number(m_rec.page.cy - yHigh - 0.5);
        m_out += "\" width=\"";
        number(double(xHigh) - xLow + 1);
        m_out += "\" height=\"";
        number(double(yHigh) - yLow + 1);
        m_out += "\"/></clipPath>\n<g clip-path=\"url(#" + clip + ")\">\n";
        if (line) {
            constexpr double kColumnsPerUnit = 16;
            const double columns = std::ceil((double(xHigh) - xLow) * kColumnsPerUnit);
            seriesLine(op.attrs, op.source->line(xLow, xHigh, static_cast<int>(std::min(columns, 1e6))));
        }
        if (!markers.empty()) {
            const GpiAttrs& a = op.attrs;
            m_out += "<g fill=\"";
            color(a.color);
            m_out += "\">\n";
            const std::string& id = m_markerIds.at(MarkerKey{a.marker, a.markerBox.cx, a.markerBox.cy});
            for (const PagePoint& p : markers) {
                m_out += "<use class=\"marker\" xlink:href=\"#" + id + "\" x=\"";
                number(p.x);
                m_out += "\" y=\"";
                number(m_rec.page.cy - p.y);
                m_out += "\"/>\n";
            }
            m_out += "</g>\n";
        }
        m_out += "</g>\n";
    }

    void seriesLine(const GpiAttrs& attrs, const std::vector<PagePoint>& line) {
        // About 16 bytes a point: a few hundred KB to an attribute.
        constexpr std::size_t kMostPoints = 20000;
        std::size_t inElement = 0;
        PagePoint last{};
        const auto close = [&] {
            if (inElement == 0) return;
            if (inElement == 1) pagePair(last, ' ');
            m_out += '"';
            stroke(attrs);
            // A point between two gaps: a line of no length, which only a square end shows.
            if (inElement == 1) m_out += " stroke-linecap=\"square\"";
            m_out += "/>\n";
            inElement = 0;
            handWhenFull();
        };
        for (const PagePoint& p : line) {
            if (std::isnan(p.x) || std::isnan(p.y)) {
                close();
                continue;
            }
            if (inElement == kMostPoints) {
                close();
                // The next piece starts where this one ended.
                m_out += "<polyline points=\"";
                pagePair(last);
                inElement = 1;
            }
            if (inElement == 0) m_out += "<polyline points=\"";
            pagePair(p, inElement == 0 ? 0 : ' ');
            last = p;
            ++inElement;
        }
        close();
    }

    void pagePair(const PagePoint& p, char before = 0) {
        if (before) m_out += before;
        number(p.x);
        m_out += ',';
        number(m_rec.page.cy - p.y);
    }

    void element(const gpiop::CharStringAt& op) {
        const GpiAttrs& a = op.attrs;
        const std::int64_t x = op.at.x;
        const std::int64_t y = m_rec.page.cy - std::int64_t(op.at.y);
        const double width = a.charBox.cx / 65536.0;
        const double height = a.charBox.cy / 65536.0;
        const double em = std::abs(height);

        m_out += "<text x=\"";
        number(x);
        m_out += "\" y=\"";
        number(y);
        m_out += "\" font-size=\"";
        number(em);
        m_out += "\" fill=\"";
        color(a.color);
        m_out += '"';
        // The drawn width is the measured one whatever face the viewer finds.
        const long advance = plotTextAdvance(op.text);
        if (advance > 0 && em > 0) {
            m_out += " textLength=\"";
            number(advance * em / 1000.0);
            m_out += "\" lengthAdjust=\"spacingAndGlyphs\"";
        }
        textTransform(a.charAngle, em > 0 ? width / em : 1.0, height < 0 ? -1.0 : 1.0, x, y);
        m_out += '>';
        escapedText(op.text);
        m_out += "</text>\n";
    }

    // Direction and the box's proportions, both about the baseline start.
    void textTransform(const GRADIENTL& angle, double stretchX, double stretchY, std::int64_t x,
                       std::int64_t y) {
        double degrees = 0;
        if (angle.x != 0 || angle.y != 0)
            degrees = -std::atan2(double(angle.y), double(angle.x)) * 180 / std::numbers::pi;
        const bool turned = degrees != 0;
        const bool stretched = stretchX != 1 || stretchY != 1;
        if (!turned && !stretched) return;
        m_out += " transform=\"";
        if (turned) {
            m_out += "rotate(";
            number(degrees);
            m_out += ' ';
            number(x);
            m_out += ' ';
            number(y);
            m_out += ')';
        }
        if (stretched) {
            if (turned) m_out += ' ';
            m_out += "translate(";
            number(x);
            m_out += ' ';
            number(y);
            m_out += ") scale(";
            number(stretchX);
            m_out += ' ';
            number(stretchY);
            m_out += ") translate(";
            number(-x);
            m_out += ' ';
            number(-y);
            m_out += ')';
        }
        m_out += '"';
    }

    void escapedText(const std::string& bytes) {
        for (char32_t c : decodePlotText(bytes)) {
            // XML allows none of the C0 controls here; C1 controls and non-characters are left out too.
            if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF) continue;
            switch (c) {
            case '&':
                m_out += "&amp;";
                continue;
            case '<':
                m_out += "&lt;";
                continue;
            case '>':
                m_out += "&gt;";
                continue;
            case '"':
                m_out += "&quot;";
                continue;
            case '\'':
                m_out += "&apos;";
                continue;
            default:
                appendUtf8(m_out, c);
            }
        }
    }

    // Line colour, width and dash pattern; `noFill` for the figures that are only lines.
    void stroke(const GpiAttrs& a, bool noFill = true) {
        if (noFill) m_out += " fill=\"none\"";
        if (!lineTypeIsVisible(a.lineType)) {
            m_out += " stroke=\"none\"";
            return;
        }
        m_out += " stroke=\"";
        color(a.color);
        const double width = lineWidthPixels(a.lineWidth);
        m_out += "\" stroke-width=\"";
        number(width);
        m_out += '"';
        const auto dashes = dashPattern(a.lineType);
        if (dashes.empty()) return;
        m_out += " stroke-dasharray=\"";
        for (size_t i = 0; i < dashes.size(); ++i) {
            if (i > 0) m_out += ' ';
            number(dashes[i] * width);
        }
        m_out += '"';
    }

    void onPixelRows(const GpiAttrs& a, const StraightPieces& pieces) {
        if (pieces.slanted || !(pieces.vertical || pieces.horizontal) || !lineTypeIsVisible(a.lineType))
            return;
        const double width = lineWidthPixels(a.lineWidth);
        if (width != std::trunc(width) || std::fmod(width, 2.0) == 0) return;
        m_out += " transform=\"translate(";
        m_out += pieces.vertical ? "0.5" : "0";
        m_out += pieces.horizontal ? " -0.5" : " 0";
        m_out += ")\"";
    }

    void color(std::int32_t index) {
        static constexpr char kHex[] = "0123456789abcdef";
        const Rgb rgb = colorRgb(index);
        m_out += '#';
        for (std::uint8_t v : {rgb.r, rgb.g, rgb.b}) {
            m_out += kHex[v >> 4];
            m_out += kHex[v & 15];
        }
    }

    void point(const POINTL& p) { integerPair(p.x, ' ', m_rec.page.cy - std::int64_t(p.y)); }

    void point(double x, double y) {
        number(x);
        m_out += ' ';
        number(m_rec.page.cy - y);
    }

    void pointPair(const POINTL& p, char before = 0) {
        integerPair(p.x, ',', m_rec.page.cy - std::int64_t(p.y), before);
    }

    // Two integers with what stands between them, and before them if anything, in one append: point
    // pairs are the bulk of a large picture's file.
    void integerPair(std::int64_t a, char between, std::int64_t b, char before = 0) {
        char buf[48];
        char* end = buf;
        if (before) *end++ = before;
        end = integerText(end, a);
        *end++ = between;
        end = integerText(end, b);
        m_out.append(buf, end);
    }

    // Writes `v` at `at` (room for 20 characters) and returns the end; page coordinates of up to
    // four digits, nearly all of them, take the short way.
    static char* integerText(char* at, std::int64_t v) {
        if (v < 0 || v >= 10000) return std::to_chars(at, at + 20, v).ptr;
        const int n = static_cast<int>(v);
        const int digits = n >= 1000 ? 4 : n >= 100 ? 3 : n >= 10 ? 2 : 1;
        for (int i = digits - 1, rest = n; i >= 0; --i, rest /= 10)
            at[i] = static_cast<char>('0' + rest % 10);
        return at + digits;
    }

    void number(std::int32_t v) { number(std::int64_t(v)); }

    void number(std::int64_t v) {
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        m_out.append(buf, end);
    }

    // Three decimals are far below a device pixel of any output.
    void number(double v) {
        v = std::round(v * 1000) / 1000;
        if (v == 0) v = 0; // no "-0"
        if (v == std::trunc(v) && std::abs(v) < 1e15) return number(static_cast<std::int64_t>(v));
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        m_out.append(buf, end);
    }

    const Recording& m_rec;
    std::map<MarkerKey, std::string> m_markerIds;
    std::string m_out;
    const SvgPieceWriter* m_write = nullptr;
    bool m_refused = false; // the writer refused a piece
    int m_clips = 0;        // clip paths defined so far
};

} // namespace

std::string recordingToSvg(const Recording& recording) {
    std::string svg;
    writeRecordingAsSvg(recording, [&svg](std::string_view piece) {
        svg += piece;
        return true;
    });
    return svg;
}

bool writeRecordingAsSvg(const Recording& recording, const SvgPieceWriter& write) {
    return SvgBuilder(recording).build(write);
}
