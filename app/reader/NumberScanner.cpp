#include "app/reader/NumberScanner.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <system_error>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exponent digits beyond this cannot change whether a number fits a float; holding the value here
// keeps the arithmetic below in range for any length of input.
constexpr long long kExponentCap = 1000000;

} // namespace

bool scanFloat(const char* text, ScannedFloat& out) {
    const char* p = text;
    while (isScanSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;

    // Mantissa. `magnitude` ends as the decimal exponent of the first non-zero digit plus one, which
    // tells an overflow from an underflow when the value does not fit.
    const char* mantissa = p;
    long long magnitude = 0;
    bool seenNonZero = false;
    int digits = 0;
    for (; isDigit(*p); ++p, ++digits) {
        if (*p != '0') seenNonZero = true;
        if (seenNonZero && magnitude < kExponentCap) ++magnitude;
    }
    if (*p == '.') {
        ++p;
        for (; isDigit(*p); ++p, ++digits) {
            if (*p != '0') seenNonZero = true;
            if (!seenNonZero && magnitude > -kExponentCap) --magnitude;
        }
    }
    if (digits == 0) return false;

    // Exponent. An "e" without digits after it (with or without a sign) is taken along with the
    // number, as the C library's scanf takes it: "1e 5" reads as 1 and 5 rather than ending the
    // line at the "e", so a number written by a careless formatter costs only its exponent.
    const char* numberEnd = p;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool negativeExponent = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        long long exponent = 0;
        const char* exponentDigits = q;
        for (; isDigit(*q); ++q) {
            if (exponent < kExponentCap) exponent = exponent * 10 + (*q - '0');
        }
        if (q != exponentDigits) {
            numberEnd = q;
            magnitude += negativeExponent ? -exponent : exponent;
        }
        p = q;
    }

    float value = 0;
    const auto result = std::from_chars(mantissa, numberEnd, value, std::chars_format::general);
    out.outOfRange = false;
    if (result.ec == std::errc::result_out_of_range) {
        // A non-zero value that rounds to zero is no error: strtof gives 0 for it as well.
        out.outOfRange = seenNonZero && magnitude > 0;
        value = out.outOfRange ? FLT_MAX : 0.0f;
    }
    out.value = negative ? -value : value;
    out.consumed = static_cast<int>(p - text);
    return true;
}

int scanInt(const char* text, int& value) {
    const char* p = text;
    while (isScanSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!isDigit(*p)) return 0;
    long long magnitude = 0;
    for (; isDigit(*p); ++p) {
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (*p - '0');
    }
    if (negative) magnitude = -magnitude;
    value = static_cast<int>(magnitude < INT_MIN ? INT_MIN : magnitude > INT_MAX ? INT_MAX : magnitude);
    return static_cast<int>(p - text);
}
