#include "plot/table/TablePlot.h"

#include "plot/table/Parallel.h"

#include <algorithm>
#include <new>

namespace {

// The plot's sets in file order, each on the axis the reading chose for it, without summaries.
void addSets(TablePlot& plot) {
    const Table& t = plot.table;
    for (std::size_t column = 0; column < t.columns.size(); ++column) {
        const bool left = std::ranges::find(t.leftSets, column) != t.leftSets.end();
        const bool right = std::ranges::find(t.rightSets, column) != t.rightSets.end();
        if (left || right) plot.sets.push_back(TableSet{column, right ? 1 : 0, nullptr});
    }
}

} // namespace

std::span<const double> TablePlot::values(std::size_t column) const {
    return {stores[column]->data(), table.rows};
}

std::span<const double> TablePlot::x() const {
    if (!table.xColumn) return {};
    return values(*table.xColumn);
}

std::shared_ptr<const TablePlot> makeTablePlot(Table table) {
    auto plot = std::make_shared<TablePlot>();
    for (TableColumn& column : table.columns) {
        column.values.resize(table.rows);
        plot->stores.push_back(std::make_shared<ColumnStore>(std::move(column.values)));
        column.values = {};
    }
    plot->table = std::move(table);
    addSets(*plot);
    // Each summary reads its column once.
    inParallel(plot->sets.size(), usableCores(), [&plot](std::size_t i) {
        TableSet& set = plot->sets[i];
        set.summary = std::make_unique<MinMaxPyramid>(plot->x(), plot->y(set));
    });
    return plot;
}

std::shared_ptr<const TablePlot> grownTablePlot(const TablePlot& plot, Table grown) {
    // A column that held no number and now does becomes a set: the plot is another one then.
    if (grown.leftSets != plot.table.leftSets || grown.rightSets != plot.table.rightSets) return nullptr;
    auto next = std::make_shared<TablePlot>();
    const std::size_t at = grown.firstRow;
    try {
        for (std::size_t i = 0; i < grown.columns.size(); ++i) {
            std::vector<double>& added = grown.columns[i].values;
            next->stores.push_back(appendedStore(plot.stores[i], at, added));
            added = {};
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    grown.firstRow = 0;
    next->table = std::move(grown);
    addSets(*next);
    // The sets are the plot's, in its order: their summaries are built on from the plot's, reading
    // only the new rows.
    inParallel(next->sets.size(), usableCores(), [&plot, &next, at](std::size_t i) {
        TableSet& set = next->sets[i];
        set.summary = std::make_unique<MinMaxPyramid>(*plot.sets[i].summary, at, next->x(), next->y(set));
    });
    return next;
}
