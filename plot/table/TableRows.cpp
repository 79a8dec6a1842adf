#include "plot/table/TableRows.h"

#include "plot/table/FieldValues.h"
#include "plot/table/Parallel.h"
#include "plot/table/RecordScanner.h"
#include "plot/table/Table.h"
#include "plot/table/TableLayout.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <limits>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t kPieceBytes = 1 << 20;      // below this a text is read on one thread
constexpr std::size_t kReleaseBytes = 1 << 20;    // read text given back in steps of this size
constexpr std::size_t kRecordsPerCheck = 1 << 12; // records between two looks at the release step
constexpr std::size_t kTouchStep = 1 << 18;       // values first touched in one step: 2 MB
constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

struct Piece {
    const char* begin = nullptr;
    const char* end = nullptr;
    std::size_t firstRow = 0;         // row of the piece's first record
    std::size_t lineEndsBefore = 0;   // line ends of the file before the piece
    RecordCount count;                // records and line ends in the piece
    std::vector<std::size_t> numbers; // per column
    std::vector<ColumnFaults> faults; // per column
    bool xDateTimes = false;          // some X field was a date-time
};

Piece pieceOf(const char* begin, const char* end) {
    Piece piece;
    piece.begin = begin;
    piece.end = end;
    return piece;
}

// After the line end that ends the first line at or past `at`, or `end`.
const char* afterLineEnd(const char* at, const char* end) {
    while (at < end && *at != '\n' && *at != '\r')
        ++at;
    if (at < end && *at == '\r' && at + 1 < end && at[1] == '\n') ++at;
    return at < end ? at + 1 : end;
}

// The first start of a line at or after `at` in [begin, end).
const char* lineStartFrom(const char* at, const char* begin, const char* end) {
    if (at <= begin) return begin;
    if (at >= end) return end;
    if (at[-1] == '\n' || (at[-1] == '\r' && *at != '\n')) return at;
    return afterLineEnd(at, end);
}

// Cuts [begin, end) into `parts` pieces at line ends and counts their records as lines, in
// parallel, giving back each step of the text as it goes. Right unless the text has quotes.
std::vector<Piece> cutAtLines(const char* begin, const char* end, std::size_t parts,
                              const ReleaseText& release) {
    const std::size_t size = end - begin;
    std::vector<Piece> pieces(parts);
    inParallel(parts, parts, [&](std::size_t i) {
        Piece& piece = pieces[i];
        piece.begin = lineStartFrom(begin + size * i / parts, begin, end);
        piece.end = lineStartFrom(begin + size * (i + 1) / parts, begin, end);
        for (const char* step = piece.begin; step < piece.end;) {
            const char* next =
                lineStartFrom(step + std::min<std::size_t>(kReleaseBytes, piece.end - step), step, piece.end);
            const RecordCount part = countLines(step, next);
            piece.count.records += part.records;
            piece.count.lineEnds += part.lineEnds;
            piece.count.quotes += part.quotes;
            if (release) release(step, next);
            step = next;
        }
    });
    return pieces;
}

// The line of the first record of [begin, end) that starts at or after `at`, or `end`; `begin` is
// the start of a record's line.
const char* recordStartFrom(const char* begin, const char* at, const char* end, char delimiter) {
    RecordScanner scanner(begin, end, delimiter);
    while (scanner.nextRecord())
        if (scanner.recordStart() >= at) return scanner.recordStart();
    return end;
}

// Cuts [begin, end), a text with quotes, into about `parts` pieces at line ends outside quotes and
// counts their records. An odd number of quotes before a cut means it is inside a quoted field and
// moves on. A quote inside an unquoted field or a comment counts too, but opens nothing, so a cut
// may still fall inside a quoted field: the piece before it then ends inside quotes, and the cut
// moves on to the next record, found by scanning that piece again.
std::vector<Piece> cutOutsideQuotes(const char* begin, const char* end, std::size_t parts, char delimiter,
                                    const ReleaseText& release) {
    const std::size_t size = end - begin;
    std::vector<std::size_t> quotes(parts, 0);
    inParallel(parts, parts, [&](std::size_t i) {
        quotes[i] = std::count(begin + size * i / parts, begin + size * (i + 1) / parts, '"');
    });
    std::vector<Piece> pieces;
    const char* start = begin;
    std::size_t quotesBefore = 0;
    for (std::size_t i = 1; i <= parts && start < end; ++i) {
        quotesBefore += quotes[i - 1];
        const char* cut = begin + size * i / parts;
        if (cut <= start) continue;
        bool inQuotes = quotesBefore % 2 == 1;
        while (cut < end &&
               (inQuotes || (cut[-1] != '\n' && cut[-1] != '\r') || (cut[-1] == '\r' && *cut == '\n'))) {
            if (*cut == '"') inQuotes = !inQuotes;
            ++cut;
        }
        pieces.push_back(pieceOf(start, cut));
        start = cut;
    }
    inParallel(pieces.size(), pieces.size(), [&](std::size_t i) {
        pieces[i].count = countRecords(pieces[i].begin, pieces[i].end, delimiter);
        if (release) release(pieces[i].begin, pieces[i].end);
    });
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (!pieces[i].count.endsInQuotes) continue;
        const char* cut = recordStartFrom(pieces[i].begin, pieces[i].end, end, delimiter);
        pieces[i].end = cut;
        pieces[i].count = countRecords(pieces[i].begin, cut, delimiter);
        // The pieces the cut moved past are part of this one now; the next starts at the cut.
        while (i + 1 < pieces.size() && pieces[i + 1].end <= cut)
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        if (i + 1 == pieces.size()) break;
        pieces[i + 1].begin = cut;
        pieces[i + 1].count = countRecords(cut, pieces[i + 1].end, delimiter);
    }
    return pieces;
}

class PieceReader {
  public:
    PieceReader(Table& table, Piece& piece, const ReleaseText& release)
        : m_piece(piece), m_release(release), m_firstRow(table.firstRow),
          m_x(table.xColumn.value_or(std::size_t(-1))), m_decimalComma(table.decimalSeparator == ','),
          m_separator(table.decimalSeparator) {
        for (TableColumn& column : table.columns)
            m_columns.push_back(column.values.data());
        piece.numbers.assign(m_columns.size(), 0);
        piece.faults.assign(m_columns.size(), ColumnFaults{});
    }

    void read(char delimiter) {
        RecordScanner scanner(m_piece.begin, m_piece.end, delimiter);
        const char* released = m_piece.begin;
        std::size_t row = m_piece.firstRow - m_firstRow; // in the columns' values
        std::string_view field;
        // The count found as many records; the bound only guards the values against a mismatch.
        for (std::size_t records = 0; records < m_piece.count.records && scanner.nextRecord();
             ++records, ++row) {
            const std::size_t line = m_piece.lineEndsBefore + scanner.lineEnds() + 1;
            std::size_t column = 0;
            for (;; ++column) {
                double number = 0;
                if (column < m_columns.size() && scanner.nextShortDecimal(m_separator, number)) {
                    m_columns[column][row] = number;
                    ++m_piece.numbers[column];
                    continue;
                }
                if (!scanner.nextField(field)) break;
                if (column < m_columns.size()) m_columns[column][row] = value(field, column, line);
            }
            for (; column < m_columns.size(); ++column)
                m_columns[column][row] = kMissing;
            if (records % kRecordsPerCheck == 0 && m_release &&
                static_cast<std::size_t>(scanner.position() - released) > kReleaseBytes) {
                m_release(released, scanner.position());
                released = scanner.position();
            }
        }
        if (m_release) m_release(released, m_piece.end);
    }

  private:
    double value(std::string_view field, std::size_t column, std::size_t line) {
        double number = 0;
        if (readDecimal(field, m_decimalComma, number)) {
            ++m_piece.numbers[column];
            return number;
        }
        if (column == m_x && readDateTime(field, number)) {
            ++m_piece.numbers[column];
            m_piece.xDateTimes = true;
            return number;
        }
        if (isMissingField(field)) return kMissing;
        ColumnFaults& faults = m_piece.faults[column];
        if (faults.count++ == 0) {
            faults.firstLine = line;
            faults.firstText = textAsUtf8(field);
        }
        return kMissing;
    }

    Piece& m_piece;
    const ReleaseText& m_release;
    std::size_t m_firstRow;
    std::vector<double*> m_columns;
    std::size_t m_x;
    bool m_decimalComma;
    char m_separator;
};

void addUp(std::vector<std::size_t>& numbers, std::vector<ColumnFaults>& faults, const Piece& piece) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] += piece.numbers[i];
        if (piece.faults[i].count == 0) continue;
        if (faults[i].count == 0)
            faults[i] = piece.faults[i];
        else
            faults[i].count += piece.faults[i].count;
    }
}

// Gives [from, to) its pages now, where the calling thread runs.
void populate(const double* from, const double* to) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(from) / page * page;
    const auto last = reinterpret_cast<std::uintptr_t>(to);
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

std::string megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

// The threads a read of `table` uses: as many as its options ask for, else every usable core.
std::size_t readingThreads(const Table& table) {
    return table.options.threads ? table.options.threads : usableCores();
}

// Takes the memory for `rows` rows in every column, of which the first `kept` stay, after checking
// it is there. Leaves the table as it was when it is not.
std::string grow(Table& table, std::size_t kept, std::size_t rows) {
    const std::uint64_t columns = table.columns.size();
    const std::uint64_t needed = (rows - std::min(rows, table.rows)) * columns * sizeof(double);
    const std::uint64_t limit = table.options.memoryLimit ? table.options.memoryLimit : availableMemory();
    const std::string refusal = "Not enough memory: the table has " + std::to_string(rows) + " rows of " +
                                std::to_string(columns) + " columns, which take " +
                                megabytes(rows * columns * sizeof(double)) + ".";
    if (needed > limit) return refusal;
    const std::size_t keptValues = kept - table.firstRow;
    const std::size_t values = rows - table.firstRow;
    try {
        for (TableColumn& column : table.columns) {
            if (column.values.capacity() < values) {
                std::vector<double> larger;
                larger.reserve(withRoom(values));
                larger.assign(column.values.begin(),
                              column.values.begin() + std::min(keptValues, column.values.size()));
                column.values.swap(larger);
            }
            column.values.resize(std::min(keptValues, column.values.size()));
        }
        // Fresh memory costs most where it is first touched: that is done on every core, in steps
        // taken in turn, as some pages take much longer than others. Small pages: large ones fault
        // less often, but where a virtual machine's host has taken freed memory back they cost far
        // more to touch first, and a read's time would depend on what ran before it.
        const std::size_t cores = readingThreads(table);
        const std::size_t steps = (values - std::min(keptValues, values) + kTouchStep - 1) / kTouchStep;
        std::atomic<std::size_t> next = 0;
        const std::size_t workers = std::min(cores, steps * table.columns.size());
        inParallel(workers, workers, [&](std::size_t) {
            for (std::size_t i; (i = next++) < steps * table.columns.size();) {
                const double* start = table.columns[i / steps].values.data();
                const std::size_t from = keptValues + i % steps * kTouchStep;
                populate(start + from, start + std::min(values, from + kTouchStep));
            }
        });
        for (TableColumn& column : table.columns)
            column.values.resize(values);
    } catch (const std::bad_alloc&) {
        for (TableColumn& column : table.columns)
            column.values.resize(std::min(keptValues, column.values.size()));
        table.rows = kept;
        return refusal;
    }
    table.rows = rows;
    return {};
}

} // namespace

std::size_t withRoom(std::size_t rows) {
    return rows + rows / 4 + 4096;
}

std::uint64_t availableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:") return kilobytes * 1024;
    return std::numeric_limits<std::uint64_t>::max();
}

std::string readRows(Table& table, const char* begin, const char* end, const ReleaseText& release) {
    // A last line without a line end is read, but the next read of a growing file starts before it.
    const char* tail = end;
    if (begin < end && end[-1] != '\n' && end[-1] != '\r') {
        tail = begin;
        for (const char* p = end; p > begin; --p)
            if (p[-1] == '\n' || p[-1] == '\r') {
                tail = p;
                break;
            }
    }
    const std::size_t cores = readingThreads(table);
    const std::size_t parts = std::clamp<std::size_t>((tail - begin) / kPieceBytes, 1, cores);
    std::vector<Piece> pieces = cutAtLines(begin, tail, parts, release);
    if (std::any_of(pieces.begin(), pieces.end(), [](const Piece& piece) { return piece.count.quotes > 0; }))
        pieces = cutOutsideQuotes(begin, tail, parts, table.delimiter, release);
    // A record that the last line end leaves inside quotes is the last one, however many lines it
    // spans, and the next read of a growing file starts at its line.
    if (Piece& last = pieces.back(); last.count.endsInQuotes) {
        tail = last.begin + last.count.lastRecordStart;
        last.end = tail;
        last.count = countRecords(last.begin, last.end, table.delimiter);
    }
    pieces.push_back(pieceOf(tail, end));
    pieces.back().count = countRecords(tail, end, table.delimiter);
    std::size_t rows = table.resume.rows;
    std::size_t lineEnds = table.resume.lineEnds;
    for (Piece& piece : pieces) {
        piece.firstRow = rows;
        piece.lineEndsBefore = lineEnds;
        rows += piece.count.records;
        lineEnds += piece.count.lineEnds;
    }
    if (std::string refusal = grow(table, table.resume.rows, rows); !refusal.empty()) return refusal;
    inParallel(pieces.size(), pieces.size(),
               [&](std::size_t i) { PieceReader(table, pieces[i], release).read(table.delimiter); });

    Table::Resume& resume = table.resume;
    resume.numbers.resize(table.columns.size(), 0);
    resume.faults.resize(table.columns.size());
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
        addUp(resume.numbers, resume.faults, pieces[i]);
    std::vector<std::size_t> numbers = resume.numbers;
    std::vector<ColumnFaults> faults = resume.faults;
    addUp(numbers, faults, pieces.back());
    for (const Piece& piece : pieces)
        table.xIsTime |= piece.xDateTimes;
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        table.columns[i].numbers = numbers[i];
        table.columns[i].faults = faults[i];
    }
    resume.offset += tail - begin;
    resume.rows = pieces.back().firstRow;
    resume.lineEnds = pieces.back().lineEndsBefore;
    return {};
}
