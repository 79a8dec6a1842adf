/*
 * Judges a text's layout by splitting its first records with each candidate delimiter and
 * comparing how evenly they fall into fields. detectLayout settles the delimiter first, because
 * the sample rests on it; the decimal separator comes next, because the header test needs it. The
 * offset and line ends it returns count from the start of the text passed in, so a caller that
 * skipped a prefix adds its own.
 */
#include "plot/table/TableLayout.h"

#include "platform/text/TextEncoding.h"
#include "plot/table/FieldValues.h"
#include "plot/table/RecordScanner.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kSampleRecords = 50;

// The fields of the first records as one delimiter splits them; a record may span lines inside
// quotes, and where it ends depends on the delimiter, so each candidate scans the text itself.
struct Sample {
    std::vector<std::vector<std::string>> records;
    std::size_t firstEnd = 0;      // offset after the first record and its line end
    std::size_t firstLineEnds = 0; // line ends up to there
};

Sample sampleRecords(std::string_view text, char delimiter) {
    Sample sample;
    RecordScanner scanner(text.data(), text.data() + text.size(), delimiter);
    std::string_view field;
    while (static_cast<int>(sample.records.size()) < kSampleRecords && scanner.nextRecord()) {
        auto& fields = sample.records.emplace_back();
        // Copied, as the view lasts only until the next call.
        while (scanner.nextField(field))
            fields.emplace_back(field);
        if (sample.records.size() == 1) {
            sample.firstEnd = scanner.position() - text.data();
            sample.firstLineEnds = scanner.lineEnds();
        }
    }
    return sample;
}

// How many records share the most common field count, when that count is at least 2.
int agreement(std::string_view text, char delimiter) {
    std::map<std::size_t, int> counts;
    for (const auto& record : sampleRecords(text, delimiter).records)
        ++counts[record.size()];
    int best = 0;
    // Field counts 3, 3, 3, 2, 1 score 3; a text with one field in every record scores 0.
    for (const auto& [fields, records] : counts)
        if (fields >= 2) best = std::max(best, records);
    return best;
}

// A comma that separates decimals cannot also separate fields.
char chooseDelimiter(std::string_view text, bool decimalComma) {
    char chosen = kNoDelimiter;
    int chosenAgreement = 0;
    for (char candidate : {'\t', ';', ',', '|'}) {
        if (decimalComma && candidate == ',') continue;
        const int score = agreement(text, candidate);
        // Only the number of agreeing records counts, not their width: lines like "1,5;2,5" split
        // into 2 fields at ';' and 3 at ',', both score the same, and ';' stays because it was
        // tried earlier.
        if (score > chosenAgreement) chosen = candidate, chosenAgreement = score;
    }
    if (chosenAgreement > 0) return chosen;
    return agreement(text, kSpaceRuns) > 0 ? kSpaceRuns : kNoDelimiter;
}

// One number with a point settles it, even after numbers with a comma: "1,5" and "2.5" give false,
// "1,5" and "3" give true. Hence the loop runs on after a comma number.
bool chooseDecimalComma(const Sample& sample, char delimiter) {
    if (delimiter == ',') return false;
    bool commaNumbers = false;
    double value = 0;
    for (const auto& record : sample.records) {
        for (const std::string& field : record) {
            if (field.find('.') != std::string::npos && readDecimal(field, false, value)) return false;
            commaNumbers |= field.find(',') != std::string::npos && readDecimal(field, true, value);
        }
    }
    return commaNumbers;
}

bool isHeaderField(const std::string& field, bool decimalComma) {
    double value = 0;
    // Missing values and date-times are data, so a first row holding them is not taken for names.
    return !isMissingField(field) && !readDecimal(field, decimalComma, value) && !readDateTime(field, value);
}

} // namespace

TableLayout detectLayout(std::string_view text, std::optional<char> delimiter, bool decimalComma) {
    TableLayout layout;
    layout.delimiter = delimiter ? *delimiter : chooseDelimiter(text, decimalComma);
    const Sample sample = sampleRecords(text, layout.delimiter);
    layout.decimalComma = decimalComma || chooseDecimalComma(sample, layout.delimiter);
    std::size_t columns = 0;
    for (const auto& record : sample.records)
        columns = std::max(columns, record.size());
    static const std::vector<std::string> kNone;
    // Without records `first` refers to the static empty vector, which outlives the expression; no
    // header and no columns follow.
    const auto& first = sample.records.empty() ? kNone : sample.records.front();
    // One text field is enough: "t;1;2" is a header as a whole and names the columns t, 1 and 2.
    const bool header = std::any_of(first.begin(), first.end(), [&](const std::string& f) {
        return isHeaderField(f, layout.decimalComma);
    });
    for (std::size_t i = 0; i < columns; ++i) {
        // A header "a;;c" above rows of four fields gives a, column 2, c, column 4.
        if (header && i < first.size() && !first[i].empty())
            layout.names.push_back(textAsUtf8(first[i]));
        else
            layout.names.push_back("column " + std::to_string(i + 1));
    }
    if (header) {
        layout.dataStart = sample.firstEnd;
        layout.headerLineEnds = sample.firstLineEnds;
    }
    return layout;
}

std::optional<char> delimiterFromOption(std::string_view option) {
    if (option == "tab") return '\t';
    if (option == "space") return kSpaceRuns;
    // Quotes and line ends are refused, as they already have a meaning in the scanner. A single
    // space equals kSpaceRuns and so means runs.
    if (option.size() == 1 && option[0] != '"' && option[0] != '\n' && option[0] != '\r') return option[0];
    return std::nullopt;
}

std::string textAsUtf8(std::string_view bytes) {
    std::u32string characters;
    // Decoded only to test validity; the characters themselves are not used.
    if (decodeUtf8(bytes, characters)) return std::string(bytes);
    std::string text;
    for (unsigned char byte : bytes) {
        // Byte 0x81 is U+00FC there, which the two-byte branch writes as C3 BC.
        const char32_t c = codePage850ToUnicode(byte);
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xE0 | (c >> 12)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}
