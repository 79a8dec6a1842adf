// The values the named options take, shared by the program and its tools: the names of the axis
// kinds and the other choices, and numbers.
#pragma once

#include "plot/time/TimeZone.h"

#include <optional>
#include <span>
#include <string_view>

// A value by name and the option code it selects (a menu command id).
struct Choice {
    std::string_view name;
    int code;
};

extern const Choice kXAxisKinds[4];     // linear, log, db, time (linear, shown as date-times)
extern const Choice kYAxisKinds[5];     // linear, log, db, polar-ccw, polar-cw
extern const Choice kInterpolations[4]; // straight, smoothed, spline, none (markers only)
extern const Choice kLineTypes[2];      // auto, solid
extern const Choice kColours[2];        // auto, black
extern const Choice kWidths[2];         // thick, thin
extern const Choice kLabelFormats[4];   // automatic, scientific, fixed, none

// The code of the choice named `text`; false when no choice has that name.
bool parseChoice(std::string_view text, std::span<const Choice> choices, int& code);

// A whole decimal number that fits a float: no trailing text, no infinity or NaN.
bool parseNumber(std::string_view text, float& value);

// "A:B": the limits of an axis, either of them empty (left NaN: automatic), A below B when both are
// given. Numbers as parseNumber takes them, in double precision, or ISO 8601 date-times as a table's
// X column holds them ("2026-03-28T00:00Z", UTC without a zone), as seconds since 1970. As a
// date-time holds colons of its own, the text is split at the one colon where both sides read;
// false when no colon does (or, were it to happen, more than one).
bool parseRange(std::string_view text, double& lo, double& hi);

// "WIDTHxHEIGHT": two whole numbers of pels, each from 1 to kMaxPictureSide.
constexpr int kMaxPictureSide = 8000;
bool parsePictureSize(std::string_view text, int& width, int& height);

// "utc", "local", "+HH:MM" or "-HH:MM": the clock a time axis is labelled in.
bool parseTimeZone(std::string_view text, std::optional<TimeZone>& zone);

// The option's name of an axis kind ("linear", "log", "db", "time", "polar-ccw", "polar-cw"); "unknown"
// for a code that is none.
const char* axisKindName(int code);
