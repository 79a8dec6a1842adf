/*
 * Builds the JSON text by appending to one string, while a stack of open brackets decides on
 * commas, line breaks and indentation. Every key, value and opening bracket first passes through
 * beforeValue, which places the separator. Callers must pair each begin with its end, as nothing
 * here checks it; closing the root ends the text with a newline.
 */
#include "tools/orbinax-check/JsonWriter.h"

#include "platform/gpi/PlotFont.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t kMultilineDepth = 2; // the root and its members' containers

} // namespace

void JsonWriter::open(char bracket, bool oneLine) {
    beforeValue();
    m_out += bracket;
    // The depth is taken before the push: the root (0) and its members' containers (1) may be
    // multiline, while an object inside "sets" (2) stays on one line.
    m_levels.push_back({!oneLine && m_levels.size() < kMultilineDepth, true});
}

void JsonWriter::close(char bracket) {
    const Level level = m_levels.back();
    m_levels.pop_back();
    // An empty container closes directly, as "[]". The indent uses the depth after the pop, which
    // lines the bracket up with its parent's members.
    if (level.multiline && !level.empty) {
        m_out += '\n';
        m_out.append(2 * m_levels.size(), ' ');
    }
    m_out += bracket;
    if (m_levels.empty()) m_out += '\n';
}

void JsonWriter::beforeValue() {
    // A value after a key needs no separator, since key() already placed the comma and line break.
    // The root has nothing before it.
    if (m_afterKey || m_levels.empty()) {
        m_afterKey = false;
        return;
    }
    Level& level = m_levels.back();
    if (!level.empty) m_out += level.multiline ? "," : ", ";
    if (level.multiline) {
        m_out += '\n';
        m_out.append(2 * m_levels.size(), ' ');
    }
    level.empty = false;
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    appendString(name);
    m_out += ": ";
    m_afterKey = true;
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    appendString(text);
}

void JsonWriter::value(float number) {
    // Must come before beforeValue, because null() calls it too and a second call would add a
    // stray comma.
    if (!std::isfinite(number)) {
        null();
        return;
    }
    beforeValue();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(number));
    m_out += buffer;
}

void JsonWriter::value(double number) {
    if (!std::isfinite(number)) {
        null();
        return;
    }
    beforeValue();
    char buffer[32];
    // to_chars writes no terminating null, so the text is appended by its end pointer. The longest
    // shortest-form double takes 24 characters.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    m_out.append(buffer, end);
}

void JsonWriter::value(int number) {
    beforeValue();
    m_out += std::to_string(number);
}

void JsonWriter::value(std::uint64_t number) {
    beforeValue();
    m_out += std::to_string(number);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    m_out += flag ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    m_out += "null";
}

void JsonWriter::appendString(std::string_view text) {
    // Texts read as the drawing layer shows them: UTF-8 where valid, code page 850 otherwise.
    m_out += '"';
    for (const char32_t c : decodePlotText(text)) {
        if (c == '"' || c == '\\') {
            m_out += '\\';
            m_out += static_cast<char>(c);
        } else if (c == '\n') {
            m_out += "\\n";
        } else if (c == '\t') {
            m_out += "\\t";
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            m_out += escape;
        } else {
            appendUtf8(m_out, c);
        }
    }
    m_out += '"';
}
