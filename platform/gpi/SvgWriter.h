// Writes a recording as a standalone SVG 1.1 document of its page, the vector file that browsers,
// editors and office suites open. Written from the recording itself, so it is exact and small:
// - the root is width="500" height="375" viewBox="0 0 500 375" (the page), and page point (x, y)
//   is written at (x, 375 - y), integers as recorded;
// - a white <rect> of the page size comes first, the page the picture is drawn on;
// - then one element per drawing operation, in drawing order: <polyline> for a line from the current
//   position, one <path> of M/L pairs for disjoint lines, <path> with Q pieces for a fillet and C
//   pieces for a spline, <rect> for a box, <text> for a text, and for a marker operation a <g>
//   holding one <use class="marker"> per point whose x/y is that point;
// - a curve from a series source is a <g> clipped to its frame holding <polyline>s of its points,
//   asked for in columns of a sixteenth of a page unit and written to the thousandth, a new one
//   where the line breaks and every 20000 points, then its markers as for a marker operation;
// - the marker symbols are defined once in <defs>, as outlines centred on the origin;
// - colour, width and dash pattern are presentation attributes; texts name the plot face with
//   fallbacks, start their baseline at x/y, and take any turn or stretch about that same point;
// - straight lines of an odd whole width that run only across or up and down (frame, grid) carry a
//   half-unit translate, so that at 100 % each covers one row of pixels, the row whose lower left
//   corner is its page point, instead of two grey ones; their coordinates stay as recorded.
// Texts that are not valid UTF-8 are read as code page 850; the file is UTF-8, with control
// characters left out.
#pragma once

#include "platform/gpi/Recording.h"

#include <functional>
#include <string>
#include <string_view>

// The font family list every text of the file names.
inline constexpr const char* kSvgFontFamily = "Nimbus Sans, Helvetica, Arial, Liberation Sans, sans-serif";

std::string recordingToSvg(const Recording& recording);

// The same document in consecutive pieces of some tens of KB, each handed to `write` as soon as it
// is made, so that a large picture never stands whole in memory. Stops at the first piece `write`
// refuses (returns false), and then returns false.
using SvgPieceWriter = std::function<bool(std::string_view piece)>;
bool writeRecordingAsSvg(const Recording& recording, const SvgPieceWriter& write);
