// Limits for values that are all equal, so that a flat curve runs across the middle of the frame:
// a tenth of their magnitude either side (one unit either side of 0), or a tenth of a decade either
// side of a value on a logarithmic scale. Limits that differ, and those of an axis without values
// (lo above hi), are left as they are.
#pragma once

void openEqualLimits(double& lo, double& hi, bool logarithmic);
