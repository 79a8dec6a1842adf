#include "plot/table/RecordScanner.h"

#include "plot/table/FieldValues.h"

#include <cstring>

RecordScanner::RecordScanner(const char* begin, const char* end, char delimiter)
    : m_at(begin), m_end(end), m_delimiter(delimiter),
      m_delimiterInNumbers((delimiter >= '0' && delimiter <= '9') || delimiter == '+' || delimiter == '-') {
    m_endsField[static_cast<unsigned char>('\n')] = true;
    m_endsField[static_cast<unsigned char>('\r')] = true;
    if (delimiter == kNoDelimiter) return;
    m_endsField[static_cast<unsigned char>(delimiter)] = true;
    if (delimiter == kSpaceRuns) m_endsField[static_cast<unsigned char>('\t')] = true;
}

void RecordScanner::passLineEnd() {
    // CR LF counts as one line end, a lone CR or LF as one each. The caller must be standing on
    // one of them.
    if (*m_at == '\r' && m_at + 1 < m_end && m_at[1] == '\n') ++m_at;
    ++m_at;
    ++m_lineEnds;
}

bool RecordScanner::nextRecord() {
    std::string_view rest;
    while (m_inRecord)
        nextField(rest);
    while (m_at < m_end) {
        const char* p = m_at;
        if (*p != '#') {
            while (p < m_end && (*p == ' ' || *p == '\t'))
                ++p;
            if (p < m_end && *p != '\n' && *p != '\r') {
                m_recordStart = m_at;
                if (m_delimiter == kSpaceRuns) m_at = p;
                m_inRecord = true;
                return true;
            }
        }
        while (p < m_end && *p != '\n' && *p != '\r')
            ++p;
        m_at = p;
        if (m_at < m_end) passLineEnd();
    }
    return false;
}

std::string_view RecordScanner::quotedField() {
    m_unquoted.clear();
    ++m_at;
    while (m_at < m_end) {
        const char* quote = static_cast<const char*>(std::memchr(m_at, '"', m_end - m_at));
        const char* stop = quote ? quote : m_end;
        for (const char* p = m_at; p < stop; ++p)
            if (*p == '\n' || (*p == '\r' && (p + 1 == stop || p[1] != '\n'))) ++m_lineEnds;
        m_unquoted.append(m_at, stop);
        m_at = stop;
        if (!quote) {
            m_endedInQuotes = true;
            break;
        }
        ++m_at;
        if (m_at < m_end && *m_at == '"') {
            m_unquoted.push_back('"');
            ++m_at;
            continue;
        }
        break;
    }
    // Text between the closing quote and the end of the field stays with the field.
    while (m_at < m_end && isTrimmed(*m_at))
        ++m_at;
    const char* start = m_at;
    while (m_at < m_end && !endsField(*m_at))
        ++m_at;
    m_unquoted.append(start, m_at);
    return m_unquoted;
}

bool RecordScanner::nextField(std::string_view& field) {
    if (!m_inRecord) return false;
    while (m_at < m_end && isTrimmed(*m_at))
        ++m_at;
    if (m_at < m_end && *m_at == '"') {
        field = quotedField();
    } else {
        const char* start = m_at;
        while (m_at < m_end && !endsField(*m_at))
            ++m_at;
        const char* stop = m_at;
        while (stop > start && isTrimmed(stop[-1]))
            --stop;
        field = std::string_view(start, stop - start);
    }
    finishField();
    return true;
}

bool RecordScanner::nextShortDecimal(char separator, double& value) {
    if (!m_inRecord || m_at >= m_end || separator == m_delimiter || m_delimiterInNumbers) return false;
    const char* stop = readShortDecimal(m_at, m_end, separator, value);
    if (!stop || (stop < m_end && !endsField(*stop))) return false;
    m_at = stop;
    finishField();
    return true;
}

// Steps past what ends the field: a delimiter leaves the record open, a line end or the end of
// the text closes it. Trailing spaces of a line end the record without an empty last field.
void RecordScanner::finishField() {
    if (m_delimiter == kSpaceRuns) {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\t'))
            ++m_at;
    } else if (m_delimiter == kNoDelimiter) {
        while (m_at < m_end && *m_at != '\n' && *m_at != '\r')
            ++m_at;
    } else if (m_at < m_end && *m_at == m_delimiter) {
        ++m_at;
        // Returning with the record open, even at the end of the text, makes "1," yield an empty
        // second field.
        return;
    }
    if (m_at >= m_end) {
        m_inRecord = false;
        return;
    }
    if (*m_at == '\n' || *m_at == '\r') {
        passLineEnd();
        m_inRecord = false;
    }
}

RecordCount countRecords(const char* begin, const char* end, char delimiter) {
    RecordCount count = countLines(begin, end);
    if (count.quotes == 0) return count;
    RecordScanner scanner(begin, end, delimiter);
    count.records = 0;
    while (scanner.nextRecord())
        ++count.records;
    count.lineEnds = scanner.lineEnds();
    count.endsInQuotes = scanner.endedInQuotes();
    if (count.endsInQuotes) count.lastRecordStart = scanner.recordStart() - begin;
    return count;
}

namespace {

// A line at `p` is skipped when it is a comment or nothing but spaces and tabs.
bool isSkippedLine(const char* p, const char* end) {
    // Reads the first character at once, so `p` must lie before `end`.
    if (*p == '#') return true;
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    return p == end || *p == '\n' || *p == '\r';
}

// Sixteen bytes compared at once; a comparison gives -1 in each lane where it holds. Counts are
// kept in unsigned lanes, whose sums wrap by definition where signed ones would overflow.
using Lanes = signed char __attribute__((vector_size(16)));
using Counts = unsigned char __attribute__((vector_size(16)));

Lanes lanesAt(const char* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

unsigned sumOf(Counts counts) {
    unsigned sum = 0;
    for (int k = 0; k < 16; ++k)
        sum += counts[k];
    return sum;
}

// 1 in each lane where the comparison holds.
Counts onesWhere(Lanes holds) {
    return reinterpret_cast<Counts>(holds) & 1;
}

struct LineSweep {
    std::size_t lineEnds = 0; // LF bytes before the last byte; counted while the text is plain
    std::size_t doubtful = 0; // of them, those whose next line may be skipped
    bool plain = true;        // no CR and no quote
};

// The line ends of [begin, end) and the lines whose first character may make them skipped (a
// comment, a blank line), in one sweep of sixteen bytes at a time, with whether a CR or a quote
// is there.
LineSweep sweepLines(const char* begin, const char* end) {
    LineSweep sweep;
    const std::size_t size = end - begin;
    std::size_t i = 0;
    while (i + 17 <= size) {
        Counts ends{};
        Counts doubts{};
        Counts odd{};
        // At most 255 steps, so that no lane's count wraps.
        for (int step = 0; step < 255 && i + 17 <= size; ++step, i += 16) {
            const Lanes c = lanesAt(begin + i);
            const Lanes next = lanesAt(begin + i + 1);
            const Lanes lineEnd = c == '\n';
            ends += onesWhere(lineEnd);
            doubts += onesWhere(lineEnd & ((next == '#') | (next == ' ') | (next == '\t') | (next == '\n')));
            odd |= onesWhere((c == '\r') | (c == '"'));
        }
        sweep.lineEnds += sumOf(ends);
        sweep.doubtful += sumOf(doubts);
        // A CR or a quote sends the caller to its scan of every byte: the counts are of no use.
        if (sumOf(odd) != 0) {
            sweep.plain = false;
            return sweep;
        }
    }
    for (; i < size; ++i) {
        const char c = begin[i];
        sweep.plain = sweep.plain && c != '\r' && c != '"';
        if (i + 1 == size || c != '\n') continue;
        const char next = begin[i + 1];
        ++sweep.lineEnds;
        sweep.doubtful += next == '#' || next == ' ' || next == '\t' || next == '\n';
    }
    return sweep;
}

} // namespace

RecordCount countLines(const char* begin, const char* end) {
    RecordCount count;
    const std::size_t size = end - begin;
    if (const LineSweep sweep = sweepLines(begin, end); sweep.plain) {
        // Lines end in LF alone.
        const std::size_t lineEnds = sweep.lineEnds;
        const std::size_t doubtful = sweep.doubtful;
        if (doubtful == 0 && size > 0) {
            count.lineEnds = lineEnds + (begin[size - 1] == '\n');
            count.records = lineEnds + 1 - isSkippedLine(begin, end);
            return count;
        }
        for (const char* p = begin; p < end;) {
            count.records += !isSkippedLine(p, end);
            const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
            if (!lineEnd) break;
            ++count.lineEnds;
            p = lineEnd + 1;
        }
        return count;
    }
    for (const char* p = begin; p < end;) {
        count.records += !isSkippedLine(p, end);
        for (; p < end && *p != '\n' && *p != '\r'; ++p)
            count.quotes += *p == '"';
        if (p < end) {
            if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
            ++p;
            ++count.lineEnds;
        }
    }
    return count;
}
