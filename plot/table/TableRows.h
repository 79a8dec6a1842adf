// Reads the data records of a table's text into its columns, on several threads for a large text:
// the text is cut at line ends outside quotes, each piece's records are counted, the memory for
// them is checked and taken once, and the pieces are read in parallel straight into place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Table;

// Called with text that has been read and will not be looked at again, so a mapped file can give
// its pages back.
using ReleaseText = std::function<void(const char* from, const char* to)>;

// Reads the records of [begin, end), which start at `table.resume`, after the rows the table
// holds up to there. The columns, layout and options of `table` are set. Returns a refusal
// (not enough memory) and leaves the table as it was, or an empty text.
std::string readRows(Table& table, const char* begin, const char* end, const ReleaseText& release);

// Bytes of memory free for new values: the system's available memory.
std::uint64_t availableMemory();

// The values to reserve for a column of `rows` rows, so that a table that grows again and again (a
// log being written) grows in steps, not by a copy of every column per new row; the room is only
// address space until it is used.
std::size_t withRoom(std::size_t rows);
