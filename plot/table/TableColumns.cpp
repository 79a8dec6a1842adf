/*
 * Turns column choices into indices and sorts the columns that hold numbers into left and right
 * sets. chooseXColumn comes before chooseSets, which keeps X out of the sets; chooseSets also
 * needs the rows read, as it goes by each column's counts of numbers and faults. It rebuilds sets,
 * captions and messages from nothing, so it can run again once a table has grown. Both return an
 * empty string on success, else the refusal.
 */
#include "plot/table/TableColumns.h"

#include "plot/table/Table.h"

#include <algorithm>
#include <charconv>

// Names win over numbers, and the first of equal names wins: with the names "t", "3", "u", the
// choice "3" gives index 1, "1" gives 0 and "4" gives nothing.
std::optional<std::size_t> findColumn(const std::vector<std::string>& names, std::string_view choice) {
    const auto named = std::find(names.begin(), names.end(), choice);
    if (named != names.end()) return static_cast<std::size_t>(named - names.begin());
    std::size_t number = 0;
    const auto result = std::from_chars(choice.data(), choice.data() + choice.size(), number);
    // from_chars stops at the first character that is no digit, so "2x" is refused only because
    // the end is checked.
    if (result.ec != std::errc() || result.ptr != choice.data() + choice.size()) return std::nullopt;
    if (number < 1 || number > names.size()) return std::nullopt;
    return number - 1;
}

namespace {

std::vector<std::string> columnNames(const Table& table) {
    std::vector<std::string> names;
    for (const TableColumn& column : table.columns)
        names.push_back(column.name);
    return names;
}

std::string faultMessage(const TableColumn& column) {
    return "Column \"" + column.name + "\": " + std::to_string(column.faults.count) +
           " fields are not numbers, the first on line " + std::to_string(column.faults.firstLine) + ": \"" +
           column.faults.firstText + "\"";
}

} // namespace

std::string chooseXColumn(Table& table) {
    table.xColumn.reset();
    if (table.options.xColumn.empty()) {
        if (table.columns.size() < 2) return {};
        table.xColumn = 0;
        return {};
    }
    table.xColumn = findColumn(columnNames(table), table.options.xColumn);
    if (!table.xColumn) return "The X column \"" + table.options.xColumn + "\" is not in the file.";
    return {};
}

std::string chooseSets(Table& table) {
    const std::vector<std::string> names = columnNames(table);
    // Flags, so a column chosen both by name and by number becomes one set, and sets keep file
    // order.
    std::vector<bool> right(table.columns.size(), false);
    table.leftSets.clear();
    table.rightSets.clear();
    table.messages.clear();
    // A right-axis column that is no set is said, so that a misspelt name is not taken for none.
    for (const std::string& choice : table.options.rightAxis) {
        const auto column = findColumn(names, choice);
        const std::string named = "The column \"" + choice + "\" for the right axis ";
        // Has to be the first test: two empty optionals compare equal, so with the row number as X
        // an unknown name would pass for the X column.
        if (!column)
            table.messages.push_back(named + "is not in the file.");
        else if (column == table.xColumn)
            table.messages.push_back(named + "is the X column.");
        else if (table.columns[*column].numbers == 0)
            table.messages.push_back(named + "holds no number.");
        else
            right[*column] = true;
    }
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const TableColumn& column = table.columns[i];
        // Stands before the skip, so that faults in X or in a column without numbers are told too.
        if (column.faults.count > 0) table.messages.push_back(faultMessage(column));
        if (i == table.xColumn || column.numbers == 0) continue;
        (right[i] ? table.rightSets : table.leftSets).push_back(i);
    }
    table.xCaption = table.xColumn ? table.columns[*table.xColumn].name : std::string();
    table.yCaption = table.leftSets.size() == 1 ? table.columns[table.leftSets.front()].name : std::string();
    table.y2Caption =
        table.rightSets.size() == 1 ? table.columns[table.rightSets.front()].name : std::string();
    if (table.leftSets.empty() && table.rightSets.empty()) return "No column of the file holds a number.";
    // Without a single X no set has a point to draw: dates the reader does not know, say.
    if (table.xColumn && table.columns[*table.xColumn].numbers == 0)
        return "The X column \"" + table.columns[*table.xColumn].name + "\" holds no number.";
    return {};
}
