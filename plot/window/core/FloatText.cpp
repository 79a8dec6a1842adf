#include "plot/window/core/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kFloatDigits = 9; // enough for any float to read back exactly

std::string formatted(double value, int digits) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

} // namespace

void appendFloatText(std::string& out, double value) {
    const auto stored = static_cast<float>(value);
    if (!std::isfinite(stored)) {
        out += formatted(value, 6);
        return;
    }
    for (int digits = 6; digits <= kFloatDigits; ++digits) {
        const std::string text = formatted(value, digits);
        if (std::strtof(text.c_str(), nullptr) == stored) {
            out += text;
            return;
        }
    }
    // A value halfway between two floats: its decimal forms may round the other way; the float
    // itself always reads back.
    out += formatted(stored, kFloatDigits);
}
