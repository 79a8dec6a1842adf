// A table ready to be drawn: its columns, and for each set (a column on the left or right axis) the
// min/max summary the curve is drawn from at any resolution. Built once when a table is read;
// shared, never changed, by every picture of it (a reload makes a new one).
#pragma once

#include "plot/table/MinMaxPyramid.h"
#include "plot/table/Table.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

struct TableSet {
    std::size_t column = 0; // index into Table::columns
    int axis = 0;           // 0 left axis, 1 right axis
    std::unique_ptr<MinMaxPyramid> summary;
};

struct TablePlot {
    Table table;
    std::vector<TableSet> sets; // in file order, left and right axis sets alike

    TablePlot() = default;
    TablePlot(const TablePlot&) = delete; // the summaries point into the table's columns
    TablePlot& operator=(const TablePlot&) = delete;

    // X values of every set; empty when X is the row number from 0.
    std::span<const double> x() const;
    std::span<const double> y(const TableSet& set) const { return table.columns[set.column].values; }
    const std::string& name(const TableSet& set) const { return table.columns[set.column].name; }
};

// The sets of `table` with their summaries, built on every core.
std::shared_ptr<const TablePlot> makeTablePlot(Table table);
