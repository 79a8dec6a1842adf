/*
 * Turns the text of one table field into a value. For a number, readDecimal first tries
 * readShortDecimal, which settles a plain field with one division; what that declines is checked
 * against the decimal grammar and handed to from_chars, and a result out of range goes on to
 * strtod_l. For a time, readDateTime moves one position through the text from left to right,
 * checks each part's range and joins the parts into seconds with daysFromCivil and the zone's
 * offset.
 */
#include "plot/table/FieldValues.h"

#include <array>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// `b` must be given in lower case, since only `a` is lowered. The cast to unsigned char matters
// because tolower is undefined for a negative char.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// True when `field` is entirely sign, digits with one optional separator (at least one digit) and
// an optional exponent with digits: the decimal grammar, which from_chars alone would widen by
// "inf", "nan" and friends.
bool hasDecimalGrammar(std::string_view field, char separator) {
    std::size_t i = 0;
    const std::size_t n = field.size();
    if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
    // Digits on both sides of the separator share this count, so "5." and ".5" pass while "." and
    // "+" fail.
    int digits = 0;
    while (i < n && isDigit(field[i]))
        ++i, ++digits;
    if (i < n && field[i] == separator) {
        ++i;
        while (i < n && isDigit(field[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (field[i] == 'e' || field[i] == 'E')) {
        ++i;
        if (i < n && (field[i] == '+' || field[i] == '-')) ++i;
        int exponentDigits = 0;
        while (i < n && isDigit(field[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == n;
}

// The rare value from_chars leaves unset (beyond the range, or below the smallest normal) is taken
// as C's strtod takes it, in the "C" locale; an infinite result is no number to plot.
bool readOutOfRange(std::string_view text, double& value) {
    // Made on the first call and kept for the life of the process. It keeps the point as the
    // separator even where the user's locale has a comma.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // strtod_l reads up to a terminating zero, which the end of a view need not have.
    const std::string copy(text);
    const double read = strtod_l(copy.c_str(), nullptr, cLocale);
    if (std::isinf(read)) return false;
    value = read;
    return true;
}

// Reads exactly `count` digits. `at` moves past them only on success, but `value` may hold a
// partial number after a failure, so callers give up at once.
bool readDigits(std::string_view text, std::size_t& at, int count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (int k = 0; k < count; ++k) {
        const char c = text[at + k];
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
long long daysFromCivil(int year, int month, int day) {
    // January and February count as the end of the year before, which puts the leap day last in
    // its year.
    year -= month <= 2;
    // Rounds down for negative years too: January of year 0 becomes year -1 and era -1, where
    // plain division would give era 0 and a negative year of era.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - static_cast<int>(era * 400);
    // Days before the month, counted from March: April is month 1, and (153 * 1 + 2) / 5 gives the
    // 31 days of March.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days. For 1970-03-01 the era is 4 and the day of era 135139, so 584388
    // + 135139 - 719468 gives 59, the days of January and February.
    return era * 146097 + dayOfEra - 719468;
}

// `month` must be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// A zone at `at` to the end of the text: Z, +HH, +HHMM or +HH:MM (or minus); its offset east of UTC.
bool readZone(std::string_view text, std::size_t at, int& offsetSeconds) {
    offsetSeconds = 0;
    if (at == text.size()) return true;
    if (text[at] == 'Z' || text[at] == 'z') return at + 1 == text.size();
    if (text[at] != '+' && text[at] != '-') return false;
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int hours = 0;
    int minutes = 0;
    if (!readDigits(text, at, 2, hours)) return false;
    if (at < text.size() && text[at] == ':') ++at;
    if (at < text.size() && !readDigits(text, at, 2, minutes)) return false;
    if (at != text.size() || hours > 23 || minutes > 59) return false;
    // East is positive: "+01:00" gives 3600 and "-0530" gives -19800. The caller subtracts this to
    // reach UTC.
    offsetSeconds = sign * (hours * 3600 + minutes * 60);
    return true;
}

} // namespace

// The field is compared whole and untrimmed, so "-" is missing but "-1" and a lone space are not.
bool isMissingField(std::string_view field) {
    return field.empty() || field == "-" || equalsIgnoringCase(field, "na") ||
           equalsIgnoringCase(field, "n/a") || equalsIgnoringCase(field, "nan") ||
           equalsIgnoringCase(field, "null");
}

const char* readShortDecimal(const char* p, const char* end, char separator, double& value) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    std::uint64_t mantissa = 0;
    int significant = 0;
    int digits = 0;
    // Goes down by one for each digit after the separator: "12.5" leaves mantissa 125 and exponent
    // -1, and 125 / 10 gives the value.
    int exponent = 0;
    for (; p < end && isDigit(*p); ++p, ++digits) {
        mantissa = mantissa * 10 + (*p - '0');
        // Leading zeros do not count, so "0.001" has one significant digit.
        significant += mantissa != 0;
    }
    if (p < end && *p == separator) {
        for (++p; p < end && isDigit(*p); ++p, ++digits, --exponent) {
            mantissa = mantissa * 10 + (*p - '0');
            significant += mantissa != 0;
        }
    }
    if (digits == 0 || significant > 19 || mantissa > (std::uint64_t(1) << 53) || exponent < -22)
        return nullptr;
    // A point is refused even when the separator is a comma; otherwise "1.5" would be read as 1
    // with the rest left over.
    if (p < end && (*p == 'e' || *p == 'E' || *p == separator || *p == '.' || isDigit(*p))) return nullptr;
    const double magnitude = static_cast<double>(mantissa) / kPowers[-exponent];
    // The sign is applied to the double, not the integer, so "-0" keeps its negative zero.
    value = negative ? -magnitude : magnitude;
    return p;
}

bool readDecimal(std::string_view field, bool decimalComma, double& value) {
    const char separator = decimalComma ? ',' : '.';
    if (readShortDecimal(field.data(), field.data() + field.size(), separator, value) ==
        field.data() + field.size())
        return true;
    if (!hasDecimalGrammar(field, separator)) return false;
    // from_chars takes no leading plus. The grammar check has already made sure that no second
    // sign follows.
    if (field.front() == '+') field.remove_prefix(1);
    // Declared outside the branch because `field` views its characters until the conversion is
    // done.
    std::string pointed;
    if (decimalComma) {
        pointed.assign(field);
        for (char& c : pointed)
            if (c == ',') c = '.';
        field = pointed;
    }
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    if (result.ec == std::errc::result_out_of_range) return readOutOfRange(field, value);
    return result.ec == std::errc() && result.ptr == field.data() + field.size();
}

bool readDateTime(std::string_view text, double& seconds) {
    std::size_t at = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    // Each length test stands before the read of text[at++], so a text cut short fails without
    // reading past its end.
    if (!readDigits(text, at, 4, year) || at >= text.size() || text[at++] != '-' ||
        !readDigits(text, at, 2, month) || at >= text.size() || text[at++] != '-' ||
        !readDigits(text, at, 2, day))
        return false;
    // The month is checked first because daysInMonth relies on it.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return false;
    int hours = 0;
    int minutes = 0;
    double second = 0;
    if (at < text.size() && (text[at] == 'T' || text[at] == 't' || text[at] == ' ')) {
        ++at;
        if (!readDigits(text, at, 2, hours) || at >= text.size() || text[at++] != ':' ||
            !readDigits(text, at, 2, minutes))
            return false;
        if (at < text.size() && text[at] == ':') {
            ++at;
            // Stopping at anything but a digit or point keeps from_chars from taking an exponent
            // as part of the seconds.
            std::size_t end = at;
            while (end < text.size() && (isDigit(text[end]) || text[end] == '.'))
                ++end;
            if (end - at < 2 || !isDigit(text[at]) || !isDigit(text[at + 1]) ||
                (end - at > 2 && text[at + 2] != '.'))
                return false;
            // `at` moves to where the number really ended, so in "07.1.2" the second point is left
            // for readZone, which refuses it.
            at = std::from_chars(text.data() + at, text.data() + end, second).ptr - text.data();
        }
        // Seconds from 60 up to 61 let a leap second through; 23:59:60 gives the same value as the
        // following midnight.
        if (hours > 23 || minutes > 59 || second >= 61) return false;
    }
    int offset = 0;
    if (!readZone(text, at, offset)) return false;
    // Summed in 64-bit integers, so that only adding the fraction can round. 01:00 on 1970-01-01
    // at +01:00 gives 3600 - 3600 = 0.
    const long long whole = daysFromCivil(year, month, day) * 86400 + hours * 3600 + minutes * 60 - offset;
    seconds = static_cast<double>(whole) + second;
    return true;
}
