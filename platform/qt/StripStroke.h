// A smoothed wide line stroked strip by strip of device pixel columns: the same pixels as one
// stroke of it, at a cost that follows the pixels it covers. Qt's smoothed rasterizer keeps the
// cells of each pixel row in a list ordered by x and searched from its start, so a row costs the
// square of the times the outline crosses it; a dense series, with a tall span in every column,
// crosses a row thousands of times. In a strip's own image a row holds only the strip's cells.
// The pixels stay the same because a pixel's coverage sums the outline to its left, and what a
// strip leaves out there is closed.
//
// Only for a run whose x never decreases (a series' columns, left to right), smoothed with a solid
// pen, on a painter that draws into a QImage of 32 bits per pixel in device pixels. Anything else, and a
// run too short to gain from it, is left to the caller: the function then draws nothing and
// returns false.
#pragma once

#include <QPointF>
#include <QRect>

#include <span>

class QPainter;

// Strokes `run` with the painter's pen, inside `clip` (device pixels), which must be the
// painter's own clip.
bool strokeInStrips(QPainter& painter, std::span<const QPointF> run, const QRect& clip);
