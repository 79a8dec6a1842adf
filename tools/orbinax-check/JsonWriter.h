// Writes one JSON document into a string, for the data-file checker. Objects and arrays near the
// top put each member on a line of its own, unless asked to stay on one line; deeper ones always
// stay on one line. Floats are written with
// nine significant digits, which read back to the same single-precision value, doubles in their
// shortest round-trip form; a value JSON cannot
// hold (infinity, NaN) is written as null. Texts are taken as UTF-8 when they are valid UTF-8 and
// as code page 850 otherwise, as the plot's text drawing takes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
  public:
    void beginObject() { open('{', false); }
    void endObject() { close('}'); }
    void beginArray(bool oneLine = false) { open('[', oneLine); } // oneLine: also near the top

    void endArray() { close(']'); }
    void key(std::string_view name); // the next value is this member's

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(float number);
    void value(double number); // the shortest form that reads back as the same double
    void value(int number);
    void value(std::uint64_t number);
    void value(bool flag);
    void null();

    const std::string& text() const { return m_out; }

  private:
    void open(char bracket, bool oneLine);
    void close(char bracket);
    void beforeValue();
    void appendString(std::string_view text);

    struct Level {
        bool multiline; // members on lines of their own
        bool empty;     // nothing written yet
    };
    std::string m_out;
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};
