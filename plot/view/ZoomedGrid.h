// The grid of a zoomed axis: lines on whole multiples of a 1-2-5 step, chosen for the visible range
// by the same nice-number rule as the autoscaled grid (a tenth of the 1-2-5 value nearest the
// range), so a zoomed picture has about as many lines as the autoscaled one. Line values are
// computed as multiples, never by adding steps, so they carry no accumulated rounding and label as
// the short numbers they are.
//
// The values are in axis units as the limits are: decibels on a decibel axis, data units on a
// logarithmic one (its lines fall evenly in value, as in the autoscaled picture).
//
// The series value is found in the precision the plot keeps its scale in: single for a classic
// file, as its autoscaled grid is; double for a table, whose ranges may lie beyond a float's (a
// zoom deep into values near zero, or across the whole double range).
//
// Edges: limits that are crossed, equal or not finite, or a range the step cannot divide into at
// most kMaxZoomedGridLines lines, give no lines. A line on a limit counts as inside.
#pragma once

inline constexpr int kMaxZoomedGridLines = 100;

struct ZoomedGrid {
    double step = 0;          // distance between lines, axis units: mantissa times ten to power
    int mantissa = 1;         // 1, 2 or 5
    int power = 0;            // decimal exponent of the step
    double firstMultiple = 0; // the first line is at firstMultiple * step
    int count = 0;            // lines between the limits

    // The value of line k, the double nearest the decimal it stands for (0.3, not 3 * 0.1).
    double value(int k) const;
};

enum class SeriesPrecision { Single, Double };

ZoomedGrid zoomedGrid(double lo, double hi, SeriesPrecision precision = SeriesPrecision::Single);
