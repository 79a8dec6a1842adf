#include "plot/table/TablePlot.h"

#include <algorithm>
#include <thread>

std::span<const double> TablePlot::x() const {
    if (!table.xColumn) return {};
    return table.columns[*table.xColumn].values;
}

std::shared_ptr<const TablePlot> makeTablePlot(Table table) {
    auto plot = std::make_shared<TablePlot>();
    plot->table = std::move(table);
    const Table& t = plot->table;
    // Sets in file order, each on the axis the reading chose for it.
    for (std::size_t column = 0; column < t.columns.size(); ++column) {
        const bool left = std::ranges::find(t.leftSets, column) != t.leftSets.end();
        const bool right = std::ranges::find(t.rightSets, column) != t.rightSets.end();
        if (left || right) plot->sets.push_back(TableSet{column, right ? 1 : 0, nullptr});
    }
    // Each summary reads its column once; the sets are shared out over the cores.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                        std::max<std::size_t>(plot->sets.size(), 1));
    std::vector<std::jthread> threads;
    for (std::size_t w = 0; w < workers; ++w)
        threads.emplace_back([&plot, w, workers] {
            for (std::size_t i = w; i < plot->sets.size(); i += workers) {
                TableSet& set = plot->sets[i];
                set.summary = std::make_unique<MinMaxPyramid>(plot->x(), plot->y(set));
            }
        });
    threads.clear();
    return plot;
}
