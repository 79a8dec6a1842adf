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

// `table`, read from `bytes` whole, holds what the fields say as one scan of the records from its
// first data line reads them, field by field: values, number counts and faults with their lines.
// That is the reading in its plainest form, without pieces, threads or the short-decimal path.
void checkFields(const Table& table, std::string_view bytes);

// `other` holds what `whole` holds, values bit for bit, from its firstRow on (a read on from a grown
// file holds only the new rows).
void checkSameTable(const Table& whole, const Table& other);

// Every set's summary gives the extremes of its points and knows whether its X is sorted; on a
// sorted X its decimation keeps the first, last, lowest and highest point of every run in every
// pixel column, breaking the line only where a value is missing. The curve drawn from a set has no
// stray NaN, and on a sorted X never goes back in x.
void checkSummaries(const TablePlot& plot);

// The two plots' sets have the same summaries: the same extremes and the same decimations.
void checkSameSummaries(const TablePlot& a, const TablePlot& b);
