// The options that say how a data file is read, the same rows in the program and in its checker:
// as a table or a classic data file, and a table's delimiter, decimal separator, X column and
// right-axis columns. Each program keeps a ReadOptions where `Read` (a Field) finds it.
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

template <typename Read>
inline constexpr OptionRow<typename Read::Target> kFormatRow = {
    {"--format", "", "table|classic", "table (CSV, TSV) or classic; default: by the name"},
    [](std::string_view value, typename Read::Target& target) {
        return parseDataFormat(value, Read::of(target).format);
    }};

template <typename Read>
inline constexpr OptionRow<typename Read::Target> kDelimiterRow = {
    {"--delimiter", "", "tab|space|C", "a table's delimiter (default: found from the file)"},
    [](std::string_view value, typename Read::Target& target) {
        return parseDelimiter(value, Read::of(target).table.delimiter);
    },
    "tab, space, or one character other than a quote"};

template <typename Read>
inline constexpr OptionRow<typename Read::Target> kDecimalCommaRow = {
    {"--decimal-comma", "", "", "a table's numbers have a decimal comma (0,5)"},
    [](std::string_view, typename Read::Target& target) {
        Read::of(target).table.decimalComma = true;
        return true;
    }};

template <typename Read>
inline constexpr OptionRow<typename Read::Target> kXColumnRow = {
    {"--x-column", "", "NAME|N", "a table's X column by name or number from 1"},
    [](std::string_view value, typename Read::Target& target) {
        return parseColumn(value, Read::of(target).table.xColumn);
    }};

template <typename Read>
inline constexpr OptionRow<typename Read::Target> kY2ColumnRow = {
    {"--y2-column", "", "NAME|N", "a table column on the right axis; repeatable"},
    [](std::string_view value, typename Read::Target& target) {
        std::string column;
        if (!parseColumn(value, column)) return false;
        Read::of(target).table.rightAxis.push_back(std::move(column));
        return true;
    }};
