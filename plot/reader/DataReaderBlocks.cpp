// The keyword lines that shape a block, and the closing of a block: its set count, X column,
// row filter and axis letters.
#include "plot/reader/DataReader.h"

#include "platform/text/NumberScanner.h"
#include "plot/PlotState.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {

constexpr int kMapColumns = 65;

int clampedPoints(int npoints) {
    return std::clamp(npoints, 0, kPointSlots);
}

} // namespace

// "x_is_modulo" and its number after the first 11 characters; no number leaves the block unwrapped.
void DataReader::readModulus(PlotState& state) {
    ScannedFloat modulus;
    if (!scanFloat(instring + 11, modulus)) return;
    if (modulus.outOfRange) reportOutOfRange(state);
    state.x_modulus = modulus.value;
}

// "axis_map", then letters separated by commas, then optionally the right-axis caption between
// double quotes.
void DataReader::readAxisMap(PlotState& state, int length) {
    const char* rest = instring + 8;
    const char* lineEnd = instring + length;
    const char* quote = std::strchr(rest, '"');
    if (quote) {
        const char* caption = quote + 1;
        const char* close = std::strchr(caption, '"');
        copyText(state.label[3], {caption, static_cast<std::size_t>((close ? close : lineEnd) - caption)});
    }

    // Empty entries do not count; an entry of white space counts but leaves its letter. Entries
    // past the last column are counted only.
    const char* end = quote ? quote : lineEnd;
    int entries = 0;
    for (const char* p = rest; p < end;) {
        while (p < end && *p == ',')
            ++p;
        if (p == end) break;
        const char* entryEnd = std::find(p, end, ',');
        const char* letter = std::find_if(p, entryEnd, [](char c) { return !isScanSpace(c); });
        if (letter != entryEnd && entries < kMapColumns) plot_assig[entries] = *letter;
        if (entries < INT_MAX) ++entries;
        p = entryEnd;
    }
    n_assig = entries;
}

// "filter_on_y" with "column,low,high" after the first 11 characters. Each value that cannot be
// read keeps the value it had, and so do the ones after it.
void DataReader::readFilter(PlotState& state) {
    const char* p = instring + 11;
    const int taken = scanInt(p, filter_no);
    if (taken == 0 || p[taken] != ',') return;
    p += taken + 1;
    ScannedFloat limit;
    if (!scanFloat(p, limit)) return;
    if (limit.outOfRange) reportOutOfRange(state);
    lo_limit = limit.value;
    p += limit.consumed;
    if (*p != ',' || !scanFloat(p + 1, limit)) return;
    if (limit.outOfRange) reportOutOfRange(state);
    hi_limit = limit.value;
}

char DataReader::columnLetter(int column) const {
    return column < kMapColumns ? plot_assig[column] : 'l';
}

void DataReader::closeBlock(PlotState& state) {
    // A column-layout block without numeric lines gives no set rather than lowering the count.
    if (XYTRANSPOSED)
        nsets = nsets < INT_MAX ? nsets + 1 : nsets;
    else if (n_nums > 1)
        nsets = nsets <= INT_MAX - (n_nums - 1) ? nsets + (n_nums - 1) : INT_MAX;

    // Sets beyond the table were counted but not stored; the file is rejected for them at the end.
    const int setCount = std::min(nsets, kSetSlots) - n_sets_prev;
    if (setCount > 0) {
        int n_pts = state.dat[n_sets_prev + setCount - 1].npoints;
        chooseXColumn(state, setCount, n_pts);
        applyFilter(state, setCount, n_pts);
        applyAxisLetters(state, setCount, n_pts);
    }
    n_sets_prev = nsets;
    startBlock(state);
}

// Makes the column the axis map names "x" the block's X values. A map that names no X column, or
// one beyond the block's columns, leaves column 0 as X.
void DataReader::chooseXColumn(PlotState& state, int setCount, int n_pts) const {
    if (plot_assig[0] == 'x') return;
    int x_id = -1;
    for (int k = std::min(n_assig, kMapColumns) - 1; k > 0 && x_id < 0; --k) {
        if (plot_assig[k] == 'x') x_id = k - 1;
    }
    if (x_id < 0 || x_id >= setCount) return;

    plotdata* const block = state.dat + n_sets_prev;
    const int points = clampedPoints(n_pts);
    for (int i = 0; i < points; ++i)
        std::swap(block[0].x[i], block[x_id].y[i]);
    for (int j = 1; j < setCount; ++j)
        std::copy(block[0].x, block[0].x + points, block[j].x);
}

// Marks whole rows by the filter column's values. A column that names no set of the block filters
// nothing.
void DataReader::applyFilter(PlotState& state, int setCount, int& n_pts) {
    if (filter_no <= 0 || filter_no > setCount) return;
    plotdata* const block = state.dat + n_sets_prev;
    const plotdata& filter = block[filter_no - 1];
    n_pts = filter.npoints;
    const int points = clampedPoints(n_pts);
    const bool inverted = lo_limit > hi_limit;
    for (int i = 0; i < points; ++i) {
        const float y = filter.y[i];
        const int mark = ((y < lo_limit) != (y > hi_limit)) != inverted;
        for (int j = 0; j < setCount; ++j)
            block[j].filter_flag[i] = columnLetter(j + 1) == 'n' ? 1 : mark;
    }
}

void DataReader::applyAxisLetters(PlotState& state, int setCount, int n_pts) {
    plotdata* const block = state.dat + n_sets_prev;
    const int points = clampedPoints(n_pts);
    for (int j = 0; j < setCount; ++j) {
        const char letter = columnLetter(j + 1);
        block[j].y_axis_no = letter == 'r' ? 1 : 0;
        if (letter == 'n') std::fill(block[j].filter_flag, block[j].filter_flag + points, 1);
    }
}
