// How a table is laid out, judged from its first 50 records: the delimiter, the decimal separator,
// whether the first record is a header, and how many columns there are.
//
// The delimiter is the one of tab, ';', ',' and '|' for which the most records share one field
// count of at least 2, ties going to the earlier one, so a few short or long rows do not change
// the choice; when none gives 2 fields, runs of spaces and tabs if they give 2 or more; otherwise
// there is one column. With a decimal comma forced, the comma is no candidate.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TableLayout {
    char delimiter = '\0';          // a character, kSpaceRuns or kNoDelimiter
    bool decimalComma = false;      // a comma, not a point, separates the decimals
    std::vector<std::string> names; // column names, UTF-8; "column N" where the file has none
    std::size_t dataStart = 0;      // offset of the first data record's line
    std::size_t headerLineEnds = 0; // line ends before dataStart
};

// `text` starts after any byte order mark. `delimiter` and `decimalComma` are the user's choices
// when given.
TableLayout detectLayout(std::string_view text, std::optional<char> delimiter, bool decimalComma);

// The delimiter an option names: "tab", "space" or one character; nothing for anything else.
std::optional<char> delimiterFromOption(std::string_view option);

// A text of the file as UTF-8: as it stands when it is valid UTF-8, else read as code page 850.
std::string textAsUtf8(std::string_view bytes);
