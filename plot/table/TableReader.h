// Reads a table: a text file of delimited columns (CSV, TSV and the like) with an optional header
// line. The layout is found from the first records (see TableLayout.h), the values are read to
// double precision, and a large file is read on every core without holding its text in memory.
//
// A table is refused, with a text for the user, when no set holds a number, when the chosen X
// column is not there, or when its values would not fit in the memory the system has free; the
// refusal comes before any of that memory is taken.
#pragma once

#include "plot/table/Table.h"
#include "plot/table/TableLayout.h"

#include <string>
#include <string_view>

struct TableReadResult {
    Table table;
    std::string refusal; // why the table cannot be plotted; empty when it can
};

// The layout of the table in the bytes of a file (see TableLayout.h), past a byte order mark and a
// first line such as "sep=;" that names the delimiter: its dataStart and headerLineEnds count from
// the start of `bytes`.
TableLayout fileLayout(std::string_view bytes, const TableOptions& options);

// Reads a table from the bytes of a file.
TableReadResult readTable(std::string_view bytes, const TableOptions& options);

// Reads a table from a file.
TableReadResult readTableFile(const std::string& path, const TableOptions& options);

enum class GrowthRead {
    Read,      // the new rows are in the table
    NotGrowth, // the file changed other than at its end (or is gone): read it whole again
    Refused,   // the new rows do not fit; the table is as it was
};

// Reads only what a file gained at its end since `table` was read from it. `bytes` is the whole
// file as it is now; `refusal` says why when the result is Refused.
GrowthRead readTableGrowth(std::string_view bytes, Table& table, std::string& refusal);

// The same for a file on disk, which reads only the new bytes, leaving `table` as it is: `grown`
// becomes the table read on, whose columns hold only the values from its firstRow (the row the read
// on starts at) on, to be put after the rows before. `table` is copied but for its values, which
// are not needed: a plot's table, whose values are in its stores, copies cheaply.
GrowthRead readTableFileGrowth(const std::string& path, const Table& table, Table& grown,
                               std::string& refusal);
