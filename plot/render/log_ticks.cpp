#include "plot/render/log_ticks.h"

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

void addLine(std::vector<LogTick>& ticks, double min, double max, int mantissa, int exponent, bool major) {
    const double value = decimalValue(mantissa, exponent);
    if (value < min || value > max) return;
    ticks.push_back({value, major, major ? logTickLabel(mantissa, exponent) : std::string()});
}

} // namespace

std::string logTickLabel(int mantissa, int exponent) {
    if (exponent >= kPlainLowest && exponent <= kPlainHighest) {
        char text[32];
        if (exponent >= 0)
            std::snprintf(text, sizeof text, "%.0f", decimalValue(mantissa, exponent));
        else
            std::snprintf(text, sizeof text, "%.*f", -exponent, decimalValue(mantissa, exponent));
        return text;
    }
    const std::string power = "10" + superscript(exponent);
    return mantissa == 1 ? power : std::to_string(mantissa) + "×" + power;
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
        for (int e = first; e <= last; ++e)
            for (int m = 1; m <= 9; ++m)
                addLine(ticks, lo, hi, m, e, labelled < 2 || m == 1 || m == 2 || m == 5);
        return ticks;
    }

    const int stride = decadeStride(last - first);
    const bool minors = last - first <= kMostMinorDecades;
    for (int e = first; e <= last; ++e) {
        addLine(ticks, lo, hi, 1, e, ((e % stride) + stride) % stride == 0);
        if (!minors) continue;
        for (int m = 2; m <= 9; ++m)
            addLine(ticks, lo, hi, m, e, false);
    }
    return ticks;
}
