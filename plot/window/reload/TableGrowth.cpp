#include "plot/window/reload/TableGrowth.h"

#include "plot/FileStamp.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"
#include "plot/table/TableRows.h"

#include <memory>
#include <string>
#include <utility>

namespace {

// A copy of `table` whose columns have room for a quarter more rows, so that reading on fills the
// room instead of copying every column a second time.
Table copyWithRoom(const Table& table) {
    std::vector<TableColumn> columns;
    columns.reserve(table.columns.size());
    for (const TableColumn& column : table.columns) {
        std::vector<double> values;
        values.reserve(column.values.size() + column.values.size() / 4);
        adviseLargePages(values);
        values.assign(column.values.begin(), column.values.end());
        columns.push_back(TableColumn{column.name, std::move(values), column.numbers, column.faults});
    }
    return Table{std::move(columns), table.rows,     table.xColumn,   table.leftSets,  table.rightSets,
                 table.xCaption,     table.yCaption, table.y2Caption, table.delimiter, table.decimalSeparator,
                 table.messages,     table.resume,   table.options};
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
