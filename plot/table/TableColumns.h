// Which columns of a table are X and which are sets on which axis, the captions that follow, and
// the messages about fields that were not numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Table;

// The column a user's choice names: a column name, else a number counting from 1.
std::optional<std::size_t> findColumn(const std::vector<std::string>& names, std::string_view choice);

// Sets `xColumn` from the options: the first column, the chosen one, or the row number when the
// table has one column. Returns a refusal when the chosen column is not there.
std::string chooseXColumn(Table& table);

// Sets the sets, the captions and the messages from what the columns hold now: a right-axis
// column that is not in the file, is X or holds no number is said and left out. Returns a refusal
// when no set holds a number, or the X column holds none.
std::string chooseSets(Table& table);
