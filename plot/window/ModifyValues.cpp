/*
 * Converts fourteen numbers of the plot state to text and takes edited text back. One table of
 * names and member pointers drives both directions, and its row number is the field index used
 * throughout. On the way back applyModifyFields copies each text into mod_msg, scans it into a
 * separate set of values and has checkModifyValues judge that set. Only a set without a problem
 * reaches the numbers in the state.
 */
#include "plot/window/ModifyValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

// The row number is also the row of mod_msg and the value of the Field constants below, so a moved
// row needs those constants, and the dialog's own, moved with it.
const std::array<ModifyField, kModifyFields> kModifyFieldTable = {{
    {"X offset", &PlotState::x_offset},
    {"Y1 offset", &PlotState::y_offset},
    {"Plot X modulo", &PlotState::x_plot_modulus},
    {"Plot Y1 modulo", &PlotState::y_plot_modulus},
    {"Polar Plot Circle", &PlotState::x_full_polar},
    {"X-Min", &PlotState::xmin},
    {"X-Max", &PlotState::xmax},
    {"X-Grid", &PlotState::xgrid},
    {"Y1 Min", &PlotState::ymin},
    {"Y1 Max", &PlotState::ymax},
    {"Y1 Grid", &PlotState::ygrid},
    {"Y2 Min", &PlotState::ymin1},
    {"Y2 Grid", &PlotState::ygrid1},
    {"Y2 offset", &PlotState::y_offset1},
}};

namespace {

// Only the rows that the axis checks name. The others, such as 11 for Y2 Min, are tested for being
// finite and nothing more.
enum Field : int {
    kPolarCircle = 4,
    kXMin = 5,
    kXMax = 6,
    kXGrid = 7,
    kY1Min = 8,
    kY1Max = 9,
    kY1Grid = 10,
    kY2Grid = 12,
};

constexpr int kMaxLinesOnAnAxis = kPointSlots / 2; // two points per grid line in ptarray

// The numbers are written and read the same way whatever the user's locale.
locale_t cLocale() {
    // Created on the first call and kept while the program runs. Under a locale with a decimal
    // comma, plain strtof would read "1.5" as 1.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Plain comparisons take any char, whereas std::isdigit is undefined for the negative values that
// bytes of UTF-8 text can have.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

size_t skipDigits(std::string_view text, size_t i) {
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// Length of the longest prefix of `text` that is a decimal number, 0 if there is none.
size_t numberPrefix(std::string_view text) {
    // "1.5e+" gives 3, "-.5x" gives 3 and "+" gives 0. Words such as "inf" and "nan" also give 0,
    // and "0x10" gives 1, although strtof by itself would accept all three whole.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t intStart = i;
    i = skipDigits(text, i);
    bool digits = i > intStart;
    if (i < text.size() && text[i] == '.') {
        const size_t fracStart = i + 1;
        const size_t fracEnd = skipDigits(text, fracStart);
        // A point needs a digit on at least one side: "5." and ".5" are numbers, "." is not.
        if (!digits && fracEnd == fracStart) return 0;
        digits = true;
        i = fracEnd;
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t expEnd = skipDigits(text, j);
        if (expEnd > j) i = expEnd; // an exponent without digits is not part of the number
    }
    return i;
}

ModifyProblem problem(int field, const std::string& message) {
    return {field, message};
}

std::string nameOf(int field) {
    return kModifyFieldTable[field].name;
}

// Limits and step of one gridded axis; `things` names what the step spaces ("grid lines", "circles").
std::optional<ModifyProblem> checkAxis(const ModifyValueSet& v, int minField, int maxField, int gridField,
                                       bool logarithmic, const char* things) {
    const float min = v[minField], max = v[maxField], step = v[gridField];
    if (logarithmic && min <= 0)
        return problem(minField, nameOf(minField) + " must be greater than 0 on a log axis");
    if (logarithmic && max <= 0)
        return problem(maxField, nameOf(maxField) + " must be greater than 0 on a log axis");
    if (!(max > min))
        return problem(maxField, nameOf(maxField) + " must be greater than " + nameOf(minField));
    // Must precede the division below, which needs a step above 0.
    if (!(step > 0)) return problem(gridField, nameOf(gridField) + " must be greater than 0");
    // The same count the grid is drawn with: no tolerance, single-precision inputs.
    const double lastIndex = std::floor((static_cast<double>(max) - min) / step);
    // Lines are counted from index 0: limits 0 and 10 with step 2.5 give a last index of 4, which
    // is five lines. A last index equal to the maximum would therefore be one line too many.
    if (lastIndex >= kMaxLinesOnAnAxis)
        return problem(gridField, nameOf(gridField) + " is too small: more than " +
                                      std::to_string(kMaxLinesOnAnAxis) + " " + things);
    return std::nullopt;
}

} // namespace

ModifyValueSet modifyValues(const PlotState& state) {
    ModifyValueSet values;
    for (int k = 0; k < kModifyFields; ++k)
        values[k] = state.*kModifyFieldTable[k].value;
    return values;
}

void formatModifyFields(PlotState& state) {
    for (int k = 0; k < kModifyFields; ++k) {
        char* row = state.mod_msg[k];
        // Six significant digits as "%g" writes them; no float needs more than 12 characters.
        const auto end =
            std::to_chars(row, row + kModifyField - 1, static_cast<double>(state.*kModifyFieldTable[k].value),
                          std::chars_format::general, 6);
        *end.ptr = '\0';
    }
}

bool scanModifyValue(std::string_view text, float& value) {
    size_t start = 0;
    while (start < text.size() && isSpace(text[start]))
        ++start;
    // The copy gives strtof_l the terminating zero that a string_view need not have. Text after
    // the number is dropped, so "12abc" reads as 12.
    const std::string number(text.substr(start, numberPrefix(text.substr(start))));
    if (number.empty()) return false;
    // Out of range: infinity or zero, as the standard conversion gives them.
    value = strtof_l(number.c_str(), nullptr, cLocale());
    return true;
}

std::optional<ModifyProblem> checkModifyValues(const PlotState& state, const ModifyValueSet& values) {
    // Comes first because an overflowing entry arrives as infinity. Otherwise an X-Max of 1e39
    // would pass the comparison with X-Min and be reported as an X-Grid that is too small.
    for (int k = 0; k < kModifyFields; ++k) {
        if (!std::isfinite(values[k])) return problem(k, nameOf(k) + " is out of range");
    }

    if (state.ylog == IDM_POLAR_CCW || state.ylog == IDM_POLAR_CW) {
        // Only the radius axis is drawn; X values are angles.
        if (values[kPolarCircle] == 0) return problem(kPolarCircle, nameOf(kPolarCircle) + " must not be 0");
        return checkAxis(values, kY1Min, kY1Max, kY1Grid, false, "circles");
    }
    if (auto p = checkAxis(values, kXMin, kXMax, kXGrid, state.xlog == IDM_X_LOG, "grid lines")) return p;
    if (auto p = checkAxis(values, kY1Min, kY1Max, kY1Grid, state.ylog == IDM_Y_LOG, "grid lines")) return p;
    // Y2 Grid matters only when the right axis is on. Y2 Min has no Y2 Max in the table to be
    // compared with.
    if (state.rt_axis != 0 && !(values[kY2Grid] > 0))
        return problem(kY2Grid, nameOf(kY2Grid) + " must be greater than 0");
    return std::nullopt;
}

std::optional<ModifyProblem> applyModifyFields(PlotState& state,
                                               const std::array<std::string, kModifyFields>& texts) {
    // Starting from the numbers in force means that an entry that does not convert leaves its
    // value unchanged.
    ModifyValueSet values = modifyValues(state);
    for (int k = 0; k < kModifyFields; ++k) {
        char* row = state.mod_msg[k];
        const size_t length = std::min(texts[k].size(), static_cast<size_t>(kModifyField - 1));
        std::memcpy(row, texts[k].data(), length);
        row[length] = '\0';
        // Scans the shortened row, not the original text, so the number always agrees with what
        // mod_msg holds.
        scanModifyValue(std::string_view(row, std::strlen(row)), values[k]);
    }
    // Nothing is stored until the whole set passes, so a refusal cannot leave a new X-Min beside
    // an old X-Max.
    if (auto p = checkModifyValues(state, values)) return p;
    for (int k = 0; k < kModifyFields; ++k)
        state.*kModifyFieldTable[k].value = values[k];
    return std::nullopt;
}
