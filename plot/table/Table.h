// A table read from a CSV, TSV or similar text file: its columns of double values, stored once
// (NaN where a value is missing), which column is X, which columns are sets on which axis, and
// what the reading has to tell the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Fields of one column that were neither numbers nor missing values.
struct ColumnFaults {
    std::size_t count = 0;     // how many
    std::size_t firstLine = 0; // line of the first, counted from 1
    std::string firstText;     // the first as the file has it, UTF-8
};

struct TableColumn {
    std::string name;           // from the header, UTF-8, or "column N"
    std::vector<double> values; // one per row; NaN for a missing value
    std::size_t numbers = 0;    // values that are numbers
    ColumnFaults faults;        // fields that are not numbers
};

struct TableOptions {
    std::optional<char> delimiter;      // the user's delimiter; detected when none
    bool decimalComma = false;          // force the comma as decimal separator
    std::string xColumn;                // name or number from 1; empty: the first column
    std::vector<std::string> rightAxis; // columns for the right axis, names or numbers from 1
    std::uint64_t memoryLimit = 0;      // bytes the values may take; 0: what the system has free
    unsigned threads = 0;               // threads to read with; 0: one per core
};

struct Table {
    std::vector<TableColumn> columns;   // in file order
    std::size_t rows = 0;               // data rows; every column holds this many values, less firstRow
    std::size_t firstRow = 0;           // the row of each column's first value: 0 but in the new
                                        // rows of a grown file (see readTableFileGrowth)
    std::optional<std::size_t> xColumn; // the X column; none when X is the row number from 0
    std::vector<std::size_t> leftSets;  // columns drawn on the left axis, in file order
    std::vector<std::size_t> rightSets; // columns drawn on the right axis, in file order
    std::string xCaption;               // the X column's name
    std::string yCaption;               // the only left-axis set's name, else empty
    std::string y2Caption;              // the only right-axis set's name, else empty
    char delimiter = ',';               // a character, kSpaceRuns or kNoDelimiter
    char decimalSeparator = '.';        // '.' or ','
    std::vector<std::string> messages;  // one per right-axis column that is no set, then one per
                                        // column with fields that are not numbers

    // Where a later read of the same file, grown at its end, picks up: past the last record that
    // ended with a line end. A last line without one is read again then, as the writer may not
    // have finished it.
    struct Resume {
        std::uint64_t offset = 0;         // bytes of the file up to there
        std::size_t rows = 0;             // rows up to there
        std::size_t lineEnds = 0;         // line ends up to there
        std::string lastBytes;            // the bytes just before `offset`, to see the file only grew
        std::vector<std::size_t> numbers; // per column, as TableColumn::numbers up to there
        std::vector<ColumnFaults> faults; // per column, as TableColumn::faults up to there
    } resume;
    TableOptions options; // as the table was read with, for reading on
    bool xIsTime = false; // some X value was an ISO 8601 date-time, read as seconds since 1970
};
