#include "plot/render/log_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kPlainLowest = -3; // 0.001
constexpr int kPlainHighest = 4; // 10000
constexpr int kMostDecadeLines = 12;

// m x 10^exponent as the nearest double, built from its decimal text so that 0.3 is 0.3.
double decimalValue(int mantissa, int exponent) {
    char text[32];
    std::snprintf(text, sizeof text, "%de%d", mantissa, exponent);
    return std::strtod(text, nullptr);
}

std::string superscript(int value) {
    static const char* const kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = value < 0 ? "⁻" : "";
    const std::string digits = std::to_string(value < 0 ? -value : value);
    for (char d : digits)
        text += kDigits[d - '0'];
    return text;
}

// Decades between two labelled lines: 1, 2, 5, 10, 20, ... so that at most kMostDecadeLines remain.
int decadeStride(int decades) {
    for (int stride = 1;; stride *= 10)
        for (int m : {1, 2, 5})
            if (decades / (stride * m) < kMostDecadeLines) return stride * m;
}

// Decades between the fainter decade lines among labelled lines `stride` decades apart: every
// decade while the stride is 1, 2 or 5, else a fifth of the stride (10 gives 2, 100 gives 20), so
// that an axis of hundreds of decades keeps its lines apart.
int decadeLineStride(int stride) {
    return stride <= 5 ? 1 : stride / 5;
}

bool isPlain(int exponent) {
    return exponent >= kPlainLowest && exponent <= kPlainHighest;
}

std::string powerLabel(int mantissa, int exponent) {
    const std::string power = "10" + superscript(exponent);
    return mantissa == 1 ? power : std::to_string(mantissa) + "×" + power;
}

// A line of the axis before it is labelled.
struct Line {
    int mantissa;
    int exponent;
    bool major;
    long steps;
};

void addLine(std::vector<Line>& lines, double min, double max, int mantissa, int exponent, bool major,
             long steps) {
    const double value = decimalValue(mantissa, exponent);
    if (value < min || value > max) return;
    lines.push_back({mantissa, exponent, major, major ? steps : 0});
}

// The lines with their labels: all of them powers where any needs to be one.
std::vector<LogTick> withLabels(const std::vector<Line>& lines) {
    const bool powers =
        std::ranges::any_of(lines, [](const Line& line) { return line.major && !isPlain(line.exponent); });
    std::vector<LogTick> ticks;
    ticks.reserve(lines.size());
    for (const Line& line : lines) {
        std::string label;
        if (line.major)
            label = powers ? powerLabel(line.mantissa, line.exponent)
                           : logTickLabel(line.mantissa, line.exponent);
        ticks.push_back(
            {decimalValue(line.mantissa, line.exponent), line.major, std::move(label), line.steps});
    }
    return ticks;
}

// The place of m x 10^exponent among the 1-2-5 values (all nine mantissas when `everyMantissa`).
long stepsUnderADecade(int mantissa, int exponent, bool everyMantissa) {
    if (everyMantissa) return 9L * exponent + (mantissa - 1);
    return 3L * exponent + (mantissa == 1 ? 0 : mantissa == 2 ? 1 : 2);
}

} // namespace

std::string logTickLabel(int mantissa, int exponent) {
    if (isPlain(exponent)) {
        char text[32];
        if (exponent >= 0)
            std::snprintf(text, sizeof text, "%.0f", decimalValue(mantissa, exponent));
        else
            std::snprintf(text, sizeof text, "%.*f", -exponent, decimalValue(mantissa, exponent));
        return text;
    }
    return powerLabel(mantissa, exponent);
}

std::vector<LogTick> logTicks(double min, double max) {
    std::vector<LogTick> ticks;
    if (!std::isfinite(min) || !std::isfinite(max) || !(min > 0) || !(max > min)) return ticks;
    // A hair of tolerance, so that limits that are decades in single precision keep their lines.
    const double lo = min * (1 - 1e-6), hi = max * (1 + 1e-6);
    const int first = static_cast<int>(std::floor(std::log10(lo)));
    const int last = static_cast<int>(std::floor(std::log10(hi)));

    if (std::log10(max) - std::log10(min) < 1) {
        // Shorter than a decade: 1-2-5 lines labelled, the other whole mantissas minor; where
        // fewer than two 1-2-5 lines fall in, every whole mantissa is labelled.
        int labelled = 0;
        for (int e = first; e <= last; ++e)
            for (int m : {1, 2, 5}) {
                const double v = decimalValue(m, e);
                labelled += v >= lo && v <= hi;
            }
        std::vector<Line> lines;
        for (int e = first; e <= last; ++e)
            for (int m = 1; m <= 9; ++m)
                addLine(lines, lo, hi, m, e, labelled < 2 || m == 1 || m == 2 || m == 5,
                        stepsUnderADecade(m, e, labelled < 2));
        return withLabels(lines);
    }

    const int stride = decadeStride(last - first);
    const int lineStride = decadeLineStride(stride);
    const bool minors = last - first <= kMostMinorDecades;
    std::vector<Line> lines;
    for (int e = first; e <= last; ++e) {
        if (e % lineStride != 0) continue;
        addLine(lines, lo, hi, 1, e, e % stride == 0, e / stride);
        if (!minors) continue;
        for (int m = 2; m <= 9; ++m)
            addLine(lines, lo, hi, m, e, false, 0);
    }
    return withLabels(lines);
}
