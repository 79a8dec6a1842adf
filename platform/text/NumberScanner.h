// Reads the numbers of a data file: the decimal grammar of the standard "%f" and "%d" conversions
// and nothing more. A number is leading white space, an optional sign, digits with an optional
// decimal point (at least one digit), and an optional exponent. Words such as "inf" or "nan" and
// hexadecimal forms are not numbers here.
//
// The value is rounded to single precision exactly as strtof rounds it. A value beyond the float
// range is reported as out of range (held at the largest float of its sign); one too small for a
// float becomes 0 or a subnormal, as strtof gives it.
#pragma once

struct ScannedFloat {
    float value = 0;         // the number, rounded to single precision
    int consumed = 0;        // characters taken, leading white space included
    bool outOfRange = false; // beyond the float range; value holds +/- the largest float
};

// Reads one number at `text` (zero-terminated). Returns false, leaving `out` untouched, when no
// number starts there.
bool scanFloat(const char* text, ScannedFloat& out);

// Reads one decimal integer at `text` like "%d": white space, optional sign, digits. A value beyond
// the int range is held at the nearest int. Returns the characters taken, or 0 when none is there.
int scanInt(const char* text, int& value);

// White space as the standard conversions skip it in the C locale.
inline bool isScanSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
