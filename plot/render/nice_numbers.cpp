#include "plot/render/nice_numbers.h"

#include <cmath>
#include <limits>

namespace {

// The largest series value each precision holds: 2e38 for a float, 1e308 for a double.
template <typename Real> constexpr Real kLargestSeriesValue = Real(2.0e38f);
template <> constexpr double kLargestSeriesValue<double> = 1.0e308;

// The decimal exponent and the mantissa of the logarithm of a series candidate, the logarithm held
// in the candidate's own precision.
template <typename Real> struct LogParts {
    int xexp;      // floor of the logarithm
    Real logxmant; // logarithm minus xexp, in [0, 1]
};

template <typename Real> LogParts<Real> logParts(Real input) {
    const Real tmp = static_cast<Real>(std::log10(static_cast<double>(input)));
    const int xexp = static_cast<int>(std::floor(tmp));
    const Real logxmant = static_cast<Real>(static_cast<double>(tmp) - xexp);
    return {xexp, logxmant};
}

template <typename Real> bool hasNoSeriesValue(Real input) {
    return std::isnan(input) || input <= Real(0);
}

template <typename Real> Real seriesValue(int xexp, int xmant) {
    const double value = std::pow(10.0, xexp) * xmant;
    if (value > std::numeric_limits<Real>::max()) return kLargestSeriesValue<Real>;
    return static_cast<Real>(value);
}

const double kLog2 = std::log10(2.0);
const double kLog5 = std::log10(5.0);

// The mantissa (1, 2, 5 or 10) each rule picks for a logarithm mantissa m.
int mantissaUp(double m) {
    if (m == 0.0) return 1;
    if (m < kLog2) return 2;
    if (m < kLog5) return 5;
    return 10;
}
int mantissaDown(double m) {
    if (m < kLog2) return 1;
    if (m < kLog5) return 2;
    return 5;
}
int mantissaClosest(double m) {
    if (m < 0.15) return 1;
    if (m < 0.5) return 2;
    if (m < 0.85) return 5;
    return 10;
}

template <typename Real> Real onSeries(Real input, int (*mantissa)(double)) {
    if (hasNoSeriesValue(input)) return Real(1);
    if (std::isinf(input)) return kLargestSeriesValue<Real>;
    const auto [xexp, logxmant] = logParts(input);
    return seriesValue<Real>(xexp, mantissa(logxmant));
}

} // namespace

float round_up125(float input) {
    return onSeries(input, mantissaUp);
}
float round_down125(float input) {
    return onSeries(input, mantissaDown);
}
float closest125(float input) {
    return onSeries(input, mantissaClosest);
}
double round_up125(double input) {
    return onSeries(input, mantissaUp);
}
double round_down125(double input) {
    return onSeries(input, mantissaDown);
}
double closest125(double input) {
    return onSeries(input, mantissaClosest);
}
