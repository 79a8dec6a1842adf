#include "tools/orbinax-check/TableReport.h"

#include "plot/table/RecordScanner.h"
#include "plot/table/TablePlot.h"
#include "tools/orbinax-check/JsonWriter.h"

#include <cmath>

namespace {

// As --delimiter takes it: "tab", "space" for runs of blanks, or the character; null for a table
// of one column, which has none.
void writeDelimiter(JsonWriter& json, char delimiter) {
    json.key("delimiter");
    if (delimiter == kNoDelimiter)
        json.null();
    else if (delimiter == '\t')
        json.value("tab");
    else if (delimiter == kSpaceRuns)
        json.value("space");
    else
        json.value(std::string_view(&delimiter, 1));
}

// X of row `row`: the X column's value, or the row number when X is the row number.
double xAt(std::span<const double> x, std::size_t row) {
    return x.empty() ? static_cast<double>(row) : x[row];
}

} // namespace

void writeTableLayout(JsonWriter& json, const Table& table) {
    writeDelimiter(json, table.delimiter);
    json.key("decimal");
    json.value(std::string_view(&table.decimalSeparator, 1));
}

void writeTableSets(JsonWriter& json, const TablePlot& plot, bool points) {
    const std::span<const double> x = plot.x();
    json.key("sets");
    json.beginArray();
    for (const TableSet& set : plot.sets) {
        const std::span<const double> y = plot.y(set);
        std::uint64_t npoints = 0;
        for (std::size_t row = 0; row < y.size(); ++row)
            npoints += !std::isnan(xAt(x, row)) && !std::isnan(y[row]);
        json.beginObject();
        json.key("name");
        json.value(plot.name(set));
        json.key("npoints");
        json.value(npoints);
        json.key("y_axis_no");
        json.value(set.axis);
        if (points) {
            json.key("x");
            json.beginArray();
            for (std::size_t row = 0; row < y.size(); ++row)
                json.value(xAt(x, row));
            json.endArray();
            json.key("y");
            json.beginArray();
            for (const double value : y)
                json.value(value);
            json.endArray();
        }
        json.endObject();
    }
    json.endArray();
}
