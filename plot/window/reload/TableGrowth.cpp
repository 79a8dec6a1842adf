#include "plot/window/reload/TableGrowth.h"

#include "plot/FileStamp.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"

#include <memory>
#include <string>
#include <utility>

std::optional<FreshPlot> readTableGrowthPlot(const DataSource& source, const TablePlot& plot,
                                             const PlotState& options) {
    auto fresh = std::make_unique<PlotState>();
    // The version before the read: a change while it is read shows as a newer file afterwards.
    fresh->dataFileStamp = fileStamp(source.name.c_str());
    Table table;
    std::string refusal;
    switch (readTableFileGrowth(source.name, plot.table, table, refusal)) {
    case GrowthRead::NotGrowth:
        return std::nullopt;
    case GrowthRead::Refused:
        return FreshPlot{nullptr, RecordingSink::Message{"File Content Error", refusal, 0}, {}};
    case GrowthRead::Read:
        break;
    }
    setTableCaptions(*fresh, table);
    fresh->table = grownTablePlot(plot, std::move(table));
    // Other sets than the plot's, or no memory to add the rows: a whole read says what it is.
    if (!fresh->table) return std::nullopt;
    RecordingSink messages;
    return scaleFreshPlot(std::move(fresh), true, 0, messages, options);
}
