// The data cursor: the drawn point nearest the pointer, and the text that names it. A point is
// drawn when it is unfiltered, its set is not hidden through the legend and is on an axis the curve
// pass draws, and that axis can place it (see plot/render/placement.h); its place on the client is
// the one the playback gives it.
//
#pragma once

#include "plot/time/TimeZone.h"

#include <optional>
#include <string>

struct PlotState;

struct DataCursorPoint {
    int set = 0;  // set number, from 1
    int axis = 0; // 0 the left (Y1) axis, 1 the right (Y2) axis
    bool polar = false;
    double x = 0;          // data units, x_offset added; in a polar plot the angle in the file's units
    double y = 0;          // data units, the axis's offset added; in a polar plot the radius
    std::string name = {}; // a table's set: its column's name; empty for a classic file's set
    std::optional<TimeZone> time = {}; // on a time axis: the clock X is written in as a date-time
};

// Where the client shows the page: pixels per page unit across and up, and the client's height
// in pixels (the page's origin is at the client's lower left).
struct ClientScale {
    double x = 1;
    double y = 1;
    int height = 0;
};

// The drawn point nearest (pointerX, pointerY), in client pixels with the origin at the top left,
// within `reach` pixels; the first in set and point order among equally near ones. Nothing when no
// point is that near. A table's sets are searched by X around the pointer, so the time follows the
// points near it, not the size of the table; on a polar plot, where X is an angle, every point of
// its left-axis sets is looked at.
std::optional<DataCursorPoint> nearestDrawnPoint(const PlotState& state, double pointerX, double pointerY,
                                                 const ClientScale& scale, double reach = 10);

// "Set 2", "X = 3.5", "Y1 = 0.25" on three lines; polar: "Set 1", "Angle = 45", "Radius = 0.8".
// A table's set is named by its column: "voltage", "X = 3.5", "Y1 = 0.25", each value in its
// shortest form that reads back as the same double; polar: "gain", "Angle = 45", "Radius = 0.8". On a time
// axis X is the date-time on the axis's clock: "X = 2026-12-16 20:41:05.25 UTC".
std::string dataCursorText(const DataCursorPoint& point);
