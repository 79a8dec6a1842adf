// Hands out the lines of a data file as a text-mode stream reads them: every carriage return is
// dropped and a Ctrl-Z (code 26) ends the file, so CR LF and LF files read alike. A line is taken
// at most `capacity - 1` characters at a time, its line feed counted; the rest of a longer line
// comes as a further piece. A UTF-8 byte order mark at the very start is not part of the first
// line. The source reads from an open file through a fixed buffer, or from text already in memory;
// it allocates nothing.
//
// Input that never ends (a device, a FIFO whose writer never stops) is cut off: the source ends
// with Status::Endless as soon as one line runs past kLongestLine bytes, or the input past
// kLongestInput bytes. A legal data file is a small fraction of either.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

class TextLineSource {
  public:
    enum class Status { Line, End, ReadError, Endless };

    // 1249 numbers of any sensible width fill well under a tenth of this.
    static constexpr std::size_t kLongestLine = std::size_t{4} << 20;
    // 64 sets of 1249 points with captions and comments are a few megabytes.
    static constexpr std::size_t kLongestInput = std::size_t{128} << 20;

    void openFile(std::FILE* file);       // reads `file` (not owned) from its current position
    void openText(std::string_view text); // reads `text`, which must outlive the source

    // Copies the next line, line feed included and zero-terminated, into `line`. With Status::Line,
    // `length` is its length and `physicalLine` the 1-based line of the file it belongs to.
    Status nextLine(char* line, int capacity, int& length);
    int physicalLine() const { return m_physicalLine; }

  private:
    bool refill();
    void skipByteOrderMark();

    static constexpr std::size_t kChunk = 64 * 1024;
    std::FILE* m_file = nullptr;
    const char* m_next = nullptr; // unread text of the current chunk
    const char* m_end = nullptr;
    bool m_ended = false; // Ctrl-Z seen or the input exhausted
    bool m_readError = false;
    bool m_lineOpen = false;      // the last piece handed out ended without a line feed
    std::size_t m_lineBytes = 0;  // bytes of the current line taken so far, carriage returns too
    std::size_t m_inputBytes = 0; // bytes taken so far
    bool m_atStart = false;       // nothing handed out yet
    int m_physicalLine = 0;
    char m_chunk[kChunk];
};
