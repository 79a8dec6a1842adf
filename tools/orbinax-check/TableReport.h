// The checker's report on a table (CSV, TSV): how it was read and its sets by name. A table's
// values are doubles and a missing value is part of the data, so its points are listed row by
// row, with null where a value is missing, instead of as the classic sets' single-precision points.
#pragma once

class JsonWriter;
struct Table;
struct TablePlot;

// "delimiter" as --delimiter takes it ("tab", "space" for runs of blanks, or the character; null
// for a table of one column) and the "decimal" separator.
void writeTableLayout(JsonWriter& json, const Table& table);

// "sets": each set's "name", "npoints" (rows with both values), "y_axis_no", and with `points`
// its "x" and "y" for every data row in order.
void writeTableSets(JsonWriter& json, const TablePlot& plot, bool points);
