#include "tools/orbinax-check/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::size_t kMultilineDepth = 2; // the root and its members' containers

// Length of the UTF-8 sequence at `p` (bytes left: `left`), or 0 when it is not well formed.
std::size_t utf8Sequence(const unsigned char* p, std::size_t left) {
    if (p[0] < 0x80) return 1;
    std::size_t length = 0;
    unsigned min = 0;
    if ((p[0] & 0xE0) == 0xC0) {
        length = 2;
        min = 0x80;
    } else if ((p[0] & 0xF0) == 0xE0) {
        length = 3;
        min = 0x800;
    } else if ((p[0] & 0xF8) == 0xF0) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (length > left) return 0;
    unsigned code = p[0] & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < min || code > 0x10FFFF || surrogate ? 0 : length;
}

bool isUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8Sequence(p + i, text.size() - i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

} // namespace

void JsonWriter::open(char bracket, bool oneLine) {
    beforeValue();
    m_out += bracket;
    m_levels.push_back({!oneLine && m_levels.size() < kMultilineDepth, true});
}

void JsonWriter::close(char bracket) {
    const Level level = m_levels.back();
    m_levels.pop_back();
    if (level.multiline && !level.empty) {
        m_out += '\n';
        m_out.append(2 * m_levels.size(), ' ');
    }
    m_out += bracket;
    if (m_levels.empty()) m_out += '\n';
}

void JsonWriter::beforeValue() {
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
    if (!std::isfinite(number)) {
        null();
        return;
    }
    beforeValue();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(number));
    m_out += buffer;
}

void JsonWriter::value(int number) {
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
    const bool utf8 = isUtf8(text);
    m_out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            m_out += '\\';
            m_out += c;
        } else if (c == '\n') {
            m_out += "\\n";
        } else if (c == '\t') {
            m_out += "\\t";
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            m_out += escape;
        } else if (byte >= 0x80 && !utf8) {
            m_out += static_cast<char>(0xC0 | (byte >> 6)); // the Latin-1 character in UTF-8
            m_out += static_cast<char>(0x80 | (byte & 0x3F));
        } else {
            m_out += c;
        }
    }
    m_out += '"';
}
