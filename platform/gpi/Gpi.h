// The drawing operations the renderer calls, under the platform's names. A presentation space keeps
// the current attributes and position and appends every drawing call to its recording; queries
// (text box, font metrics) answer from the plot font's metrics in page units. No device, no Qt.
#pragma once

#include "platform/gpi/Recording.h"

#include <memory>

struct PresentationSpace {
    GpiAttrs attrs;  // attributes in force
    POINTL position; // current position
    Recording recording;
};

using HPS = PresentationSpace*;

// A fresh presentation space with default attributes, recording onto a page of `page` units.
std::unique_ptr<PresentationSpace> GpiCreatePS(SIZEL page);

void GpiCreateLogFont(HPS hps, std::int32_t lcid, const FATTRS& attrs);
void GpiSetCharSet(HPS hps, std::int32_t lcid);
void GpiSetCharDirection(HPS hps, std::int32_t direction);
void GpiSetCharMode(HPS hps, std::int32_t mode);
void GpiSetCharBox(HPS hps, const SIZEF& box);
void GpiSetCharAngle(HPS hps, const GRADIENTL& angle);
void GpiSetMarkerSet(HPS hps, std::int32_t lcid);
void GpiSetMarkerBox(HPS hps, const SIZEF& box);
void GpiSetMarker(HPS hps, std::int32_t symbol);
void GpiSetColor(HPS hps, std::int32_t color);
void GpiSetLineType(HPS hps, std::int32_t lineType);
void GpiSetLineWidth(HPS hps, FIXED width);
void GpiSetMix(HPS hps, std::int32_t mix);

void GpiMove(HPS hps, const POINTL& point);
// Count-and-array forms as the renderer uses them; a count of 0 or less draws nothing.
void GpiPolyLine(HPS hps, long count, const POINTL* points);
void GpiPolyLineDisjoint(HPS hps, long count, const POINTL* points);
void GpiPolyFillet(HPS hps, long count, const POINTL* points);
void GpiPolySpline(HPS hps, long count, const POINTL* points);
void GpiPolyMarker(HPS hps, long count, const POINTL* points);
void GpiBox(HPS hps, std::int32_t control, const POINTL& corner, std::int32_t hRound, std::int32_t vRound);
void GpiCharStringAt(HPS hps, const POINTL& start, long length, const char* text);
// A curve from `source`, in the attributes in force, inside `clip` (see gpiop::Series).
void GpiSeries(HPS hps, std::shared_ptr<const SeriesSource> source, const RECTL& clip, bool line,
               bool markers);

// Corners of `text` relative to its start for the current character box (TXTBOX_* order).
void GpiQueryTextBox(HPS hps, long length, const char* text, long count, POINTL* corners);
// Metrics of the current font at the current character box.
void GpiQueryFontMetrics(HPS hps, FONTMETRICS* metrics);
