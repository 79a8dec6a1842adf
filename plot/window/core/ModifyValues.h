// The values behind the Modify Plot Values dialog: the fourteen numbers of the plot state in field
// order, their "%g" texts in mod_msg, the "%g" scanning of edited texts, and the check that the
// renderer can draw what the user typed. On a time axis the X limits are shown and read as
// date-times on the zone's clock instead, numbers still taken, and X-Grid shows the calendar step
// in force as a duration, read-only. No widgets; the dialog shows and collects the texts.
#pragma once

#include "plot/PlotState.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// One entry field: its name in messages and the global it edits, a single-precision value or a
// scale value (see PlotState::keptScaleValue). Field k has the control id 101 + k and the text row
// mod_msg[k].
struct ModifyField {
    const char* name;
    float PlotState::*single = nullptr;
    double PlotState::*scale = nullptr;

    // Whether the field holds a double: a scale value of a table.
    bool exact(const PlotState& state) const { return scale != nullptr && state.exactScale(); }
};

extern const std::array<ModifyField, kModifyFields> kModifyFieldTable;

using ModifyValueSet = std::array<double, kModifyFields>; // the globals in field order

ModifyValueSet modifyValues(const PlotState& state);

// Writes `value` into `row` (kModifyField characters) in "%g": six significant digits, the shorter
// of fixed and exponent notation, trailing zeros dropped. An `exact` value (a table's limit) is
// written with as many digits as the row holds, up to the shortest that reads back the same.
void formatModifyField(double value, char* row, bool exact = false);

// Fills every row of mod_msg with its global in "%g", as the dialog shows them when it opens.
void formatModifyFields(PlotState& state);

// "%g" input: leading white space is skipped and the longest prefix that forms a decimal number
// (sign, digits, point, exponent) is converted to single precision, or to double when `exact`.
// False, with `value` unchanged, when the text does not begin with a number.
bool scanModifyValue(std::string_view text, double& value, bool exact = false);

// Whether field k is shown and read as a date-time: X-Min and X-Max of a time axis.
bool isDateTimeField(const PlotState& state, int k);

// Whether field k shows the calendar step in force: X-Grid of a time axis. The step follows the
// visible range (see plot/time/TimeTicks.h), so the field is read-only and OK leaves it alone;
// X-Min and X-Max change it.
bool isCalendarStepField(const PlotState& state, int k);

// The text field k shows when the dialog opens, after formatModifyFields: its mod_msg row, for a
// date-time field the time on the zone's clock with its offset, "2026-03-28 01:00:00+01:00"
// (milliseconds where they are not zero), which the field reads back, and for the calendar step
// a short duration: "6 h", "30 min", "1 d".
std::string modifyFieldText(const PlotState& state, int k);

// A date-time field's text, blanks around it skipped: an ISO 8601 date or date-time as a table
// holds them, one without an offset read on the zone's clock, or a number of seconds since 1970
// as scanModifyValue reads it. False, with `value` unchanged, when the text is neither; a text that
// begins as a date ("2026-") is a date or nothing.
bool scanModifyTime(std::string_view text, const TimeZone& zone, double& value, bool exact = false);

// A value the renderer cannot draw: the field to correct and what to tell the user.
struct ModifyProblem {
    int field = 0; // 0..13
    std::string message;
    friend bool operator==(const ModifyProblem&, const ModifyProblem&) = default;
};

// The first unusable value of `values` for the axis kinds in force: a number out of range, limits
// that are equal or swapped, a grid step that is not positive or so small that an axis needs more
// than 625 grid lines (or a polar plot more than 625 circles), a non-positive limit on a logarithmic
// axis, a zero polar circle in a polar plot, a non-positive Y2 step while the Y2 axis is in use. The
// X grid value of a time axis is not checked: its lines are the calendar's.
std::optional<ModifyProblem> checkModifyValues(const PlotState& state, const ModifyValueSet& values);

// OK: copies each field text into its mod_msg row (14 characters at most, the rest is not read) and
// scans it; a text that does not begin with a number keeps the old value. A date-time field is read
// whole by scanModifyTime: left as the dialog showed it, it keeps its value exactly; a text that
// reads as neither a date-time nor a number is a problem of its own. The calendar step field is not
// read: the X grid value stays as it was. The values are stored only
// when all of them can be drawn; otherwise the first unusable one is returned and no global
// changes.
std::optional<ModifyProblem> applyModifyFields(PlotState& state,
                                               const std::array<std::string, kModifyFields>& texts);
