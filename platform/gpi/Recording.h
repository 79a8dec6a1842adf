// The picture recording: a display list of drawing operations on the 500 x 375 page. Every drawing
// call becomes one plain struct that carries the attributes in force when it was made, so that a
// consumer (playback on a painter, the SVG writer, tests) needs no attribute tracking of its own.
#pragma once

#include "platform/gpi/GpiTypes.h"
#include "platform/gpi/Series.h"

#include <memory>

#include <string>
#include <variant>
#include <vector>

// Attributes of a presentation space, as a fresh one has them.
struct GpiAttrs {
    std::int32_t color = CLR_DEFAULT;         // colour index for lines, markers, text
    std::int32_t lineType = LINETYPE_DEFAULT; // dash pattern
    FIXED lineWidth = LINEWIDTH_NORMAL;       // cosmetic width, 1.0 or 2.0
    std::int32_t mix = FM_DEFAULT;            // FM_INVERT for drag feedback
    std::int32_t charSet = 0;                 // logical font id; 0 is the default font
    std::int32_t charDirection = CHDIRN_DEFAULT;
    std::int32_t charMode = CM_DEFAULT;
    SIZEF charBox{MAKEFIXED(12, 0), MAKEFIXED(12, 0)}; // character cell, page units
    GRADIENTL charAngle{1, 0};                         // baseline direction
    std::int32_t markerSet = 0;                        // logical font id of the marker glyphs
    std::int32_t marker = 1;                           // marker symbol code
    SIZEF markerBox{MAKEFIXED(9, 0), MAKEFIXED(9, 0)}; // marker cell, page units
    friend bool operator==(const GpiAttrs&, const GpiAttrs&) = default;
};

namespace gpiop {

// Straight lines from `from` (the current position) through every point.
struct PolyLine {
    GpiAttrs attrs;
    POINTL from;
    std::vector<POINTL> points;
    friend bool operator==(const PolyLine&, const PolyLine&) = default;
};

// Separate straight lines between points 0-1, 2-3, ...
struct PolyLineDisjoint {
    GpiAttrs attrs;
    std::vector<POINTL> points;
    friend bool operator==(const PolyLineDisjoint&, const PolyLineDisjoint&) = default;
};

// A fillet curve from `from` to the last point, the inner points acting as control points.
struct PolyFillet {
    GpiAttrs attrs;
    POINTL from;
    std::vector<POINTL> points;
    friend bool operator==(const PolyFillet&, const PolyFillet&) = default;
};

// Cubic Bezier segments from `from`, the points read in groups of three.
struct PolySpline {
    GpiAttrs attrs;
    POINTL from;
    std::vector<POINTL> points;
    friend bool operator==(const PolySpline&, const PolySpline&) = default;
};

// Rectangle between `from` (the current position) and `corner`.
struct Box {
    GpiAttrs attrs;
    POINTL from;
    POINTL corner;
    std::int32_t control = DRO_OUTLINE;
    std::int32_t hRound = 0;
    std::int32_t vRound = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// The current marker symbol centred on every point.
struct PolyMarker {
    GpiAttrs attrs;
    std::vector<POINTL> points;
    friend bool operator==(const PolyMarker&, const PolyMarker&) = default;
};

// Text whose baseline starts at `at`; bytes as stored in the plot state.
struct CharStringAt {
    GpiAttrs attrs;
    POINTL at;
    std::string text;
    friend bool operator==(const CharStringAt&, const CharStringAt&) = default;
};

// A curve drawn from a series source (see Series.h) inside `clip`, the plot frame in page units:
// its line in the colour, type and width of `attrs` when `line` is set, and its markers (the
// symbol of `attrs`) while no more than kMarkerLimit of its points are in the frame.
struct Series {
    static constexpr std::size_t kMarkerLimit = 2000;
    GpiAttrs attrs;
    std::shared_ptr<const SeriesSource> source;
    RECTL clip;
    bool line = true;
    bool markers = false;
    friend bool operator==(const Series&, const Series&) = default;
};

} // namespace gpiop

using GpiOp = std::variant<gpiop::PolyLine, gpiop::PolyLineDisjoint, gpiop::PolyFillet, gpiop::PolySpline,
                           gpiop::Box, gpiop::PolyMarker, gpiop::CharStringAt, gpiop::Series>;

// A logical font defined in the recording (the plot defines one, id 1).
struct GpiLogFont {
    std::int32_t lcid = 0;
    FATTRS attrs;
    friend bool operator==(const GpiLogFont& a, const GpiLogFont& b) {
        return a.lcid == b.lcid && a.attrs.usCodePage == b.attrs.usCodePage &&
               a.attrs.fsFontUse == b.attrs.fsFontUse &&
               std::string(a.attrs.szFacename) == std::string(b.attrs.szFacename);
    }
};

// The recording `hmf` of one picture.
struct Recording {
    SIZEL page{500, 375};
    std::vector<GpiLogFont> fonts;
    std::vector<GpiOp> ops;
    friend bool operator==(const Recording& a, const Recording& b) {
        return a.page.cx == b.page.cx && a.page.cy == b.page.cy && a.fonts == b.fonts && a.ops == b.ops;
    }
};
