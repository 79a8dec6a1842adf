// The lines of a logarithmic axis in the clear style: a labelled line at every decade (every few
// decades on a long axis) with fainter minor lines at 2..9 times each decade, or labelled 1-2-5
// lines on an axis shorter than a decade. On an axis of many decades only every 2nd, 5th, 10th ...
// decade line is labelled, so that at most a dozen labels remain. Pure function of the limits; placing and
// drawing the lines, and thinning labels that would touch, is the caller's. Where any labelled line
// of an axis needs the power form, every label of the axis is a power (10¹, 2×10⁴), so that the
// axis reads one way.
//
// Edges: limits that are not finite, not positive or not increasing give no lines. Minor lines
// are left out on axes of more than kMostMinorDecades decades, where they would merge, and on an
// axis whose labels are ten decades apart or more the fainter decade lines between them are a
// fifth of that apart, so that hundreds of decades do not fill the frame grey.
#pragma once

#include <string>
#include <vector>

struct LogTick {
    double value = 0;  // axis value, inside [min, max] give or take a millionth
    bool major = true; // a labelled line; false for a fainter minor line
    std::string label; // UTF-8; empty for a minor line
    long steps = 0; // labelled lines from the one at 1 to this one, whatever the limits; 0 for a minor line
    friend bool operator==(const LogTick&, const LogTick&) = default;
};

inline constexpr int kMostMinorDecades = 10;

// Lines between `min` and `max` (both included), in increasing value.
std::vector<LogTick> logTicks(double min, double max);

// The label of m x 10^exponent (m 1..9): plain decimals from 0.001 to 10000 ("0.02", "5000"),
// else "10⁻⁴" for m = 1 and "2×10⁵" otherwise, with superscript digits.
std::string logTickLabel(int mantissa, int exponent);
