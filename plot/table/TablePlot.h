// A table ready to be drawn: its columns, and for each set (a column on the left or right axis) the
// min/max summary the curve is drawn from at any resolution. Built once when a table is read;
// shared, never changed, by every picture of it (a reload makes a new one).
//
// The values live in column stores that a plot read on from a grown file shares with the plot it
// grew from: the new rows are written past the end of what the older plot shows, so neither a copy
// of the columns nor a second pass over them is needed, and the older plot is drawn on unchanged.
#pragma once

#include "plot/table/ColumnStore.h"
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
    Table table; // the layout, names, messages and reading state; its columns' values are in `stores`
    std::vector<std::shared_ptr<ColumnStore>> stores; // one per column, `table.rows` values each
    std::vector<TableSet> sets;                       // in file order, left and right axis sets alike

    TablePlot() = default;
    TablePlot(const TablePlot&) = delete; // the summaries point into the stores
    TablePlot& operator=(const TablePlot&) = delete;

    std::span<const double> values(std::size_t column) const;
    // X values of every set; empty when X is the row number from 0.
    std::span<const double> x() const;
    std::span<const double> y(const TableSet& set) const { return values(set.column); }
    const std::string& name(const TableSet& set) const { return table.columns[set.column].name; }
};

// The sets of `table` with their summaries, built on every core.
std::shared_ptr<const TablePlot> makeTablePlot(Table table);

// The plot of `grown`, the rows a read on from `plot`'s file added (Table::firstRow on), with the
// rows of `plot` before them. Null when its sets are not `plot`'s (a column that held no number
// now does) or when the memory for the rows cannot be had.
std::shared_ptr<const TablePlot> grownTablePlot(const TablePlot& plot, Table grown);
