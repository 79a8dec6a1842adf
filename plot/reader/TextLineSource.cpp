/*
 * Turns an open file or a text in memory into lines through one window, m_next to m_end. An open
 * call sets the window and resets the counters; nextLine then drains it and calls refill when it
 * is empty. m_ended latches, so once the input stops, later calls take nothing more until the
 * source is opened again.
 */
#include "plot/reader/TextLineSource.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char kCtrlZ = 26;
}

void TextLineSource::openFile(std::FILE* file) {
    m_file = file;
    m_next = m_end = m_chunk;
    m_ended = m_readError = m_lineOpen = false;
    m_atStart = true;
    m_physicalLine = 0;
    m_lineBytes = m_inputBytes = 0;
}

void TextLineSource::openText(std::string_view text) {
    m_file = nullptr;
    m_next = text.data();
    m_end = text.data() + text.size();
    m_ended = m_readError = m_lineOpen = false;
    m_atStart = true;
    m_physicalLine = 0;
    m_lineBytes = m_inputBytes = 0;
}

bool TextLineSource::refill() {
    // Text in memory is a single window with no successor, so draining it ends the input.
    if (m_ended || !m_file) {
        m_ended = true;
        return false;
    }
    const std::size_t got = std::fread(m_chunk, 1, kChunk, m_file);
    if (got == 0) {
        m_readError = std::ferror(m_file) != 0;
        m_ended = true;
        return false;
    }
    m_next = m_chunk;
    m_end = m_chunk + got;
    return true;
}

// Editors on some systems start UTF-8 files with one; it would otherwise open the first caption.
void TextLineSource::skipByteOrderMark() {
    m_atStart = false;
    if (m_next == m_end && !refill()) return;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(m_next, static_cast<std::size_t>(m_end - m_next)).starts_with(kByteOrderMark))
        m_next += kByteOrderMark.size();
}

// Takes whole runs of text at a time: up to the next line feed, the end of the chunk or the room
// left, then cuts the run at a Ctrl-Z and squeezes out carriage returns.
TextLineSource::Status TextLineSource::nextLine(char* line, int capacity, int& length) {
    if (m_atStart) skipByteOrderMark();
    // The capacity must be at least 2: without room for a character n stays 0, which reads as the
    // end.
    const std::size_t limit = static_cast<std::size_t>(capacity - 1);
    std::size_t n = 0;
    bool complete = false;
    bool endless = false;
    if (!m_lineOpen) m_lineBytes = 0;
    while (!complete && n < limit && !m_ended && !endless) {
        if (m_next == m_end && !refill()) break;
        const std::size_t span = std::min(limit - n, static_cast<std::size_t>(m_end - m_next));
        const auto* lineFeed = static_cast<const char*>(std::memchr(m_next, '\n', span));
        std::size_t take = lineFeed ? static_cast<std::size_t>(lineFeed - m_next) + 1 : span;
        complete = lineFeed != nullptr;
        // Searched only up to the line feed, so a Ctrl-Z on a later line waits for its own call.
        // Text before it on the same line is still handed out.
        if (const void* ctrlZ = std::memchr(m_next, kCtrlZ, take)) {
            take = static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - m_next);
            complete = false;
            m_ended = true;
        }
        char* run = line + n;
        std::memcpy(run, m_next, take);
        m_next += take;
        m_lineBytes += take;
        m_inputBytes += take;
        endless = m_lineBytes > kLongestLine || m_inputBytes > kLongestInput;
        // Dropped bytes give their room back: "a\rb" takes 3 bytes but adds 2 to n, while
        // m_lineBytes still grows by 3.
        if (auto* cr = static_cast<char*>(std::memchr(run, '\r', take))) {
            char* kept = cr;
            for (const char* p = cr; p < run + take; ++p) {
                if (*p != '\r') *kept++ = *p;
            }
            take = static_cast<std::size_t>(kept - run);
        }
        n += take;
    }
    // Tested before the length, so a piece begun before the failure is dropped, not returned as a
    // line.
    if (m_readError) return Status::ReadError;
    if (endless) {
        m_ended = true;
        return Status::Endless;
    }
    if (n == 0) return Status::End;
    line[n] = '\0';
    length = static_cast<int>(n);
    // With a capacity of 5, "abcdef\n" comes as "abcd" and then "ef\n", both under the same line
    // number.
    if (!m_lineOpen) ++m_physicalLine;
    m_lineOpen = !complete;
    return Status::Line;
}
