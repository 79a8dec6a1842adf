// Playback of a picture recording onto any QPainter target (a window, an image, a PDF page): the
// recording's page scaled independently in x and y by the viewing transform, page y upwards.
// Lines keep their cosmetic widths (1 or 2 pixels) and dash patterns at every scale; texts and
// markers scale with the picture. Pixels here are logical: on a hi-DPI target (a device pixel ratio
// of 2, say) widths and dashes grow with the ratio and are drawn on whole device pixels.
//
// On a raster target (window, image) every page point lands on a whole pixel, as on any pixel
// device: page point (x, y) on pixel (round(x * sx), targetHeight - 1 - round(y * sy)), sx and sy
// the transform's factors, so that the page's outer units are the target's outer pixels and
// straight lines are crisp. On other targets (PDF) the point lands on (x * sx, targetHeight - y * sy)
// exactly. A curve from a series source (see Series.h) is asked for at the target's resolution,
// one column per device pixel on a raster target and per sixteenth of a page unit elsewhere, and
// its points land on the device pixels they fall in, not on whole page units. Every text is drawn
// in the plot face (see PlotFace.h): the only logical font a plot defines is "Helvetica".
#pragma once

#include "platform/gpi/Recording.h"

#include <span>

class QPainter;

// Edges of lines, markers and texts: smoothed (antialiased), or hard pixel edges, with which a curve
// drawn from a series source is, pixel for pixel, the curve of all its points.
enum class Edges { Smooth, Hard };

// The 16.16 scale that makes `pageUnits` cover `pixels`: (pixels * 65536) / pageUnits, truncated.
FIXED viewingScale(int pixels, int pageUnits);

// Draws `hmf` with the 16.16 scale factors `transform_x` and `transform_y` onto `painter`, whose
// target is `targetHeight` pixels high. The painter's own transform, if any, applies on top; its
// state is left as it was. The ground is not filled. False when nothing could be drawn: the
// painter is not active or the recording has no page.
bool GpiPlayMetaFile(QPainter& painter, const Recording& hmf, FIXED transform_x, FIXED transform_y,
                     int targetHeight, Edges edges = Edges::Smooth);

// The same for `ops`, consecutive operations of `hmf` in drawing order: one layer of its picture.
bool playRecordedOps(QPainter& painter, const Recording& hmf, std::span<const GpiOp> ops, FIXED transform_x,
                     FIXED transform_y, int targetHeight, Edges edges = Edges::Smooth);
