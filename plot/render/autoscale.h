// Chooses the plotted range and grid step of every axis from the data and the current axis kinds:
// X, the left axis (sets with y_axis_no 0) and the right axis (y_axis_no 1). Reads and writes the
// scale state of the plot; its messages go to `messages`.
//
// Beside a logarithmic or decibel left axis the right axis is scaled only in the clear style: by the
// rules of the left axis's kind, from the right-axis sets that kind can show (see right_axis_sets.h);
// the classic style turns the right axis off there.
//
// Every value is rounded to single precision where it is stored and computed in double precision
// between, so the limits come out as the data file's users know them (X data 1, 2, 3 give a lower
// limit of 0.8, not 1).
//
// Edges the data can leave open, each given a plain scale so that no infinity or NaN reaches the
// renderer:
// - an axis without any unfiltered point (no data, everything filtered, or every set on the right
//   axis) is scaled as if its data ran from 1 to 10;
// - a right axis whose values are all equal is scaled over the magnitude of that value (over 1
//   when the value is 0), so its numbers still step;
// - X or left-axis values that are all equal refuse a classic file ("Cannot Autoscale. max & min
//   values identical."); a table's, a single row or a flat signal, are opened around them
//   (equal_limits.h), a single time by a second either side;
// - limits that rounding leaves equal or crossed are opened by one grid step;
// - a stored value beyond the float range is held at the largest float.
#pragma once

class MessageSink;
struct PlotState;

// The title of the messages about the scale, autoscale's and those of limits asked for.
inline constexpr const char* kScaleErrorTitle = "ORBINAX/2 Error";

void autoscale(PlotState& state, MessageSink& messages);

// Turns a time axis off, saying why, when the X limits lie beyond the calendar its lines are
// numbered on (some 25000 years either side of 1970, so X in milliseconds since 1970 is beyond it):
// X is then numbered as plain numbers. Autoscale does it, and so must a time axis turned on over a
// scale that stays.
void keepTimeAxisOnTheCalendar(PlotState& state, MessageSink& messages);
