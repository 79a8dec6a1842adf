#include "plot/render/tick_label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

static_assert(kLabelField >= kLongestTickLabel, "labstr must hold every tick label whole");

namespace {

// Room for any of the formats below, with margin; snprintf cuts rather than overflows.
constexpr int kFormatBuffer = 64;

std::string formatted(const char* format, int digits, double a) {
    char text[kFormatBuffer];
    std::snprintf(text, sizeof text, format, digits, a);
    return text;
}

// Decimal exponent of the leading digit of |value|; 0 for 0 and values that are not finite.
int leadingExponent(double value) {
    if (value == 0 || !std::isfinite(value)) return 0;
    return static_cast<int>(std::floor(std::log10(std::fabs(value))));
}

} // namespace

LabelDigits labelDigits(double min, double max, double step) {
    if (!(step > 0) || !std::isfinite(step)) return {};
    const int top = std::max(leadingExponent(min), leadingExponent(max));
    const int stepExponent = leadingExponent(step);
    // One digit more than the step's place needs, for steps like 0.25; at most what a double holds.
    const int significant = std::clamp(top - stepExponent + 2, 4, 17);
    return {significant, std::clamp(-stepExponent + 1, 2, 17)};
}

std::string formatLabel(int labl_cnvt, double value, LabelDigits digits) {
    switch (labl_cnvt) {
    case IDM_LABEL_AUTO:
        return formatted("%.*g", digits.significant, value);
    case IDM_LABEL_SCI:
        return formatted("%.*e", digits.significant - 2, value);
    case IDM_LABEL_FIXED:
        return formatted("%.*f", digits.decimals, value);
    default:
        return {};
    }
}

double labelledGridValue(double value, double step) {
    if (!std::isfinite(step)) return value;
    return std::fabs(value) < 1e-5 * std::fabs(step) ? 0.0 : value;
}

bool plotModulusApplies(float modulus) {
    // Same test as "the modulus truncated to an integer is not 0", without converting a value that
    // an int cannot hold.
    return std::isfinite(modulus) && std::fabs(modulus) >= 1.0f;
}

std::string formatModulusLabel(float value, float modulus) {
    const float whole = static_cast<float>(std::floor(static_cast<double>(value) / modulus));
    const float rest = static_cast<float>(static_cast<double>(value) - static_cast<double>(whole) * modulus);
    char text[kFormatBuffer];
    std::snprintf(text, sizeof text, "%.2gm +%.3g", static_cast<double>(whole), static_cast<double>(rest));
    return text;
}

std::string axisLabel(int labl_cnvt, double value, float plot_modulus, bool decibel_axis, int k,
                      LabelDigits digits) {
    std::string text = plotModulusApplies(plot_modulus)
                           ? formatModulusLabel(static_cast<float>(value), plot_modulus)
                           : formatLabel(labl_cnvt, value, digits);
    if (decibel_axis && k >= 1) text += "dB";
    return text;
}

void storeLabstr(RendererStatics& statics, std::string_view text) {
    const size_t length = std::min(text.size(), sizeof statics.labstr - 1);
    std::memcpy(statics.labstr, text.data(), length);
    statics.labstr[length] = '\0';
}
