#include "plot/window/core/ModifyValues.h"

#include "platform/text/NumberScanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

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
    if (!(step > 0)) return problem(gridField, nameOf(gridField) + " must be greater than 0");
    // The same count the grid is drawn with: no tolerance, single-precision inputs.
    const double lastIndex = std::floor((static_cast<double>(max) - min) / step);
    if (lastIndex >= kMaxGridLines)
        return problem(gridField, nameOf(gridField) + " is too small: more than " +
                                      std::to_string(kMaxGridLines) + " " + things);
    return std::nullopt;
}

} // namespace

ModifyValueSet modifyValues(const PlotState& state) {
    ModifyValueSet values;
    for (int k = 0; k < kModifyFields; ++k)
        values[k] = state.*kModifyFieldTable[k].value;
    return values;
}

void formatModifyField(float value, char* row) {
    // Six significant digits as "%g" writes them; no float needs more than 12 characters.
    const auto end =
        std::to_chars(row, row + kModifyField - 1, static_cast<double>(value), std::chars_format::general, 6);
    *end.ptr = '\0';
}

void formatModifyFields(PlotState& state) {
    for (int k = 0; k < kModifyFields; ++k)
        formatModifyField(state.*kModifyFieldTable[k].value, state.mod_msg[k]);
}

bool scanModifyValue(std::string_view text, float& value) {
    // The data-file scanner reads the same decimal grammar, whatever the user's locale.
    const std::string row(text);
    ScannedFloat scanned;
    if (!scanFloat(row.c_str(), scanned)) return false;
    // Beyond the float range the number is infinite, as the standard conversion gives it, so that
    // the check of the values names the field.
    value = scanned.outOfRange ? std::copysign(std::numeric_limits<float>::infinity(), scanned.value)
                               : scanned.value;
    return true;
}

std::optional<ModifyProblem> checkModifyValues(const PlotState& state, const ModifyValueSet& values) {
    for (int k = 0; k < kModifyFields; ++k) {
        if (!std::isfinite(values[k])) return problem(k, nameOf(k) + " is out of range");
    }

    if (isPolar(state.ylog)) {
        // Only the radius axis is drawn; X values are angles.
        if (values[kPolarCircle] == 0) return problem(kPolarCircle, nameOf(kPolarCircle) + " must not be 0");
        return checkAxis(values, kY1Min, kY1Max, kY1Grid, false, "circles");
    }
    if (auto p = checkAxis(values, kXMin, kXMax, kXGrid, state.xlog == IDM_X_LOG, "grid lines")) return p;
    if (auto p = checkAxis(values, kY1Min, kY1Max, kY1Grid, state.ylog == IDM_Y_LOG, "grid lines")) return p;
    if (state.rt_axis != 0 && !(values[kY2Grid] > 0))
        return problem(kY2Grid, nameOf(kY2Grid) + " must be greater than 0");
    return std::nullopt;
}

std::optional<ModifyProblem> applyModifyFields(PlotState& state,
                                               const std::array<std::string, kModifyFields>& texts) {
    ModifyValueSet values = modifyValues(state);
    for (int k = 0; k < kModifyFields; ++k) {
        char* row = state.mod_msg[k];
        const size_t length = std::min(texts[k].size(), static_cast<size_t>(kModifyField - 1));
        std::memcpy(row, texts[k].data(), length);
        row[length] = '\0';
        scanModifyValue(std::string_view(row, std::strlen(row)), values[k]);
    }
    if (auto p = checkModifyValues(state, values)) return p;
    for (int k = 0; k < kModifyFields; ++k)
        state.*kModifyFieldTable[k].value = values[k];
    return std::nullopt;
}
