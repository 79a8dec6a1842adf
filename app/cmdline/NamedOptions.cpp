/*
 * Reads a command line of named options into a NamedOptions and builds the --help text, both from
 * one table of rows, so that an option added to the table is parsed and documented together.
 * isNamedForm tells whether the arguments are of this form; parseNamedOptions then passes them to
 * readOptions, where each row's handler stores its value in the order given. Checks that concern
 * the line as a whole, such as a picture file needing data, follow once every option has been
 * read. A field whose option is absent keeps the value the caller passed in.
 */
#include "app/cmdline/NamedOptions.h"

#include "app/cmdline/AxisOptionRows.h"
#include "app/cmdline/LegendOptionRows.h"
#include "app/cmdline/OptionTable.h"
#include "app/cmdline/OptionValues.h"
#include "app/cmdline/RangeOptionRows.h"
#include "app/cmdline/ReadOptionRows.h"
#include "app/cmdline/StyleOptionRow.h"
#include "app/cmdline/TimeZoneRow.h"
#include "app/cmdline/Version.h"
#include "platform/files/PictureFormat.h"
#include "resources/ResourceIds.h"

namespace {

using Row = OptionRow<NamedOptions>;

// A row's value handler for a choice among the menu commands of one group.
template <int StartOptions::*field, const auto& choices>
bool choice(std::string_view value, NamedOptions& options) {
    // The field is written only when a name matches, so a refused value leaves the earlier code in
    // place.
    return parseChoice(value, choices, options.start.*field);
}

// A start option, as the shared rows find it.
template <auto member> using Start = Field<&NamedOptions::start, member>;
using Read = Start<&StartOptions::read>;

// The program's rows, the shared ones among its own, without --help and --version.
constexpr Row kPlotOptions[] = {
    {{"--output", "-o", "FILE", "write the picture to FILE (.svg, .pdf, .png or .bmp) and end"},
     [](std::string_view value, NamedOptions& options) {
         // The name is stored before its ending is checked; on a refusal readOptions returns
         // false, so the parse fails although output already holds the name.
         options.output = value;
         return pictureFormatOf(options.output) != PictureFormat::Other;
     },
     "the name must end in .svg, .pdf, .png or .bmp"},
    kXAxisRow<Start<&StartOptions::xlog>, Start<&StartOptions::timeAxis>>,
    kTimeZoneRow<Start<&StartOptions::timeZone>>,
    kYAxisRow<Start<&StartOptions::ylog>>,
    {{"--polar-turn", "", "V", "X span of one full turn in a polar plot (default 360)"},
     [](std::string_view value, NamedOptions& options) {
         // parseNumber also takes 0 and negative numbers, so the second test keeps the turn above
         // 0: 180 passes, 0 and -90 are refused.
         return parseNumber(value, options.polarTurn) && options.polarTurn > 0;
     }},
    {{"--x-offset", "", "V", "added to every X value"}, number<&NamedOptions::xOffset>},
    {{"--y-offset", "", "V", "added to every left-axis value"}, number<&NamedOptions::yOffset>},
    {{"--y2-offset", "", "V", "added to every right-axis value"}, number<&NamedOptions::y2Offset>},
    {{"--x-modulus", "", "V", "X grid labels as a count of moduli plus the rest"},
     number<&NamedOptions::xModulus>},
    {{"--y-modulus", "", "V", "Y grid labels as a count of moduli plus the rest"},
     number<&NamedOptions::yModulus>},
    {{"--interpolation", "", "straight|smoothed|spline|none", "how points are joined; none: markers only"},
     choice<&StartOptions::interpolation, kInterpolations>},
    {{"--markers", "", "", "a marker at every point"},
     [](std::string_view, NamedOptions& options) {
         options.start.markers = true;
         return true;
     }},
    {{"--line-type", "", "auto|solid", "a line type per set, or all solid"},
     choice<&StartOptions::line_type, kLineTypes>},
    {{"--colour", "", "auto|black", "a colour per set, or all black"},
     choice<&StartOptions::line_color, kColours>},
    {{"--width", "", "thick|thin", "width of the curves"}, choice<&StartOptions::line_width, kWidths>},
    {{"--labels", "", "automatic|scientific|fixed|none", "format of the grid labels"},
     choice<&StartOptions::labl_cnvt, kLabelFormats>},
    {{"--size", "", "WIDTHxHEIGHT", "pels of a .png or .bmp picture (default 500x375)"},
     [](std::string_view value, NamedOptions& options) {
         return parsePictureSize(value, options.start.bitmapWidth, options.start.bitmapHeight);
     },
     "two whole numbers from 1 to 8000, as 1000x750"},
    kXRangeRow<Start<&StartOptions::xRange>>,
    kYRangeRow<Start<&StartOptions::yRange>>,
    kY2RangeRow<Start<&StartOptions::y2Range>>,
    kStyleOptionRow<Start<&StartOptions::style>>,
    {{"--watch", "", "", "open the window with Reload on Change on"},
     [](std::string_view, NamedOptions& options) {
         options.start.watch = true;
         return true;
     }},
    kLegendRow<Start<&StartOptions::legend>>,
    kNoLegendRow<Start<&StartOptions::legend>>,
    kFormatRow<Read>,
    kDelimiterRow<Read>,
    kDecimalCommaRow<Read>,
    kXColumnRow<Read>,
    kY2ColumnRow<Read>,
};

// Reading and the option list use this longer table; the synopsis is built from kPlotOptions
// alone, as --help and --version have a usage line of their own.
std::vector<Row> allOptions() {
    return withEndRows<NamedOptions>(kPlotOptions);
}

} // namespace

bool isNamedForm(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg.rfind("--", 0) == 0 || arg == "-o" || arg == "-h") return true;
    return false;
}

bool parseNamedOptions(const std::vector<std::string>& args, NamedOptions& options, std::string& error) {
    std::vector<std::string> operands;
    // The table is a temporary that lives until readOptions has returned, which is long enough
    // because the operands come back as strings of their own. All options are read before the
    // action is looked at, so a bad value fails even beside --help.
    if (!readOptions<NamedOptions>(args, allOptions(), options, operands, error)) return false;
    // Help and Version plot nothing, so with them two operands, or -o without a data file, are no
    // error.
    if (options.action != NamedOptions::Action::Plot) return true;
    if (operands.size() > 1) {
        error = "more than one data file given ('" + operands[0] + "', '" + operands[1] + "')";
        return false;
    }
    if (!operands.empty()) options.dataFile = operands.front();
    // A run with -o opens no window and so has no file dialog to ask for the name. "-" is not
    // empty and passes as standard input.
    if (!options.output.empty() && options.dataFile.empty()) {
        error = "a picture file (-o) needs a data file";
        return false;
    }
    return true;
}

std::string namedOptionsHelp() {
    // The indent of 15 is the length of "usage: orbinax ", which puts further synopsis lines under
    // the first operand.
    std::string text =
        "usage: orbinax [DATAFILE|-] " + optionSynopsis(specsOf<NamedOptions>(kPlotOptions), 15, 100) + "\n";
    text += "       orbinax [DATAFILE [OPTIONCODE [POLAR [XOFF [YOFF [XMOD [YMOD [OUTPUT]]]]]]]]\n";
    text += "       orbinax --help | --version\n\n";
    text += "Plots the XY data of DATAFILE (\"-\": standard input) in a window, or with -o into a picture\n"
            "file without a window. Without DATAFILE a file dialog asks for one. A DATAFILE ending in\n"
            ".csv or .tsv is read as a table, a column per set (see --format). The second form is the\n"
            "positional one: OPTIONCODE is six digits, units first (plot kind, lines, interpolation,\n"
            "clipboard, file output, batch). See orbinax(1).\n\n";
    text += "Options:\n";
    // The specs hold string views, which outlive the temporary rows because the rows' texts are
    // literals.
    text += optionHelpLines(specsOf<NamedOptions>(allOptions()));
    text += "\nExamples:\n";
    text += "  orbinax bode.dat --x-axis log --y-axis db --markers\n";
    text += "  make-data | orbinax - --colour black --width thin -o plot.svg\n";
    return text;
}

std::string programVersionLine() {
    return std::string("orbinax ") + programVersion();
}
