#include "app/cmdline/ReadOptionRows.h"

bool parseDataFormat(std::string_view text, DataFormat& format) {
    if (text != "table" && text != "classic") return false;
    format = text == "table" ? DataFormat::Table : DataFormat::Classic;
    return true;
}

bool parseDelimiter(std::string_view text, std::optional<char>& delimiter) {
    if (text == "tab") text = "\t";
    if (text == "space") text = " "; // the reader's runs of spaces and tabs
    // A quote opens a quoted field and a line end ends a record: neither can part fields.
    if (text.size() != 1 || text == "\"" || text == "\n" || text == "\r") return false;
    delimiter = text.front();
    return true;
}

bool parseColumn(std::string_view text, std::string& column) {
    if (text.empty()) return false;
    column = text;
    return true;
}
