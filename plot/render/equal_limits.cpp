/*
 * Widens coinciding limits into a range: linear 50 becomes 45 to 55, 0 becomes -1 to 1,
 * logarithmic 100 about 79 to 126.
 */
#include "plot/render/equal_limits.h"

#include <cmath>

void openEqualLimits(double& lo, double& hi, bool logarithmic) {
    if (lo != hi) return;
    if (logarithmic) {
        lo /= std::pow(10.0, 0.1);
        hi *= std::pow(10.0, 0.1);
        return;
    }
    const double margin = lo == 0 ? 1.0 : std::fabs(lo) / 10.0;
    lo -= margin;
    hi += margin;
}
