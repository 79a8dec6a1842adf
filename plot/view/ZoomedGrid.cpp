#include "plot/view/ZoomedGrid.h"

#include "plot/render/nice_numbers.h"

#include <cmath>

namespace {

// A line this close to a limit, in steps, is taken as on it: the quotient of two decimals that
// binary fractions only approximate can miss a whole number by a few units in the last place.
constexpr double kOnLimit = 1.0e-9;

// A whole number times ten to `power`, rounded once: powers of ten up to 1e22 are exact doubles,
// while a negative power (0.1) is not, so those divide instead of multiplying.
double decimal(double whole, int power) {
    return power < 0 ? whole / std::pow(10.0, -power) : whole * std::pow(10.0, power);
}

} // namespace

double ZoomedGrid::value(int k) const {
    return decimal((firstMultiple + k) * mantissa, power);
}

ZoomedGrid zoomedGrid(double lo, double hi, SeriesPrecision precision) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(hi > lo)) return {};
    // The series value may come in single precision (0.2 as 0.200000003); its decimal digits are
    // what the lines stand on.
    const double series = precision == SeriesPrecision::Double
                              ? closest125(hi - lo)
                              : static_cast<double>(closest125(static_cast<float>(hi - lo)));
    const int exponent = static_cast<int>(std::floor(std::log10(series)));
    const int mantissa = static_cast<int>(std::lround(series / std::pow(10.0, exponent)));
    ZoomedGrid grid;
    grid.mantissa = mantissa == 10 ? 1 : mantissa;
    grid.power = (mantissa == 10 ? exponent + 1 : exponent) - 1; // a tenth of the series value
    grid.step = decimal(grid.mantissa, grid.power);
    if (!std::isfinite(grid.step) || !(grid.step > 0)) return {};
    const double first = std::ceil(lo / grid.step - kOnLimit);
    const double last = std::floor(hi / grid.step + kOnLimit);
    const double count = last - first + 1;
    if (!(count >= 0) || count > kMaxZoomedGridLines) return {};
    grid.firstMultiple = first;
    grid.count = static_cast<int>(count);
    return grid;
}
