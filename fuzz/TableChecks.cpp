/*
 * Compares what the table reader and the summaries of a plot produce with slower, plain
 * recomputations, and stops the run through require at the first difference. checkTable tests a
 * table against its own options and bytes, and once the table is accepted goes on to columns, sets
 * and the point to resume from. checkFields scans the bytes again and compares field by field from
 * row 0, so it needs a table that holds all its rows. checkSameTable and checkSameSummaries
 * compare two results with each other, while checkSummaries follows a set from its extremes
 * through the decimated indices to the curve on the page.
 */
#include "TableChecks.h"

#include "FuzzInput.h"

#include "platform/text/TextEncoding.h"
#include "plot/table/FieldValues.h"
#include "plot/table/RecordScanner.h"
#include "plot/table/TableColumns.h"
#include "plot/table/TableReader.h"
#include "plot/table/TableSeries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// One pixel column squeezes a whole range into a single run of points, while 2000 columns leave
// most of them empty on a small input.
constexpr int kColumnCounts[] = {1, 7, 100, 2000}; // pixel columns the summaries are asked for
constexpr std::size_t kGap = MinMaxPyramid::kGap;

bool validUtf8(std::string_view text) {
    std::u32string characters;
    return decodeUtf8(text, characters);
}

// Compares the bytes because missing values are NaN, which is never equal to itself under ==. It
// is also stricter on zeros: 0.0 and -0.0 count as different.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void checkSameFaults(const ColumnFaults& a, const ColumnFaults& b) {
    require(a.count == b.count && a.firstLine == b.firstLine && a.firstText == b.firstText);
}

// The order is strict, so a column listed twice fails as well: with 4 columns {1, 3} passes, {3,
// 3} and {1, 4} do not.
bool sortedSets(const std::vector<std::size_t>& sets, std::size_t columns) {
    for (std::size_t k = 0; k < sets.size(); ++k)
        if (sets[k] >= columns || (k > 0 && sets[k - 1] >= sets[k])) return false;
    return true;
}

void checkSets(const Table& table) {
    const std::size_t columns = table.columns.size();
    require(sortedSets(table.leftSets, columns) && sortedSets(table.rightSets, columns));
    // Counts how often a column appears on either axis. One that is on both the left and the right
    // reaches 2 and fails below, which the two sorted lists alone would not show.
    std::vector<int> placed(columns, 0);
    for (std::size_t column : table.leftSets)
        ++placed[column];
    for (std::size_t column : table.rightSets)
        ++placed[column];
    std::vector<std::string> names;
    for (const TableColumn& column : table.columns)
        names.push_back(column.name);
    std::vector<bool> named(columns, false);
    for (const std::string& choice : table.options.rightAxis)
        if (const auto column = findColumn(names, choice)) named[*column] = true;
    // A column is a set exactly when it is not the X column and has at least one number. Without
    // an X column the optional is empty and differs from any index, so column 0 is a candidate
    // too.
    for (std::size_t i = 0; i < columns; ++i) {
        const bool isSet = i != table.xColumn && table.columns[i].numbers > 0;
        require(placed[i] == (isSet ? 1 : 0));
    }
    // A set may be on the right axis only if an option named it. A named column that did not get
    // there is not refused here; checkColumns expects a message for it.
    for (std::size_t column : table.rightSets)
        require(named[column]);
    require(table.xCaption == (table.xColumn ? table.columns[*table.xColumn].name : std::string()));
    // An axis takes a caption from its set only when it has exactly one; with no set or several
    // the caption must be empty.
    require(table.yCaption ==
            (table.leftSets.size() == 1 ? table.columns[table.leftSets[0]].name : std::string()));
    require(table.y2Caption ==
            (table.rightSets.size() == 1 ? table.columns[table.rightSets[0]].name : std::string()));
}

// Lines of `bytes`, counting a CR LF twice: a bound on the line of any field. By memchr, which the
// fuzzer does not instrument, as the text may be megabytes long.
std::size_t linesAtMost(std::string_view bytes) {
    std::size_t lines = 1;
    // After a hit p moves one past the line end and the search goes on with the bytes that remain,
    // down to a length of 0, where memchr finds nothing. For a, CR, LF, b the result is 1 + 1 + 1
    // = 3, though the text has two lines.
    for (char end : {'\n', '\r'})
        for (const char* p = bytes.data();
             (p = static_cast<const char*>(std::memchr(p, end, bytes.data() + bytes.size() - p))); ++p)
            ++lines;
    return lines;
}

void checkColumns(const Table& table, std::string_view bytes) {
    std::size_t lines = 0; // worked out when a fault's line is to be checked
    std::size_t faulty = 0;
    for (const TableColumn& column : table.columns) {
        require(!column.name.empty() && validUtf8(column.name));
        std::size_t numbers = 0;
        for (double value : column.values) {
            require(!std::isinf(value));
            numbers += !std::isnan(value);
        }
        require(column.numbers == numbers);
        // A row without a number is either a fault or merely missing, so faults can be fewer than
        // such rows but not more: 5 rows with 3 numbers allow at most 2.
        require(column.faults.count <= table.rows - numbers);
        if (column.faults.count == 0) continue;
        ++faulty;
        // Zero means not counted yet, since linesAtMost returns at least 1. The bytes are thus
        // searched once at most, and not at all when no column has faults.
        if (lines == 0) lines = linesAtMost(bytes);
        require(column.faults.firstLine >= 1 && column.faults.firstLine <= lines);
        require(validUtf8(column.faults.firstText));
    }
    // A message for each column with faults, and one for each right-axis choice that is no set.
    std::vector<std::string> names;
    for (const TableColumn& column : table.columns)
        names.push_back(column.name);
    std::size_t unplaced = 0;
    for (const std::string& choice : table.options.rightAxis) {
        const auto column = findColumn(names, choice);
        // A choice that matches no column is counted before the optional is read. A choice that
        // names the X column or a column without numbers is counted too, and a repeated choice
        // counts again, so one faulty column and two unknown choices make 3 messages.
        unplaced += !column || std::ranges::find(table.rightSets, *column) == table.rightSets.end();
    }
    require(table.messages.size() == faulty + unplaced);
    for (const std::string& message : table.messages)
        require(validUtf8(message));
}

void checkResume(const Table& table, std::string_view bytes) {
    const Table::Resume& resume = table.resume;
    // The comparison of the rows comes before the subtraction, which is unsigned and would wrap.
    // At most one row, the last, may lie beyond the point where reading resumes.
    require(resume.offset <= bytes.size() && resume.rows <= table.rows && table.rows - resume.rows <= 1);
    // The remembered bytes are those just before the offset: at offset 10 all 10 of them, at
    // offset 1000 the 64 from 936 to 999.
    require(resume.lastBytes.size() == std::min<std::size_t>(64, resume.offset));
    require(bytes.substr(resume.offset - resume.lastBytes.size(), resume.lastBytes.size()) ==
            resume.lastBytes);
    const bool endsLine = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
    // A file that ends in a line end is read on past it, unless a quote left open is still read.
    if (endsLine) require(resume.offset == bytes.size() || resume.rows + 1 == table.rows);
    require(resume.numbers.size() == table.columns.size() && resume.faults.size() == table.columns.size());
    // The counts kept for resuming leave out a last row that is to be read again, so they may be
    // below the column's totals but never above them.
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        require(resume.numbers[i] <= table.columns[i].numbers);
}

// The points of a set: index, X (the row number when there is no X column) and Y.
struct SetPoints {
    // These are views, so the plot they come from must outlive them. The length of y sets the
    // number of rows; x is either empty or read at the same indices.
    std::span<const double> x;
    std::span<const double> y;

    double xAt(std::size_t i) const { return x.empty() ? static_cast<double>(i) : x[i]; }
    bool isPoint(std::size_t i) const { return !std::isnan(xAt(i)) && !std::isnan(y[i]); }
    // Rows without a point are skipped and equal X values are allowed: 1, missing, 1, 2 is sorted,
    // 1, 3, 2 is not. A set with no points counts as sorted.
    bool sorted() const {
        double last = -INFINITY;
        for (std::size_t i = 0; i < y.size(); ++i) {
            if (!isPoint(i)) continue;
            if (xAt(i) < last) return false;
            last = xAt(i);
        }
        return true;
    }
};

void checkExtremes(const SetPoints& set, const MinMaxPyramid& summary) {
    bool any = false;
    // Starting from the infinities lets the first point set all four bounds. A row missing either
    // value widens neither range: from (1, missing) and (2, 5) the X range is 2 to 2.
    MinMaxPyramid::Extremes e{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (std::size_t i = 0; i < set.y.size(); ++i) {
        if (!set.isPoint(i)) continue;
        any = true;
        e = {std::min(e.xMin, set.xAt(i)), std::max(e.xMax, set.xAt(i)), std::min(e.yMin, set.y[i]),
             std::max(e.yMax, set.y[i])};
    }
    const auto found = summary.extremes();
    require(found.has_value() == any);
    if (any)
        require(found->xMin == e.xMin && found->xMax == e.xMax && found->yMin == e.yMin &&
                found->yMax == e.yMax);
}

// The indices increase, each a point, with a gap marker only between two points that a missing value
// lies between, and no line across one.
void checkLine(const SetPoints& set, const std::vector<std::size_t>& line) {
    require(line.empty() || (line.front() != kGap && line.back() != kGap));
    // The gap marker doubles here as "no point seen yet", so the first index has no predecessor to
    // be compared with.
    std::size_t last = kGap;
    bool gap = false;
    for (std::size_t index : line) {
        if (index == kGap) {
            require(!gap);
            gap = true;
            continue;
        }
        require(index < set.y.size() && set.isPoint(index));
        if (last != kGap) {
            require(last < index);
            // The marker is required in both directions: points 3 and 7 need it if row 5 is
            // missing, and must not have it if rows 4 to 6 are all points.
            bool broken = false;
            for (std::size_t i = last + 1; i < index && !broken; ++i)
                broken = !set.isPoint(i);
            require(broken == gap);
        }
        last = index;
        gap = false;
    }
}

// On a sorted X: every run of points in a pixel column keeps its first, last, lowest and highest
// point, and the point joined to it from before or after the range.
void checkColumnsKept(const SetPoints& set, const PixelColumns& columns,
                      const std::vector<std::size_t>& line) {
    const std::size_t n = set.y.size();
    std::vector<bool> picked(n, false);
    for (std::size_t index : line)
        if (index != kGap) picked[index] = true;
    for (std::size_t i = 0; i < n;) {
        // A row that is no point gets -2 and is passed over like one left of the range, because
        // columnOf is negative before the range and at least count after it.
        const int column = set.isPoint(i) ? columns.columnOf(set.xAt(i)) : -2;
        if (column < 0 || column >= columns.count) {
            ++i;
            continue;
        }
        std::size_t end = i;
        double low = set.y[i];
        double high = set.y[i];
        // A run ends at a missing value as well as at a change of column, so one pixel column can
        // hold several runs, each owing its own four points. Row i itself passes the test, so end
        // is past i and end - 1 is valid below.
        for (; end < n && set.isPoint(end) && columns.columnOf(set.xAt(end)) == column; ++end)
            low = std::min(low, set.y[end]), high = std::max(high, set.y[end]);
        require(picked[i] && picked[end - 1]);
        bool lowKept = false;
        bool highKept = false;
        // The extremes are matched by value, so where several points share the lowest or highest
        // Y, keeping one of them is enough.
        for (std::size_t k = i; k < end; ++k) {
            lowKept |= picked[k] && set.y[k] == low;
            highKept |= picked[k] && set.y[k] == high;
        }
        require(lowKept && highKept);
        if (i > 0 && set.isPoint(i - 1) && columns.columnOf(set.xAt(i - 1)) < 0) require(picked[i - 1]);
        if (end < n && set.isPoint(end) && columns.columnOf(set.xAt(end)) >= columns.count)
            require(picked[end]);
        i = end;
    }
}

// The ranges of X the summaries are asked for: the whole X range and its middle third.
std::vector<PixelColumns> rangesOf(const MinMaxPyramid::Extremes& e) {
    std::vector<PixelColumns> ranges;
    // A single X value is widened by 1 on both sides, 5 becoming 4 to 6. At very large values the
    // 1 is lost in rounding and the range stays empty, a case checkSummaries expects to give no
    // line.
    const double from = e.xMin < e.xMax ? e.xMin : e.xMin - 1;
    const double to = e.xMin < e.xMax ? e.xMax : e.xMin + 1;
    for (int count : kColumnCounts) {
        ranges.push_back({from, to, count});
        ranges.push_back({from + (to - from) / 3, to - (to - from) / 3, count});
    }
    return ranges;
}

// The curve of a set on linear axes that show its whole range on a page 500 units wide: breaks
// only between points, and on a sorted X never back in x.
void checkSeries(const std::shared_ptr<const TablePlot>& plot, std::size_t set,
                 const MinMaxPyramid::Extremes& e, bool sorted) {
    // A range of 0 to 250 gives a scale of 2. Equal ends divide by zero and a width that overflows
    // gives 0; both fall back to 1.
    const auto scaleOf = [](double from, double to) {
        const double scale = 500 / (to - from);
        return std::isfinite(scale) && scale > 0 ? scale : 1.0;
    };
    const AxisMapping x{AxisMapping::Kind::Linear, 0, e.xMin, scaleOf(e.xMin, e.xMax), 0};
    const AxisMapping y{AxisMapping::Kind::Linear, 0, e.yMin, scaleOf(e.yMin, e.yMax), 0};
    const auto series = tableSeries(plot, set, x, y);
    require(series != nullptr);
    for (int count : kColumnCounts) {
        const std::vector<PagePoint> line = series->line(0, 500, count);
        require(line.empty() || (!std::isnan(line.front().x) && !std::isnan(line.back().x)));
        double lastX = -INFINITY;
        bool broken = false;
        for (const PagePoint& p : line) {
            require(std::isnan(p.x) == std::isnan(p.y));
            if (std::isnan(p.x)) {
                require(!broken);
                broken = true;
                continue;
            }
            // lastX is kept across a break, so the curve may not step back in x after a gap
            // either. Equal positions are allowed.
            require(!sorted || lastX <= p.x);
            lastX = p.x;
            broken = false;
        }
    }
    for (const PagePoint& p : series->markers(0, 500, 5000))
        require(p.x >= 0 && p.x <= 500 && !std::isnan(p.y));
}

} // namespace

void checkTable(const Table& table, std::string_view bytes, bool accepted) {
    require(table.firstRow <= table.rows);
    // These sizes must hold for a refused table too; everything after the return applies to
    // accepted ones.
    for (const TableColumn& column : table.columns)
        require(column.values.size() == table.rows - table.firstRow);
    if (!accepted) return;
    require(table.decimalSeparator == '.' || table.decimalSeparator == ',');
    // The user's delimiter, else the one a first line "sep=" names, else a detected one.
    const std::string_view text = bytes.substr(bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0);
    if (table.options.delimiter)
        require(table.delimiter == *table.options.delimiter);
    else if (!text.starts_with("sep=") || text.size() < 5 || table.delimiter != text[4])
        require(std::string_view("\t;,|").find(table.delimiter) != std::string_view::npos ||
                table.delimiter == kSpaceRuns || table.delimiter == kNoDelimiter);
    require(!table.columns.empty());
    // Without a choice the first column is X as soon as there are two, and a lone column is
    // plotted against its row number. With a choice, some existing column must have been taken.
    if (table.options.xColumn.empty())
        require(table.columns.size() < 2 ? !table.xColumn : table.xColumn == std::size_t(0));
    else
        require(table.xColumn && *table.xColumn < table.columns.size());
    checkColumns(table, bytes);
    checkSets(table);
    checkResume(table, bytes);
}

void checkFields(const Table& table, std::string_view bytes) {
    const TableLayout layout = fileLayout(bytes, table.options);
    const std::size_t columns = table.columns.size();
    const bool decimalComma = table.decimalSeparator == ',';
    std::vector<std::size_t> numbers(columns, 0);
    std::vector<ColumnFaults> faults(columns);
    RecordScanner scanner(bytes.data() + layout.dataStart, bytes.data() + bytes.size(), table.delimiter);
    std::string_view field;
    std::size_t row = 0;
    for (; scanner.nextRecord(); ++row) {
        require(row < table.rows);
        const std::size_t line = layout.headerLineEnds + scanner.lineEnds() + 1;
        std::size_t column = 0;
        for (; scanner.nextField(field); ++column) {
            if (column >= columns) continue;
            double value = 0;
            // A date is tried only in the X column and only after the field failed as a number;
            // without an X column the comparison is false for all columns.
            if (readDecimal(field, decimalComma, value) ||
                (column == table.xColumn && readDateTime(field, value))) {
                ++numbers[column];
            } else {
                value = std::numeric_limits<double>::quiet_NaN();
                // Missing fields are not faults. The count rises with each other unreadable field,
                // but its old value is 0 just once, so line and text stay those of the first.
                if (!isMissingField(field) && faults[column].count++ == 0) {
                    faults[column].firstLine = line;
                    faults[column].firstText = textAsUtf8(field);
                }
            }
            require(sameBits(table.columns[column].values[row], value));
        }
        // A record shorter than the table is filled up with NaN, without counting a fault. Fields
        // beyond the last column were passed over above.
        for (; column < columns; ++column)
            require(std::isnan(table.columns[column].values[row]));
    }
    require(row == table.rows);
    for (std::size_t i = 0; i < columns; ++i) {
        require(table.columns[i].numbers == numbers[i]);
        checkSameFaults(table.columns[i].faults, faults[i]);
    }
}

void checkSameTable(const Table& whole, const Table& other) {
    require(other.rows == whole.rows && other.firstRow <= whole.rows);
    require(other.columns.size() == whole.columns.size());
    for (std::size_t i = 0; i < whole.columns.size(); ++i) {
        const TableColumn& a = whole.columns[i];
        const TableColumn& b = other.columns[i];
        require(a.name == b.name && a.numbers == b.numbers);
        checkSameFaults(a.faults, b.faults);
        // The other table may have dropped its first rows: with 100 rows and firstRow 90 it holds
        // 10 values, and its value 0 is compared with row 90 of the whole.
        require(b.values.size() == a.values.size() - other.firstRow);
        for (std::size_t row = 0; row < b.values.size(); ++row)
            require(sameBits(a.values[other.firstRow + row], b.values[row]));
    }
    require(other.xColumn == whole.xColumn && other.leftSets == whole.leftSets &&
            other.rightSets == whole.rightSets);
    require(other.xCaption == whole.xCaption && other.yCaption == whole.yCaption &&
            other.y2Caption == whole.y2Caption);
    require(other.delimiter == whole.delimiter && other.decimalSeparator == whole.decimalSeparator);
    require(other.messages == whole.messages && other.xIsTime == whole.xIsTime);
    const Table::Resume& a = whole.resume;
    const Table::Resume& b = other.resume;
    require(a.offset == b.offset && a.rows == b.rows && a.lineEnds == b.lineEnds &&
            a.lastBytes == b.lastBytes);
    require(a.numbers == b.numbers && a.faults.size() == b.faults.size());
    for (std::size_t i = 0; i < a.faults.size(); ++i)
        checkSameFaults(a.faults[i], b.faults[i]);
}

void checkSummaries(const TablePlot& plot) {
    // The series keeps the plot alive; an owner that does not delete lends it.
    const std::shared_ptr<const TablePlot> lent(&plot, [](const TablePlot*) {});
    for (std::size_t s = 0; s < plot.sets.size(); ++s) {
        const SetPoints set{plot.x(), plot.y(plot.sets[s])};
        const MinMaxPyramid& summary = *plot.sets[s].summary;
        checkExtremes(set, summary);
        const auto extremes = summary.extremes();
        // The decimation is promised only on a sorted X; elsewhere it must only not fail.
        if (!extremes) continue;
        const bool sorted = set.sorted();
        require(summary.xNondecreasing() == sorted);
        for (const PixelColumns& columns : rangesOf(*extremes)) {
            const std::vector<std::size_t> line = summary.decimate(columns);
            // Written as a negation so that NaN bounds are caught too. Ends from -1e308 to 1e308
            // are finite but their distance is not, and such a range must give no indices.
            if (!(columns.xTo > columns.xFrom) || !std::isfinite(columns.xTo - columns.xFrom)) {
                require(line.empty());
                continue;
            }
            if (!sorted) continue;
            checkLine(set, line);
            checkColumnsKept(set, columns, line);
        }
        checkSeries(lent, s, *extremes, sorted);
    }
}

void checkSameSummaries(const TablePlot& a, const TablePlot& b) {
    require(a.sets.size() == b.sets.size() && a.table.rows == b.table.rows);
    for (std::size_t column = 0; column < a.stores.size(); ++column) {
        const auto x = a.values(column);
        const auto y = b.values(column);
        for (std::size_t row = 0; row < x.size(); ++row)
            require(sameBits(x[row], y[row]));
    }
    for (std::size_t s = 0; s < a.sets.size(); ++s) {
        require(a.sets[s].column == b.sets[s].column && a.sets[s].axis == b.sets[s].axis);
        const auto ea = a.sets[s].summary->extremes();
        const auto eb = b.sets[s].summary->extremes();
        require(ea.has_value() == eb.has_value());
        require(a.sets[s].summary->xNondecreasing() == b.sets[s].summary->xNondecreasing());
        if (!ea) continue;
        require(ea->xMin == eb->xMin && ea->xMax == eb->xMax && ea->yMin == eb->yMin && ea->yMax == eb->yMax);
        // The ranges come from a's extremes, just found equal to b's. The index lists must match
        // exactly, also on an unsorted X, where checkSummaries does not look at their content.
        for (const PixelColumns& columns : rangesOf(*ea))
            require(a.sets[s].summary->decimate(columns) == b.sets[s].summary->decimate(columns));
    }
}
