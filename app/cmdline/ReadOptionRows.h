// The options that say how a data file is read, the same rows in the program and in its checker:
// as a table or a classic data file, and a table's delimiter, decimal separator, X column and
// right-axis columns. Each program keeps a ReadOptions that `read` finds in its own options.
#pragma once

#include "app/cmdline/OptionTable.h"
#include "plot/ReadOptions.h"

#include <optional>
#include <string>
#include <string_view>

// "table" or "classic".
bool parseDataFormat(std::string_view text, DataFormat& format);

// "tab", "space" (runs of spaces and tabs) or one character that is no quote or line end.
bool parseDelimiter(std::string_view text, std::optional<char>& delimiter);

// A column's name or its number from 1: any text that is not empty.
bool parseColumn(std::string_view text, std::string& column);

template <typename Target, ReadOptions& (*read)(Target&)>
inline constexpr OptionRow<Target> kReadOptionRows[] = {
    {{"--format", "", "table|classic", "table (CSV, TSV) or classic; default: by the name"},
     [](std::string_view value, Target& target) { return parseDataFormat(value, read(target).format); }},
    {{"--delimiter", "", "tab|space|C", "a table's delimiter (default: found from the file)"},
     [](std::string_view value, Target& target) {
         return parseDelimiter(value, read(target).table.delimiter);
     },
     "tab, space, or one character other than a quote"},
    {{"--decimal-comma", "", "", "a table's numbers have a decimal comma (0,5)"},
     [](std::string_view, Target& target) {
         read(target).table.decimalComma = true;
         return true;
     }},
    {{"--x-column", "", "NAME|N", "a table's X column by name or number from 1"},
     [](std::string_view value, Target& target) { return parseColumn(value, read(target).table.xColumn); }},
    {{"--y2-column", "", "NAME|N", "a table column on the right axis; repeatable"},
     [](std::string_view value, Target& target) {
         std::string column;
         if (!parseColumn(value, column)) return false;
         read(target).table.rightAxis.push_back(std::move(column));
         return true;
     }},
};

// A program's own rows followed by the read rows.
template <typename Target, ReadOptions& (*read)(Target&)>
std::vector<OptionRow<Target>> withReadRows(std::span<const OptionRow<Target>> rows) {
    std::vector<OptionRow<Target>> table(rows.begin(), rows.end());
    const auto& readRows = kReadOptionRows<Target, read>;
    table.insert(table.end(), std::begin(readRows), std::end(readRows));
    return table;
}
