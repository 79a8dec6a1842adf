#include "plot/render/nice_numbers.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr float kLargestSeriesValue = 2.0e38f;

// The decimal exponent and the single-precision mantissa of the logarithm of a series candidate.
struct LogParts {
    int xexp;       // floor of the logarithm
    float logxmant; // logarithm minus xexp, in [0, 1]
};

LogParts logParts(float input) {
    const float tmp = static_cast<float>(std::log10(static_cast<double>(input)));
    const int xexp = static_cast<int>(std::floor(tmp));
    const float logxmant = static_cast<float>(static_cast<double>(tmp) - xexp);
    return {xexp, logxmant};
}

bool hasNoSeriesValue(float input) {
    return std::isnan(input) || input <= 0.0f;
}

float seriesValue(int xexp, int xmant) {
    const double value = std::pow(10.0, xexp) * xmant;
    if (value > FLT_MAX) return kLargestSeriesValue;
    return static_cast<float>(value);
}

const double kLog2 = std::log10(2.0);
const double kLog5 = std::log10(5.0);

} // namespace

float round_up125(float input) {
    if (hasNoSeriesValue(input)) return 1.0f;
    if (std::isinf(input)) return kLargestSeriesValue;
    const auto [xexp, logxmant] = logParts(input);
    const double m = logxmant;
    int xmant = 10;
    if (m == 0.0)
        xmant = 1;
    else if (m < kLog2)
        xmant = 2;
    else if (m < kLog5)
        xmant = 5;
    return seriesValue(xexp, xmant);
}

float round_down125(float input) {
    if (hasNoSeriesValue(input)) return 1.0f;
    if (std::isinf(input)) return kLargestSeriesValue;
    const auto [xexp, logxmant] = logParts(input);
    const double m = logxmant;
    int xmant = 5;
    if (m < kLog2)
        xmant = 1;
    else if (m < kLog5)
        xmant = 2;
    return seriesValue(xexp, xmant);
}

float closest125(float input) {
    if (hasNoSeriesValue(input)) return 1.0f;
    if (std::isinf(input)) return kLargestSeriesValue;
    const auto [xexp, logxmant] = logParts(input);
    const double m = logxmant;
    int xmant = 10;
    if (m < 0.15)
        xmant = 1;
    else if (m < 0.5)
        xmant = 2;
    else if (m < 0.85)
        xmant = 5;
    return seriesValue(xexp, xmant);
}
