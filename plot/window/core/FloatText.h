// Numbers of a saved data file: a value stored as a float must read back as the same float, bit
// for bit, or a save and reload would change the data (1000001 and 1000002 would both become
// 1e+06).
#pragma once

#include <string>

// Appends `value` as "%g" writes it when that text reads back (as the reader reads it, rounded to
// float) to the float nearest `value`; otherwise with the fewest further significant digits that
// do. Values beyond the float range are written as "%g" writes them.
void appendFloatText(std::string& out, double value);
