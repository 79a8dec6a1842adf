// Checks of what the table reader gives, for the fuzz runs: a table the rest of the program can
// trust, two reads that must agree to the bit, and the summaries and curves drawn from a plot's
// sets. A failed check stops the run where the fault is (see FuzzInput.h).
#pragma once

#include "plot/table/Table.h"
#include "plot/table/TablePlot.h"

#include <string_view>

// `table`, read from `bytes`, is consistent: every column holds its rows, numbers are finite and
// counted, the sets, X column, captions and messages follow from the columns, and the resume point
// lies at a line end of `bytes`. `accepted`: the read was not refused.
void checkTable(const Table& table, std::string_view bytes, bool accepted);

// `other` holds what `whole` holds, values bit for bit, from its firstRow on (a read on from a grown
// file holds only the new rows).
void checkSameTable(const Table& whole, const Table& other);

// Every set's summary gives the extremes of its points, and on a sorted X its decimation keeps the
// first, last, lowest and highest point of every run in every pixel column, breaking the line only
// where a value is missing; the curve drawn from it has no stray NaN and never goes back in x.
void checkSummaries(const TablePlot& plot);

// The two plots' sets have the same summaries: the same extremes and the same decimations.
void checkSameSummaries(const TablePlot& a, const TablePlot& b);
