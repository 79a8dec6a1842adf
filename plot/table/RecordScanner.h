// Splits the text of a table into records and fields. Line ends are LF, CRLF or CR; blank lines
// (nothing but spaces and tabs) and lines whose first character is '#' are no records. A field in
// double quotes may hold the delimiter, line ends and "" for one quote, so a record may span lines;
// spaces around a field are not part of it. A quote inside an unquoted field is an ordinary
// character, and text after a closing quote is kept with the field rather than lost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How fields are separated: one character, runs of spaces and tabs, or not at all (one column).
constexpr char kSpaceRuns = ' ';
constexpr char kNoDelimiter = '\0';

class RecordScanner {
  public:
    // Scans [begin, end), which starts at the beginning of a line.
    RecordScanner(const char* begin, const char* end, char delimiter);

    // Moves to the next record, past the rest of the current one and any skipped lines. False at
    // the end of the text.
    bool nextRecord();

    // The next field of the current record; false when the record has no more fields. The view
    // lasts until the next call.
    bool nextField(std::string_view& field);

    // Reads the next field when it is a short decimal (see readShortDecimal) directly followed by
    // the end of the field; false, having read nothing, otherwise, and always where a delimiter
    // could be read as part of a number (a digit, a sign or the separator).
    bool nextShortDecimal(char separator, double& value);

    std::size_t lineEnds() const { return m_lineEnds; } // line ends passed so far
    const char* position() const { return m_at; }
    const char* recordStart() const { return m_recordStart; } // the current record's line
    // A quoted field ran into the end of the text: the last record is cut short there.
    bool endedInQuotes() const { return m_endedInQuotes; }

  private:
    bool isTrimmed(char c) const { return c == ' ' || (c == '\t' && m_delimiter != '\t'); }
    bool endsField(char c) const { return m_endsField[static_cast<unsigned char>(c)]; }
    void passLineEnd();
    std::string_view quotedField();
    void finishField();

    const char* m_at;
    const char* m_end;
    char m_delimiter;
    bool m_endsField[256] = {}; // the characters that end an unquoted field
    bool m_inRecord = false;
    bool m_delimiterInNumbers; // a digit or a sign, which a short decimal would read on through
    const char* m_recordStart = nullptr;
    bool m_endedInQuotes = false;
    std::size_t m_lineEnds = 0;
    std::string m_unquoted; // a quoted field without its quotes
};

// The number of records in [begin, end) and its line ends; what RecordScanner would find there.
struct RecordCount {
    std::size_t records = 0;
    std::size_t lineEnds = 0;
    std::size_t quotes = 0;          // double quotes seen
    bool endsInQuotes = false;       // the last record is cut short inside a quoted field
    std::size_t lastRecordStart = 0; // offset of the last record's line, when it is cut short
};
RecordCount countRecords(const char* begin, const char* end, char delimiter);

// The same for a text without quotes, where a record is a line that is neither blank nor a
// comment; `quotes` tells whether that holds.
RecordCount countLines(const char* begin, const char* end);
