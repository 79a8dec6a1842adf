// What one field of a table holds: a missing value, a decimal number or a date-time. Numbers are
// read as C reads them in the "C" locale (sign, digits, point, exponent) to double precision,
// whatever the user's locale; words such as "inf" and hexadecimal forms are not numbers.
#pragma once

#include <string_view>

// An empty field, NA, N/A, NaN, null or a lone minus sign, in any case.
bool isMissingField(std::string_view field);

// Reads the whole field as a decimal number; with `decimalComma` a comma is the decimal separator
// and a point is not. False when the field is not entirely a number or lies beyond the double range.
bool readDecimal(std::string_view field, bool decimalComma, double& value);

// Reads a short decimal at `p`: sign, digits and separator only, with at most 19 significant digits
// that fit 53 bits and at most 22 after the separator. Both parts are exact doubles, so one division
// rounds the value exactly as a full conversion would. Returns where the number ends, or null,
// leaving `value` alone, when the text there is no such number or goes on as a longer one
// (an exponent, a second separator). Most fields of a table are read this way.
const char* readShortDecimal(const char* p, const char* end, char separator, double& value);

// Reads an ISO 8601 date or date-time ("2026-12-16", "2026-12-16T20:41:07.125",
// "2026-12-16 20:41:07Z", "...+01:00") as seconds since 1970-01-01T00:00:00Z; without a zone the
// time is UTC.
bool readDateTime(std::string_view field, double& seconds);
