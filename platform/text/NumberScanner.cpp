#include "platform/text/NumberScanner.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdint>
#include <system_error>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exponent digits beyond this cannot change whether a number fits a float; holding the value here
// keeps the arithmetic below in range for any length of input.
constexpr long long kExponentCap = 1000000;

// Up to this many digits the mantissa fits a 64-bit integer.
constexpr long long kExactDigits = 19;

// The decimal exponent of the first non-zero digit of the mantissa [integer, integerEnd) "."
// [fraction, fractionEnd), plus one: 3 for 123.4, -2 for 0.001, 0 when every digit is 0.
long long decimalMagnitude(const char* integer, const char* integerEnd, const char* fraction,
                           const char* fractionEnd) {
    for (const char* d = integer; d < integerEnd; ++d) {
        if (*d != '0') return integerEnd - d;
    }
    for (const char* d = fraction; d < fractionEnd; ++d) {
        if (*d != '0') return -(d - fraction);
    }
    return 0;
}

// The common cases without the general conversion. A mantissa up to 2^24 and a power of ten up to
// 10^10 are exact floats, so one float product or quotient is the correctly rounded result.
// Failing that, a mantissa below 2^53 and a power up to 10^22 are exact doubles, so their product
// or quotient is the correctly rounded double; rounding that to float is then correct too, unless
// it lies exactly halfway between two floats (the one case where rounding twice can differ from
// rounding once) or outside the range of normal floats. Those go to the general conversion.
bool exactFloat(std::uint64_t decimal, long long exponent, float& value) {
    static constexpr float kFloatPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                             1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (decimal <= (std::uint64_t{1} << 24) && exponent >= -10 && exponent <= 10) {
        const auto mantissa = static_cast<float>(decimal);
        value = exponent < 0 ? mantissa / kFloatPowers[-exponent] : mantissa * kFloatPowers[exponent];
        return true;
    }
    if (decimal > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
    const auto mantissa = static_cast<double>(decimal);
    const double exact = exponent < 0 ? mantissa / kPowers[-exponent] : mantissa * kPowers[exponent];
    if (exact < FLT_MIN || exact > FLT_MAX) return false;
    const auto bits = std::bit_cast<std::uint64_t>(exact);
    constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1; // double bits a float drops
    if ((bits & kBelowFloat) == std::uint64_t{1} << 28) return false;
    value = static_cast<float>(exact);
    return true;
}

// Both numbers may stand after white space and a sign.
const char* skipSpaceAndSign(const char* p, bool& negative) {
    while (isScanSpace(*p))
        ++p;
    negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    return p;
}

} // namespace

bool scanFloat(const char* text, ScannedFloat& out) {
    bool negative = false;
    const char* p = skipSpaceAndSign(text, negative);

    // Mantissa: digits with an optional point, at least one digit. `decimal` holds its digits as an
    // integer while there are no more than kExactDigits of them.
    const char* const mantissa = p;
    std::uint64_t decimal = 0;
    for (; isDigit(*p); ++p)
        decimal = decimal * 10 + static_cast<unsigned>(*p - '0');
    const char* const integerEnd = p;
    const char* fraction = p;
    if (*p == '.') {
        fraction = ++p;
        for (; isDigit(*p); ++p)
            decimal = decimal * 10 + static_cast<unsigned>(*p - '0');
    }
    const char* const mantissaEnd = p;
    const long long fractionDigits = p - fraction;
    const long long digits = (integerEnd - mantissa) + fractionDigits;
    if (digits == 0) return false;

    // Exponent. An "e" without digits after it (with or without a sign) is taken along with the
    // number, as the C library's scanf takes it: "1e 5" reads as 1 and 5 rather than ending the
    // line at the "e", so a number written by a careless formatter costs only its exponent.
    const char* numberEnd = mantissaEnd;
    long long exponent = 0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        const bool negativeExponent = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        const char* exponentDigits = q;
        for (; isDigit(*q); ++q) {
            if (exponent < kExponentCap) exponent = exponent * 10 + (*q - '0');
        }
        if (q != exponentDigits) numberEnd = q;
        if (negativeExponent) exponent = -exponent;
        p = q;
    }

    out.consumed = static_cast<int>(p - text);
    out.outOfRange = false;
    float value = 0;
    if (digits > kExactDigits || !exactFloat(decimal, exponent - fractionDigits, value)) {
        const auto result = std::from_chars(mantissa, numberEnd, value, std::chars_format::general);
        if (result.ec == std::errc::result_out_of_range) {
            // A value too small for a float is 0, as strtof gives it; only a large one is an error.
            out.outOfRange = decimalMagnitude(mantissa, integerEnd, fraction, mantissaEnd) + exponent > 0;
            value = out.outOfRange ? FLT_MAX : 0.0f;
        }
    }
    out.value = negative ? -value : value;
    return true;
}

int scanInt(const char* text, int& value) {
    bool negative = false;
    const char* p = skipSpaceAndSign(text, negative);
    if (!isDigit(*p)) return 0;
    long long magnitude = 0;
    for (; isDigit(*p); ++p) {
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (*p - '0');
    }
    if (negative) magnitude = -magnitude;
    value = static_cast<int>(magnitude < INT_MIN ? INT_MIN : magnitude > INT_MAX ? INT_MAX : magnitude);
    return static_cast<int>(p - text);
}
