#include "plot/table/TableReader.h"

#include "plot/table/MappedFile.h"
#include "plot/table/TableColumns.h"
#include "plot/table/TableLayout.h"
#include "plot/table/TableRows.h"

#include <optional>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kCheckedBytes = 64; // bytes before the resume point that must stay as read

// A first line "sep=;", as spreadsheets write it to name the delimiter of their export: its length
// with its line end, and the delimiter; none where the text starts otherwise.
struct DelimiterLine {
    std::size_t length = 0;
    std::size_t lineEnds = 0;
    std::optional<char> delimiter;
};

DelimiterLine delimiterLine(std::string_view text) {
    constexpr std::string_view kStart = "sep=";
    if (text.size() <= kStart.size() || text.substr(0, kStart.size()) != kStart) return {};
    const char delimiter = text[kStart.size()];
    if (delimiter == '"' || delimiter == '\r' || delimiter == '\n') return {};
    std::size_t end = kStart.size() + 1;
    if (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n') ++end;
    const bool lineEnded = end > kStart.size() + 1;
    if (!lineEnded && end < text.size()) return {};
    return {end, lineEnded ? std::size_t(1) : std::size_t(0), delimiter};
}

// Whether the text starts with a UTF-16 byte order mark, as a spreadsheet's "Unicode text" does.
bool isUtf16(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

TableReadResult read(std::string_view bytes, const TableOptions& options, const ReleaseText& release) {
    TableReadResult result;
    Table& table = result.table;
    table.options = options;
    // Its fields would be read as bytes with a zero between them: no number, and names with zeros.
    if (isUtf16(bytes)) {
        result.refusal = "The file is UTF-16 text: save it as UTF-8 to plot it as a table.";
        return result;
    }
    const TableLayout layout = fileLayout(bytes, options);
    table.delimiter = layout.delimiter;
    table.decimalSeparator = layout.decimalComma ? ',' : '.';
    for (const std::string& name : layout.names)
        table.columns.push_back(TableColumn{name, {}, 0, {}});
    table.resume.offset = layout.dataStart;
    table.resume.lineEnds = layout.headerLineEnds;
    result.refusal = chooseXColumn(table);
    if (result.refusal.empty())
        result.refusal =
            readRows(table, bytes.data() + table.resume.offset, bytes.data() + bytes.size(), release);
    if (!result.refusal.empty()) return result;
    const std::size_t kept = std::min<std::size_t>(kCheckedBytes, table.resume.offset);
    table.resume.lastBytes = bytes.substr(table.resume.offset - kept, kept);
    result.refusal = chooseSets(table);
    return result;
}

// Reads on from `text`, which begins with the bytes kept before the resume point.
GrowthRead readGrowth(std::string_view text, Table& table, std::string& refusal) {
    std::string& lastBytes = table.resume.lastBytes;
    if (text.substr(0, lastBytes.size()) != lastBytes) return GrowthRead::NotGrowth;
    const std::uint64_t start = table.resume.offset;
    // A CR that ended the text read before was the first half of a CR LF, already counted, when an
    // LF follows it now.
    const std::size_t from = lastBytes.size();
    const std::size_t halfLineEnd =
        !lastBytes.empty() && lastBytes.back() == '\r' && from < text.size() && text[from] == '\n';
    refusal = readRows(table, text.data() + from + halfLineEnd, text.data() + text.size(), {});
    if (!refusal.empty()) return GrowthRead::Refused;
    table.resume.offset += halfLineEnd;
    const std::size_t end = lastBytes.size() + (table.resume.offset - start);
    const std::size_t kept = std::min(kCheckedBytes, end);
    lastBytes = std::string(text.substr(end - kept, kept));
    chooseSets(table);
    return GrowthRead::Read;
}

// The bytes of the file at `path` from those kept before the resume point of `table` on; false when
// the file is gone or shorter than where the table ended.
bool readAppended(const std::string& path, const Table& table, std::string& text) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    const std::uint64_t from = table.resume.offset - table.resume.lastBytes.size();
    bool whole = fstat(fd, &status) == 0 && static_cast<std::uint64_t>(status.st_size) >= table.resume.offset;
    if (whole) {
        text.resize(static_cast<std::size_t>(status.st_size - from));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(from + got));
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        whole = got == text.size();
    }
    close(fd);
    return whole;
}

} // namespace

TableLayout fileLayout(std::string_view bytes, const TableOptions& options) {
    const std::size_t afterMark =
        bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    const DelimiterLine named = delimiterLine(bytes.substr(afterMark));
    const std::size_t skipped = afterMark + named.length;
    TableLayout layout = detectLayout(
        bytes.substr(skipped), options.delimiter ? options.delimiter : named.delimiter, options.decimalComma);
    layout.dataStart += skipped;
    layout.headerLineEnds += named.lineEnds;
    return layout;
}

TableReadResult readTable(std::string_view bytes, const TableOptions& options) {
    // The caller owns these bytes, so there is no release function and readRows gives nothing
    // back.
    return read(bytes, options, {});
}

TableReadResult readTableFile(const std::string& path, const TableOptions& options) {
    const MappedFile file(path);
    if (!file.isOpen()) {
        TableReadResult result;
        result.refusal = "Cannot read the file \"" + path + "\".";
        return result;
    }
    return read(std::string_view(file.data(), file.size()), options,
                [&file](const char* from, const char* to) { file.release(from, to); });
}

GrowthRead readTableGrowth(std::string_view bytes, Table& table, std::string& refusal) {
    const std::size_t from = table.resume.offset - table.resume.lastBytes.size();
    // Checked before the substr below, which would throw if `from` lay past the end of a file that
    // shrank.
    if (bytes.size() < table.resume.offset) return GrowthRead::NotGrowth;
    return readGrowth(bytes.substr(from), table, refusal);
}

GrowthRead readTableFileGrowth(const std::string& path, const Table& table, Table& grown,
                               std::string& refusal) {
    std::string text;
    if (!readAppended(path, table, text)) return GrowthRead::NotGrowth;
    grown = table;
    for (TableColumn& column : grown.columns)
        column.values = {};
    grown.firstRow = table.resume.rows;
    return readGrowth(text, grown, refusal);
}
