// A table's modified data as a table again: its delimiter and decimal separator, a header of the
// column names, the X column and every set in file order, offsets added, each number in the
// shortest form that reads back as the same double, a missing value as an empty field. An X column
// of date-times is written as date-times in UTC, exact to the same double.
#pragma once

#include <string>

struct TablePlot;

struct TableOffsets {
    double x = 0;
    double left = 0;  // added to every left-axis set
    double right = 0; // added to every right-axis set
};

std::string savedTableText(const TablePlot& plot, const TableOffsets& offsets);
