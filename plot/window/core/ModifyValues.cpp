/*
 * Moves the dialog's numbers between the plot state and text, and refuses sets that cannot be
 * drawn. One table ties a field number to a name and a member of PlotState, and the same number
 * indexes the value set, the texts and the mod_msg rows. For display, formatModifyFields must run
 * before modifyFieldText, which reads the rows it fills. On the way back, applyModifyFields scans
 * the texts into a local copy of the values, has checkModifyValues judge the copy, and only then
 * writes the plot values.
 */
#include "plot/window/core/ModifyValues.h"

#include "platform/text/NumberScanner.h"
#include "plot/table/FieldValues.h"
#include "plot/time/TimeTicks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

// A row's position is its field number, so reordering rows also means changing the Field constants
// below. Exactly one of the two member pointers is set in a row: fieldValue and applyModifyFields
// use the second whenever the first is null, without testing it.
const std::array<ModifyField, kModifyFields> kModifyFieldTable = {{
    {"X offset", &PlotState::x_offset, nullptr},
    {"Y1 offset", &PlotState::y_offset, nullptr},
    {"Plot X modulo", &PlotState::x_plot_modulus, nullptr},
    {"Plot Y1 modulo", &PlotState::y_plot_modulus, nullptr},
    {"Polar Plot Circle", &PlotState::x_full_polar, nullptr},
    {"X-Min", nullptr, &PlotState::xmin},
    {"X-Max", nullptr, &PlotState::xmax},
    {"X-Grid", nullptr, &PlotState::xgrid},
    {"Y1 Min", nullptr, &PlotState::ymin},
    {"Y1 Max", nullptr, &PlotState::ymax},
    {"Y1 Grid", nullptr, &PlotState::ygrid},
    {"Y2 Min", nullptr, &PlotState::ymin1},
    {"Y2 Grid", nullptr, &PlotState::ygrid1},
    {"Y2 offset", &PlotState::y_offset1, nullptr},
}};

namespace {

// Positions in kModifyFieldTable of the fields that the checks and the time axis treat specially.
enum Field : int {
    kPolarCircle = 4,
    kXMin = 5,
    kXMax = 6,
    kXGrid = 7,
    kY1Min = 8,
    kY1Max = 9,
    kY1Grid = 10,
    kY2Grid = 12,
};

ModifyProblem problem(int field, const std::string& message) {
    return {field, message};
}

std::string nameOf(int field) {
    return kModifyFieldTable[field].name;
}

// Limits and step of one gridded axis; `things` names what the step spaces ("grid lines", "circles").
// A time axis steps by the calendar, whatever its grid value: only its limits are checked.
std::optional<ModifyProblem> checkAxis(const ModifyValueSet& v, int minField, int maxField, int gridField,
                                       bool logarithmic, const char* things, bool calendar = false) {
    // The tests run from the limits to the step, so the first problem reported is one that the
    // later tests depend on.
    const double min = v[minField], max = v[maxField], step = v[gridField];
    if (logarithmic && min <= 0)
        return problem(minField, nameOf(minField) + " must be greater than 0 on a log axis");
    if (logarithmic && max <= 0)
        return problem(maxField, nameOf(maxField) + " must be greater than 0 on a log axis");
    // Written as a negation so that equal limits fail as well as swapped ones.
    if (!(max > min))
        return problem(maxField, nameOf(maxField) + " must be greater than " + nameOf(minField));
    if (calendar) return std::nullopt;
    // Must come before the division below, which a step of zero would turn into infinity.
    if (!(step > 0)) return problem(gridField, nameOf(gridField) + " must be greater than 0");
    // The same count the grid is drawn with: no tolerance, single-precision inputs.
    const double lastIndex = std::floor((max - min) / step);
    // Lines are counted from index 0, so the last index is one less than their number. With a
    // maximum of 625, limits 0 to 624 and step 1 give last index 624, or 625 lines, and pass;
    // limits 0 to 625 give 626 lines and are refused.
    if (lastIndex >= kMaxGridLines)
        return problem(gridField, nameOf(gridField) + " is too small: more than " +
                                      std::to_string(kMaxGridLines) + " " + things);
    return std::nullopt;
}

} // namespace

double fieldValue(const PlotState& state, const ModifyField& field) {
    return field.single ? static_cast<double>(state.*field.single) : state.*field.scale;
}

ModifyValueSet modifyValues(const PlotState& state) {
    ModifyValueSet values;
    for (int k = 0; k < kModifyFields; ++k)
        values[k] = fieldValue(state, kModifyFieldTable[k]);
    return values;
}

void formatModifyField(double value, char* row, bool exact) {
    // Keeps one character back for the terminating zero, which std::to_chars does not write.
    char* const last = row + kModifyField - 1;
    if (exact) {
        // The shortest text that reads back as the same double, else as many digits as fit.
        auto end = std::to_chars(row, last, value);
        // A text that does not fit is tried again with one digit fewer each time. In a row with
        // room for 14 characters, 0.1234567890123456 fails in full and with 15, 14 and 13 digits,
        // then fits as 0.123456789012.
        for (int digits = 15; end.ec != std::errc() && digits > 0; --digits)
            end = std::to_chars(row, last, value, std::chars_format::general, digits);
        *end.ptr = '\0';
        return;
    }
    // Six significant digits as "%g" writes them; no float needs more than 12 characters.
    const auto end = std::to_chars(row, last, static_cast<double>(static_cast<float>(value)),
                                   std::chars_format::general, 6);
    *end.ptr = '\0';
}

void formatModifyFields(PlotState& state) {
    for (int k = 0; k < kModifyFields; ++k) {
        const ModifyField& field = kModifyFieldTable[k];
        formatModifyField(fieldValue(state, field), state.mod_msg[k], field.exact(state));
    }
}

bool scanModifyValue(std::string_view text, double& value, bool exact) {
    // The data-file scanner reads the same decimal grammar, whatever the user's locale.
    const std::string row(text);
    ScannedFloat scanned;
    // Leaves before value is touched, which lets applyModifyFields keep the old number for an
    // unreadable text.
    if (!scanFloat(row.c_str(), scanned)) return false;
    if (exact) {
        const char* start = row.c_str();
        // std::from_chars does not skip leading white space, so it is stepped over here.
        while (isScanSpace(*start))
            ++start;
        const auto [end, error] = std::from_chars(start, row.c_str() + scanned.consumed, value);
        // Beyond the double range the number is infinite, so that the check names the field.
        if (error == std::errc::result_out_of_range)
            value = std::copysign(std::numeric_limits<double>::infinity(), scanned.value);
        return true;
    }
    // Beyond the float range the number is infinite, as the standard conversion gives it, so that
    // the check of the values names the field.
    value = scanned.outOfRange ? std::copysign(std::numeric_limits<float>::infinity(), scanned.value)
                               : scanned.value;
    return true;
}

bool isDateTimeField(const PlotState& state, int k) {
    return (k == kXMin || k == kXMax) && state.isTimeAxis();
}

bool isCalendarStepField(const PlotState& state, int k) {
    return k == kXGrid && state.isTimeAxis();
}

std::string modifyFieldText(const PlotState& state, int k) {
    // The step is worked out from the limits stored in the state, not from limits being typed, so
    // the row of X-Grid in mod_msg is not shown on a time axis.
    if (isCalendarStepField(state, k)) return durationText(timeStepFor(state.xmax - state.xmin));
    if (isDateTimeField(state, k))
        return isoDateTimeText(fieldValue(state, kModifyFieldTable[k]), state.time_zone);
    return state.mod_msg[k];
}

bool scanModifyTime(std::string_view text, const TimeZone& zone, double& value, bool exact) {
    const auto blank = [](char c) { return isScanSpace(c) || c == '\0'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // Four digits and a hyphen decide for a date: "2026-03-28" is one, while "1e-5", "-2026" and
    // "1234.5" go to the number scanner. Once taken for a date, a text is not tried as a number.
    const bool dateLike =
        text.size() > 4 && text[4] == '-' &&
        std::all_of(text.begin(), text.begin() + 4, [](char c) { return c >= '0' && c <= '9'; });
    if (!dateLike) return scanModifyValue(text, value, exact);
    double seconds = 0;
    if (!readDateTime(text, seconds)) return false;
    // An offset or "Z" follows the date's own hyphens; without one the time is the zone's.
    const std::string_view rest = text.substr(10);
    // The first ten characters, as in "2026-03-28", are left out of the search because their
    // hyphens would look like an offset's sign. In "2026-03-28 01:00:00+01:00" the plus is found,
    // and the seconds are used without the zone.
    const bool zoned = rest.find_first_of("+-Zz") != std::string_view::npos;
    value = zoned ? seconds : instantOfWallClock(seconds, zone);
    return true;
}

std::optional<ModifyProblem> checkModifyValues(const PlotState& state, const ModifyValueSet& values) {
    // Goes over all the fields first, drawn or not, so the comparisons below work on finite
    // numbers. An infinity made by scanModifyValue for too large a number is reported here by
    // field name.
    for (int k = 0; k < kModifyFields; ++k) {
        if (!std::isfinite(values[k])) return problem(k, nameOf(k) + " is out of range");
    }

    if (isPolar(state.ylog)) {
        // Only the radius axis is drawn; X values are angles.
        if (values[kPolarCircle] == 0) return problem(kPolarCircle, nameOf(kPolarCircle) + " must not be 0");
        // A polar plot ends here: its X limits, X grid and Y2 step are not tested beyond being
        // finite.
        return checkAxis(values, kY1Min, kY1Max, kY1Grid, false, "circles");
    }
    if (auto p = checkAxis(values, kXMin, kXMax, kXGrid, state.xlog == IDM_X_LOG, "grid lines",
                           isCalendarStepField(state, kXGrid)))
        return p;
    if (auto p = checkAxis(values, kY1Min, kY1Max, kY1Grid, state.ylog == IDM_Y_LOG, "grid lines")) return p;
    // The table has no Y2 maximum, so there is no range to count lines over and only the sign of
    // the step is tested.
    if (state.rt_axis != 0 && !(values[kY2Grid] > 0))
        return problem(kY2Grid, nameOf(kY2Grid) + " must be greater than 0");
    return std::nullopt;
}

std::optional<ModifyProblem> applyModifyFields(PlotState& state,
                                               const std::array<std::string, kModifyFields>& texts) {
    // Starting from the present values means that a field which is skipped or cannot be read keeps
    // its number.
    ModifyValueSet values = modifyValues(state);
    std::optional<ModifyProblem> unreadable; // the first date-time field that reads as nothing
    for (int k = 0; k < kModifyFields; ++k) {
        if (isCalendarStepField(state, k)) continue;
        if (isDateTimeField(state, k)) {
            // An untouched text is not scanned, because the shown time may have fewer digits than
            // the stored value and reading it back would shift the limit. The comparison works
            // because the state's limits do not change until the last loop.
            if (texts[k] != modifyFieldText(state, k) &&
                !scanModifyTime(texts[k], state.time_zone, values[k], kModifyFieldTable[k].exact(state)) &&
                !unreadable)
                unreadable =
                    problem(k, nameOf(k) + " must be a date-time such as 2026-03-28 01:00:00, or seconds");
            continue;
        }
        // The typed text goes into mod_msg before any check, so after a refusal the rows hold the
        // new texts while the plot values are still the old ones.
        char* row = state.mod_msg[k];
        const size_t length = std::min(texts[k].size(), static_cast<size_t>(kModifyField - 1));
        std::memcpy(row, texts[k].data(), length);
        row[length] = '\0';
        scanModifyValue(std::string_view(row, std::strlen(row)), values[k],
                        kModifyFieldTable[k].exact(state));
    }
    // Reported ahead of the range checks, which would otherwise judge the old value still standing
    // in for the unreadable field.
    if (unreadable) return unreadable;
    if (auto p = checkModifyValues(state, values)) return p;
    for (int k = 0; k < kModifyFields; ++k) {
        const ModifyField& field = kModifyFieldTable[k];
        if (field.single)
            state.*field.single = static_cast<float>(values[k]);
        else
            state.*field.scale = state.roundedScaleValue(values[k]);
        // The first loop left the rows of date-time fields alone, so they are brought up to date
        // here, as numbers of seconds.
        if (isDateTimeField(state, k)) formatModifyField(values[k], state.mod_msg[k], field.exact(state));
    }
    return std::nullopt;
}
