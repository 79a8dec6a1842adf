// A table of one set for the benchmarks: a random walk of `points` points with single-sample
// spikes and a few gaps, X in seconds from 1.7e9 (Unix time) a millisecond apart, summarised as a
// table that was read is. The same seed every time, so runs compare.
#pragma once

#include "plot/table/TablePlot.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

inline constexpr double kWalkStart = 1.7e9; // X of the first point, seconds

inline std::shared_ptr<const TablePlot> randomWalk(std::size_t points) {
    Table table;
    table.rows = points;
    table.columns.resize(2);
    table.columns[0].name = "time";
    table.columns[1].name = "level";
    std::vector<double>& x = table.columns[0].values;
    std::vector<double>& y = table.columns[1].values;
    x.reserve(points);
    y.reserve(points);
    std::mt19937_64 random(20261218);
    double level = 0;
    for (std::size_t i = 0; i < points; ++i) {
        level += random() % 2 ? 1.0 : -1.0;
        const std::uint64_t r = random() % 100000;
        x.push_back(kWalkStart + static_cast<double>(i) * 0.001);
        y.push_back(r == 0 ? std::nan("") : r < 3 ? level + 3000 : level);
    }
    table.xColumn = 0;
    table.leftSets = {1};
    return makeTablePlot(std::move(table));
}
