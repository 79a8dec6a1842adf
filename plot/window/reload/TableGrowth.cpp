#include "plot/window/reload/TableGrowth.h"

#include "plot/FileStamp.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "plot/table/TableRows.h"

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// A copy of `table` whose columns have room for a quarter more rows, so that reading on fills the
// room instead of copying every column a second time. The columns are copied on every core.
Table copyWithRoom(const Table& table) {
    std::vector<TableColumn> columns(table.columns.size());
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1,
                                                        std::max<std::size_t>(columns.size(), 1));
    {
        std::vector<std::jthread> threads;
        for (std::size_t w = 0; w < workers; ++w)
            threads.emplace_back([&table, &columns, w, workers] {
                for (std::size_t i = w; i < columns.size(); i += workers) {
                    const TableColumn& column = table.columns[i];
                    std::vector<double> values;
                    values.reserve(column.values.size() + column.values.size() / 4);
                    adviseLargePages(values);
                    values.assign(column.values.begin(), column.values.end());
                    columns[i] = TableColumn{column.name, std::move(values), column.numbers, column.faults};
                }
            });
    }
    return Table{std::move(columns), table.rows,     table.xColumn,   table.leftSets,  table.rightSets,
                 table.xCaption,     table.yCaption, table.y2Caption, table.delimiter, table.decimalSeparator,
                 table.messages,     table.resume,   table.options,   table.xIsTime};
}

} // namespace

std::optional<FreshPlot> readTableGrowthPlot(const DataSource& source, const TablePlot& plot,
                                             const PlotState& options) {
    auto fresh = std::make_unique<PlotState>();
    // The version before the read: a change while it is read shows as a newer file afterwards.
    fresh->dataFileStamp = fileStamp(source.name.c_str());
    Table table = copyWithRoom(plot.table);
    std::string refusal;
    switch (readTableFileGrowth(source.name, table, refusal)) {
    case GrowthRead::NotGrowth:
        return std::nullopt;
    case GrowthRead::Refused:
        return FreshPlot{nullptr, RecordingSink::Message{"File Content Error", refusal, 0}, {}};
    case GrowthRead::Read:
        break;
    }
    // A column that held no number and now does becomes a set: the plot is another one then.
    if (table.leftSets != plot.table.leftSets || table.rightSets != plot.table.rightSets) return std::nullopt;
    setTableCaptions(*fresh, table);
    fresh->table = makeTablePlot(std::move(table));
    RecordingSink messages;
    return scaleFreshPlot(std::move(fresh), true, 0, messages, options);
}
