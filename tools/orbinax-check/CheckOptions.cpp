/*
 * Turns the checker's command line into a CheckOptions and builds its usage and help texts. One
 * constant table pairs the name and description of an option with a function that parses and
 * stores its value, so parsing, synopsis and help cannot drift apart. parseCheckOptions() hands
 * the rows to readOptions() and then checks the operands that are left. checkUsage() works from
 * the bare table, while parsing and the option list of the help go through allOptions().
 */
#include "tools/orbinax-check/CheckOptions.h"

#include "app/cmdline/AxisOptionRows.h"
#include "app/cmdline/LegendOptionRows.h"
#include "app/cmdline/OptionTable.h"
#include "app/cmdline/OptionValues.h"
#include "app/cmdline/RangeOptionRows.h"
#include "app/cmdline/ReadOptionRows.h"
#include "app/cmdline/StyleOptionRow.h"
#include "app/cmdline/TimeZoneRow.h"

#include <algorithm>
#include <vector>

namespace {

using Row = OptionRow<CheckOptions>;
using Read = Field<&CheckOptions::read>;

// The checker's rows, without --help and --version. The options that shape the scale are the
// program's, with its names and values.
constexpr Row kCheckOptions[] = {
    {{"--points", "", "", "list the x, y and filter mark of every point"},
     [](std::string_view, CheckOptions& options) {
         // A flag has no value to parse, so the text argument goes unnamed and the row cannot
         // fail.
         options.points = true;
         return true;
     }},
    kXAxisRow<Field<&CheckOptions::xlog>, Field<&CheckOptions::timeAxis>>,
    kTimeZoneRow<Field<&CheckOptions::time_zone>>,
    kYAxisRow<Field<&CheckOptions::ylog>>,
    {{"--polar-turn", "", "V", "X span of one full turn in a polar plot (default 360)"},
     [](std::string_view value, CheckOptions& options) {
         // The number is stored first and tested afterwards: "--polar-turn 0" leaves 0 in the
         // field and returns false, so the options are not fit for use after a failed parse. A NaN
         // fails the comparison too.
         return parseNumber(value, options.x_full_polar) && options.x_full_polar > 0;
     }},
    {{"--x-offset", "", "V", "added to every X value before scaling"}, number<&CheckOptions::x_offset>},
    {{"--y-offset", "", "V", "added to every left-axis value before scaling"},
     number<&CheckOptions::y_offset>},
    {{"--y2-offset", "", "V", "added to every right-axis value before scaling"},
     number<&CheckOptions::y_offset1>},
    {{"--x-modulus", "", "V", "X grid labels as a count of moduli plus the rest"},
     number<&CheckOptions::x_plot_modulus>},
    {{"--y-modulus", "", "V", "Y grid labels as a count of moduli plus the rest"},
     number<&CheckOptions::y_plot_modulus>},
    kXRangeRow<Field<&CheckOptions::x_range>>,
    kYRangeRow<Field<&CheckOptions::y_range>>,
    kY2RangeRow<Field<&CheckOptions::y2_range>>,
    kStyleOptionRow<Field<&CheckOptions::style>>,
    kLegendRow<Field<&CheckOptions::legend>>,
    kNoLegendRow<Field<&CheckOptions::legend>>,
    kFormatRow<Read>,
    kDelimiterRow<Read>,
    kDecimalCommaRow<Read>,
    kXColumnRow<Read>,
    kY2ColumnRow<Read>,
};

std::vector<Row> allOptions() {
    return withEndRows<CheckOptions>(kCheckOptions);
}

} // namespace

bool parseCheckOptions(int argc, const char* const* argv, CheckOptions& options, std::string& error) {
    // Skips the program name, yet stays in range without one: argc 3 copies argv[1] and argv[2],
    // argc 0 gives an empty list.
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    std::vector<std::string> operands;
    if (!readOptions<CheckOptions>(args, allOptions(), options, operands, error)) return false;
    // Help and version need no data file, so the operand checks below are for a real check only.
    if (options.action != CheckOptions::Action::Check) return true;
    if (operands.size() > 1) {
        error = "more than one file given";
        return false;
    }
    if (operands.empty()) {
        error = "no data file given";
        return false;
    }
    options.file = operands.front();
    return true;
}

std::string checkUsage(size_t width) {
    constexpr std::string_view start = "usage: orbinax-check FILE ";
    // The prefix already fills 26 columns of the first line, so its length goes along for the line
    // breaking.
    return std::string(start) + optionSynopsis(specsOf<CheckOptions>(kCheckOptions), start.size(), width);
}

std::string checkOptionsHelp() {
    std::string text = checkUsage(100);
    text +=
        "\n       orbinax-check --help | --version\n\n"
        "Reads FILE (\"-\": standard input) with the program's reader and prints what the program makes\n"
        "of it as one JSON object. Exit status: 0 accepted, 1 rejected, 2 usage error or unreadable file.\n\n"
        "Options:\n";
    text += optionHelpLines(specsOf<CheckOptions>(allOptions()));
    return text;
}
