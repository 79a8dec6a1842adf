/*
 * Hands out text line by line, from a file read in chunks or from a string in memory, through one
 * pair of pointers. Either open call resets the state before nextLine is used; nextLine uses up
 * the current chunk and calls refill for more.
 */
#include "app/reader/TextLineSource.h"

namespace {
constexpr char kCtrlZ = 26;
}

void TextLineSource::openFile(std::FILE* file) {
    m_file = file;
    m_next = m_end = m_chunk;
    m_ended = m_readError = m_lineOpen = false;
    m_physicalLine = 0;
}

// The text is not copied, so it must outlive the reading. The null file makes refill report the
// end after its last character.
void TextLineSource::openText(std::string_view text) {
    m_file = nullptr;
    m_next = text.data();
    m_end = text.data() + text.size();
    m_ended = m_readError = m_lineOpen = false;
    m_physicalLine = 0;
}

bool TextLineSource::refill() {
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

TextLineSource::Status TextLineSource::nextLine(char* line, int capacity, int& length) {
    const int limit = capacity - 1;
    int n = 0;
    bool complete = false;
    while (!complete && n < limit && !m_ended) {
        if (m_next == m_end && !refill()) break;
        const char* p = m_next;
        while (p < m_end && n < limit) {
            const char c = *p++;
            if (c == '\r') continue;
            if (c == kCtrlZ) {
                m_ended = true;
                break;
            }
            line[n++] = c;
            if (c == '\n') {
                complete = true;
                break;
            }
        }
        m_next = p;
    }
    // Checked before the length, so text gathered ahead of a failed read is dropped.
    if (m_readError) return Status::ReadError;
    if (n == 0) return Status::End;
    line[n] = '\0';
    length = n;
    // With capacity 5, "abcdef\n" comes back as "abcd" and "ef\n" but counts as one physical line.
    if (!m_lineOpen) ++m_physicalLine;
    m_lineOpen = !complete;
    return Status::Line;
}
