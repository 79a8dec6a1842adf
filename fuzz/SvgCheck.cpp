/*
 * Checks an SVG document in two passes: the bytes are first tested as UTF-8, then a parser walks
 * the text once from front to back. The parser keeps a single read position that its small helpers
 * move forward, and a stack of open element names that closing tags must match in reverse order.
 * Text and attribute values go through the same character check, and attribute values are also
 * searched for non-numbers. The first violation ends the walk with false. Names and values are
 * views into the caller's text, which must outlive the parser.
 */
#include "SvgCheck.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Reads the sequence length from the lead byte's high bits, then requires each following byte to
// start with the bits 10. For C3 A9, C3 >> 5 is 6, so one byte follows, and A9 >> 6 is 2. A stray
// continuation byte such as 80 matches no lead pattern and is refused.
bool validUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') return false;
            ++i;
            continue;
        }
        const size_t follow = (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 0;
        // The last byte of the sequence, at i + follow, must still lie inside the text; this also
        // keeps the loop below from reading past the end.
        if (follow == 0 || i + follow >= text.size()) return false;
        for (size_t k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += follow + 1;
    }
    return true;
}

bool nameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

// An entity reference at `text` (starting with '&'); its length, or 0 when it is none.
size_t entityLength(std::string_view text) {
    // Other named entities are refused, as these five are the ones XML defines without a DTD.
    for (const std::string_view known : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (text.starts_with(known)) return known.size();
    if (!text.starts_with("&#")) return 0;
    const size_t end = text.find(';');
    // The shortest reference has one character between "&#" and ";", so the semicolon stands at
    // index 3 or later. "&#65;" has it at 4 and gives the length 5.
    if (end == std::string_view::npos || end < 3) return 0;
    const bool hex = text[2] == 'x';
    for (size_t i = hex ? 3 : 2; i < end; ++i)
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                  : std::isdigit(static_cast<unsigned char>(text[i]))))
            return 0;
    return end + 1;
}

// Serves both element text and attribute values. A bare '<' is an error in either, and '&' must
// begin a reference that entityLength knows.
bool charactersOk(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') return false;
        if (text[i] == '&') {
            const size_t length = entityLength(text.substr(i));
            if (length == 0) return false;
            // One less than the length, because the loop's own step adds the last one.
            i += length - 1;
        }
    }
    return true;
}

// A plain search for the letters in any case, so "-INF" is found, but so is any longer word that
// contains them.
bool holdsNonNumber(std::string_view value) {
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

class Parser {
  public:
    explicit Parser(std::string_view text) : m_text(text) {}

    bool document() {
        if (m_text.starts_with("<?xml")) {
            // The declaration is skipped without a look at its content, and only at the very
            // start; elsewhere "<?" fails because no name follows the '<'.
            const size_t end = m_text.find("?>");
            if (end == std::string_view::npos) return false;
            m_at = end + 2;
        }
        bool root = false;
        std::vector<std::string_view> open;
        while (m_at < m_text.size()) {
            if (m_text[m_at] != '<') {
                // Without another '<', find gives npos and the minimum makes the text run to the
                // end of the document.
                const size_t end = std::min(m_text.find('<', m_at), m_text.size());
                const std::string_view text = m_text.substr(m_at, end - m_at);
                // Outside the root element only white space may stand between the tags and
                // comments.
                if (open.empty() && text.find_first_not_of(" \t\r\n") != std::string_view::npos) return false;
                if (!charactersOk(text)) return false;
                m_at = end;
            } else if (m_text.substr(m_at).starts_with("<!--")) {
                const size_t end = m_text.find("-->", m_at + 4);
                if (end == std::string_view::npos) return false;
                m_at = end + 3;
            } else if (m_text.substr(m_at).starts_with("</")) {
                m_at += 2;
                const std::string_view name = this->name();
                skipSpace();
                // The name must equal the innermost open element, so "<g><path></g>" fails at
                // "</g>", where "path" is on top.
                if (open.empty() || open.back() != name || !take('>')) return false;
                open.pop_back();
            } else {
                ++m_at;
                const std::string_view name = this->name();
                if (name.empty()) return false;
                if (open.empty()) {
                    // A tag met with nothing open is a root: it must be the first one and be named
                    // svg.
                    if (root || name != "svg") return false;
                    root = true;
                }
                bool closed = false;
                if (!attributes(closed)) return false;
                // An element that closes itself never goes on the stack, since no closing tag will
                // come for it.
                if (!closed) open.push_back(name);
            }
        }
        // An empty document fails for want of a root, and a truncated one because elements are
        // still open.
        return root && open.empty();
    }

  private:
    // Returns an empty view and leaves the position alone when no name character is there; the
    // callers that need a name test for that.
    std::string_view name() {
        const size_t start = m_at;
        while (m_at < m_text.size() && nameChar(m_text[m_at]))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }
    void skipSpace() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }
    bool take(char c) {
        if (m_at >= m_text.size() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }
    // Reads on from the element's name through the closing '>', and sets closed when the tag ends
    // in "/>". At the end of the text the name comes out empty, so an unfinished tag returns false
    // rather than looping.
    bool attributes(bool& closed) {
        std::vector<std::string_view> seen;
        for (;;) {
            skipSpace();
            if (take('>')) return true;
            if (take('/')) {
                closed = true;
                return take('>');
            }
            const std::string_view attribute = name();
            skipSpace();
            if (attribute.empty() || !take('=')) return false;
            skipSpace();
            if (m_at >= m_text.size() || (m_text[m_at] != '"' && m_text[m_at] != '\'')) return false;
            const char quote = m_text[m_at++];
            // The value ends at the same kind of quote that opened it, so the other kind may stand
            // inside.
            const size_t end = m_text.find(quote, m_at);
            if (end == std::string_view::npos) return false;
            const std::string_view value = m_text.substr(m_at, end - m_at);
            m_at = end + 1;
            if (!charactersOk(value)) return false;
            // XML allows an attribute name only once in a tag.
            if (std::find(seen.begin(), seen.end(), attribute) != seen.end()) return false;
            seen.push_back(attribute);
            // A font name is free text that may hold these letters, so it is exempt.
            if (attribute != "font-family" && holdsNonNumber(value)) return false;
        }
    }

    std::string_view m_text;
    size_t m_at = 0;
};

} // namespace

bool wellFormedSvg(std::string_view document) {
    return validUtf8(document) && Parser(document).document();
}
