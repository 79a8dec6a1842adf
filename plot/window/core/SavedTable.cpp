#include "plot/window/core/SavedTable.h"

#include "plot/table/RecordScanner.h"
#include "plot/table/TablePlot.h"
#include "plot/time/TimeTicks.h"
#include "plot/time/TimeZone.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The character written between fields: runs of blanks are written as one space, and a table of
// one column has no delimiter, so nothing is ever written between its fields.
char writtenDelimiter(const Table& table) {
    return table.delimiter == kNoDelimiter ? ',' : table.delimiter;
}

// A name in double quotes when the reader would otherwise split it, skip its line as a comment or
// lose its surrounding blanks; an inner quote is doubled.
void appendName(std::string& out, std::string_view name, char delimiter) {
    const bool blanksSplit = delimiter == kSpaceRuns;
    const bool plain = !name.empty() && name.find_first_of("\"\r\n") == std::string_view::npos &&
                       name.find(delimiter) == std::string_view::npos && name.front() != '#' &&
                       name.front() != ' ' && name.front() != '\t' && name.back() != ' ' &&
                       name.back() != '\t' &&
                       (!blanksSplit || name.find_first_of(" \t") == std::string_view::npos);
    if (plain) {
        out += name;
        return;
    }
    out += '"';
    for (const char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void appendNumber(std::string& out, double value, char decimalSeparator) {
    if (std::isnan(value)) return; // a missing value stays an empty field
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const std::size_t start = out.size();
    out.append(buffer, end);
    if (decimalSeparator != '.')
        for (std::size_t i = start; i < out.size(); ++i)
            if (out[i] == '.') out[i] = decimalSeparator;
}

// A date-time of an X column that held them, so that the saved table is plotted on a time axis
// again: in UTC, with a "T" that no delimiter splits, and the fewest decimals of the second that
// read back as the same double. A time the calendar does not reach is written as its number.
void appendDateTime(std::string& out, double seconds, char decimalSeparator) {
    if (std::isnan(seconds)) return;
    const double minute = std::floor(seconds / 60) * 60;
    const std::string date = dateText(minute, TimeZone::utc());
    if (date.empty()) return appendNumber(out, seconds, decimalSeparator);
    const double second = seconds - minute;
    char digits[40];
    char* end = digits;
    for (int decimals = 0; decimals <= 17; ++decimals) {
        end = std::to_chars(digits, digits + sizeof digits, second, std::chars_format::fixed, decimals).ptr;
        double back = 0;
        std::from_chars(digits, end, back);
        if (minute + back == seconds) break;
    }
    const int ofDay = static_cast<int>(minute - std::floor(minute / 86400) * 86400);
    char clock[32];
    std::snprintf(clock, sizeof clock, "T%02d:%02d:", ofDay / 3600, ofDay / 60 % 60);
    out += date;
    out += clock;
    if (std::find(digits, end, '.') - digits < 2) out += '0'; // the reader wants two digits
    out.append(digits, end);
    out += 'Z';
}

struct WrittenColumn {
    std::size_t column = 0;
    double offset = 0;
    bool dateTimes = false;
};

} // namespace

std::string savedTableText(const TablePlot& plot, const TableOffsets& offsets) {
    const Table& table = plot.table;
    const char delimiter = writtenDelimiter(table);
    std::vector<WrittenColumn> columns;
    if (table.xColumn) columns.push_back({*table.xColumn, offsets.x, table.xIsTime});
    for (const TableSet& set : plot.sets)
        columns.push_back({set.column, set.axis == 0 ? offsets.left : offsets.right});
    std::ranges::sort(columns, {}, &WrittenColumn::column); // file order

    std::string out;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (k > 0) out += delimiter;
        appendName(out, table.columns[columns[k].column].name, delimiter);
    }
    out += '\n';
    for (std::size_t row = 0; row < table.rows; ++row) {
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (k > 0) out += delimiter;
            const double value = plot.values(columns[k].column)[row] + columns[k].offset;
            if (columns[k].dateTimes)
                appendDateTime(out, value, table.decimalSeparator);
            else
                appendNumber(out, value, table.decimalSeparator);
        }
        out += '\n';
    }
    return out;
}
