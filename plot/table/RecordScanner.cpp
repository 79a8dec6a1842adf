/*
 * Splits delimited text into records and fields in one forward pass, and counts records in
 * advance. A caller opens a record with nextRecord and then takes its fields one at a time until
 * the line end closes it. Both field readers end in finishField, which alone decides whether the
 * record stays open. The counting functions apply the same rules for skipped lines as the scanner,
 * and run a full scan only when the text contains a quote.
 */
#include "plot/table/RecordScanner.h"

#include "plot/table/FieldValues.h"

#include <cstring>

RecordScanner::RecordScanner(const char* begin, const char* end, char delimiter)
    : m_at(begin), m_end(end), m_delimiter(delimiter) {
    m_endsField[static_cast<unsigned char>('\n')] = true;
    m_endsField[static_cast<unsigned char>('\r')] = true;
    // Without a delimiter only line ends are marked, so a field runs to the end of its line.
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
    // Fields left unread are still parsed, not skipped to the next line end, because a quoted
    // field may contain line ends of its own.
    while (m_inRecord)
        nextField(rest);
    while (m_at < m_end) {
        const char* p = m_at;
        // Only a '#' in the very first place makes a comment; after a space it begins a record.
        if (*p != '#') {
            while (p < m_end && (*p == ' ' || *p == '\t'))
                ++p;
            if (p < m_end && *p != '\n' && *p != '\r') {
                // With runs of spaces as the delimiter, an indent would otherwise read as an empty
                // first field.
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
    // The buffer is reused, so a view of a quoted field lasts only until the next quoted field is
    // read.
    m_unquoted.clear();
    ++m_at;
    while (m_at < m_end) {
        const char* quote = static_cast<const char*>(std::memchr(m_at, '"', m_end - m_at));
        // Without a closing quote the field takes everything up to the end of the text.
        const char* stop = quote ? quote : m_end;
        // The CR of a CR LF pair is passed over here and the pair is counted at its LF.
        for (const char* p = m_at; p < stop; ++p)
            if (*p == '\n' || (*p == '\r' && (p + 1 == stop || p[1] != '\n'))) ++m_lineEnds;
        m_unquoted.append(m_at, stop);
        m_at = stop;
        if (!quote) break;
        ++m_at;
        // A doubled quote stands for one quote inside the field: "a""b" yields a"b.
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

// A quick attempt at the current field. On false the position has not moved, so nextField can read
// the same field, but `value` may already be overwritten: "12kg" stores 12 before it is refused.
bool RecordScanner::nextShortDecimal(char separator, double& value) {
    // If both were a comma, "1,5" would be taken as one number instead of two fields.
    if (!m_inRecord || m_at >= m_end || separator == m_delimiter) return false;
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
    // Without quotes no record can span lines, so the line count stands. A quote in a comment
    // merely costs the slower scan.
    if (count.quotes == 0) return count;
    RecordScanner scanner(begin, end, delimiter);
    count.records = 0;
    while (scanner.nextRecord())
        ++count.records;
    count.lineEnds = scanner.lineEnds();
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

} // namespace

RecordCount countLines(const char* begin, const char* end) {
    RecordCount count;
    const std::size_t size = end - begin;
    if (!std::memchr(begin, '\r', size) && !std::memchr(begin, '"', size)) {
        // Lines end in LF alone. Counted in one sweep the compiler vectorises: the line ends, and
        // the lines whose first character may make them skipped.
        std::size_t lineEnds = 0;
        // Counts later lines that begin with '#', a blank or a line end. If there are none, each
        // of those lines is a record and only the first still needs a look.
        std::size_t doubtful = 0;
        for (std::size_t i = 0; i + 1 < size; ++i) {
            const char c = begin[i + 1];
            const bool lineEnd = begin[i] == '\n';
            lineEnds += lineEnd;
            doubtful += lineEnd & (c == '#' || c == ' ' || c == '\t' || c == '\n');
        }
        if (doubtful == 0 && size > 0) {
            // The sweep looks at pairs of characters and so leaves out a line end in the last
            // place. "a\nb\n" gives lineEnds 1 from the sweep, then 2 line ends and 2 records.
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
    // Line ends inside quotes are counted as ordinary ones here, so `records` is final only when
    // `quotes` is 0; otherwise countRecords scans again.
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
