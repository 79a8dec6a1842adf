/*
 * Turns the text of option values into codes, numbers, limits, sizes and time zones, and axis
 * codes back into names. The tables pair each name with a menu command id; parseChoice searches
 * them by name and axisKindName by code. The parsers share one rule: they return false for text
 * they do not take and write the caller's variable only on success, so an earlier or default value
 * survives a refusal.
 */
#include "app/cmdline/OptionValues.h"

#include "plot/table/FieldValues.h"
#include "resources/ResourceIds.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

// The time code does not reach the X kind through kXAxisRow, which stores the linear code and sets
// a separate flag.
const Choice kXAxisKinds[4] = {
    {"linear", IDM_X_LINEAR}, {"log", IDM_X_LOG}, {"db", IDM_X_DB}, {"time", IDM_TIME_AXIS}};
const Choice kYAxisKinds[5] = {{"linear", IDM_Y_LINEAR},
                               {"log", IDM_Y_LOG},
                               {"db", IDM_Y_DB},
                               {"polar-ccw", IDM_POLAR_CCW},
                               {"polar-cw", IDM_POLAR_CW}};
// "none" selects a line code rather than an interpolation code, yet lands in the same field, so
// readers of that field must expect it.
const Choice kInterpolations[4] = {{"straight", IDM_INTERP_LINE},
                                   {"smoothed", IDM_INTERP_SMOOTH},
                                   {"spline", IDM_INTERP_SPLINE},
                                   {"none", IDM_LINE_NONE}};
const Choice kLineTypes[2] = {{"auto", IDM_LINE_AUTO}, {"solid", IDM_LINE_SOLID}};
const Choice kColours[2] = {{"auto", IDM_COLOR_AUTO}, {"black", IDM_COLOR_BLACK}};
const Choice kWidths[2] = {{"thick", IDM_WIDTH_THICK}, {"thin", IDM_WIDTH_THIN}};
const Choice kLabelFormats[4] = {{"automatic", IDM_LABEL_AUTO},
                                 {"scientific", IDM_LABEL_SCI},
                                 {"fixed", IDM_LABEL_FIXED},
                                 {"none", IDM_LABEL_NONE}};

bool parseChoice(std::string_view text, std::span<const Choice> choices, int& code) {
    for (const Choice& choice : choices) {
        if (choice.name == text) {
            code = choice.code;
            return true;
        }
    }
    return false;
}

bool parseNumber(std::string_view text, float& value) {
    const std::string copy(text); // strtod needs the terminator
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const double number = std::strtod(copy.c_str(), &end);
    // Each test stops a different input: "" converts nothing, "1.5x" leaves a rest, "1e999"
    // overflows a double, "nan" is not finite, and "1e39" fits a double but not a float.
    if (end == copy.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(number) ||
        std::fabs(number) > FLT_MAX)
        return false;
    value = static_cast<float>(number);
    return true;
}

namespace {

// One end of a range: empty (left as it is), a whole finite number, or a date-time as a table's X
// column holds them.
bool readRangeEnd(std::string_view part, double& value) {
    // Success without a write: the caller's value stands for the missing end.
    if (part.empty()) return true;
    const std::string copy(part);
    errno = 0;
    char* stop = nullptr;
    const double number = std::strtod(copy.c_str(), &stop);
    if (stop != copy.c_str() && *stop == '\0' && errno != ERANGE && std::isfinite(number)) {
        value = number;
        return true;
    }
    return readDateTime(part, value);
}

} // namespace

// An empty end keeps the limit passed in, so lo and hi must be set before the call. With NaN in
// both, ":5" gives NaN and 5, and ":" leaves both NaN.
bool parseRange(std::string_view text, double& lo, double& hi) {
    int splits = 0;
    double a = lo;
    double b = hi;
    for (size_t colon = text.find(':'); colon != std::string_view::npos; colon = text.find(':', colon + 1)) {
        // Fresh copies for each colon, so a split whose left side reads but whose right side fails
        // leaves nothing behind.
        double left = lo;
        double right = hi;
        if (!readRangeEnd(text.substr(0, colon), left) || !readRangeEnd(text.substr(colon + 1), right))
            continue;
        ++splits;
        a = left;
        b = right;
    }
    if (splits != 1) return false;
    // NaN marks an open end and has no order, so only two given limits are compared; "5:5" and
    // "5:3" are refused.
    if (!std::isnan(a) && !std::isnan(b) && !(a < b)) return false;
    lo = a;
    hi = b;
    return true;
}

bool parsePictureSize(std::string_view text, int& width, int& height) {
    const size_t times = text.find('x');
    if (times == std::string_view::npos) return false;
    // from_chars stops at the first non-digit, so in "10x20x30" the second side "20x30" ends early
    // and fails. A number too large for int is reported in failure.
    auto side = [](std::string_view digits, int& value) {
        const char* end = digits.data() + digits.size();
        const auto [stop, failure] = std::from_chars(digits.data(), end, value);
        return !digits.empty() && digits.front() != '-' && failure == std::errc() && stop == end &&
               value >= 1 && value <= kMaxPictureSide;
    };
    // Both sides go into locals first, so "800x0" does not change the width alone.
    int w = 0, h = 0;
    if (!side(text.substr(0, times), w) || !side(text.substr(times + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

bool parseTimeZone(std::string_view text, std::optional<TimeZone>& zone) {
    const std::optional<TimeZone> parsed = TimeZone::parse(text);
    if (!parsed) return false;
    zone = parsed;
    return true;
}

// Returning data() as a C string relies on the table names being literals with a terminator.
const char* axisKindName(int code) {
    for (std::span<const Choice> kinds :
         {std::span<const Choice>(kXAxisKinds), std::span<const Choice>(kYAxisKinds)})
        for (const Choice& kind : kinds)
            if (kind.code == code) return kind.name.data();
    return "unknown";
}
