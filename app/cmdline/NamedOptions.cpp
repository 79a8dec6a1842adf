#include "app/cmdline/NamedOptions.h"

#include "app/cmdline/OptionTable.h"
#include "app/cmdline/OptionValues.h"
#include "app/cmdline/Version.h"
#include "platform/files/PictureFormat.h"
#include "resources/ResourceIds.h"

namespace {

constexpr OptionSpec kPlotOptions[] = {
    {"--output", "-o", "FILE", "write the picture to FILE (.svg, .pdf, .png or .bmp) and end"},
    {"--x-axis", "", "linear|log|db", "kind of the X axis"},
    {"--y-axis", "", "linear|log|db|polar-ccw|polar-cw", "kind of the Y axis, or a polar plot"},
    {"--polar-turn", "", "V", "X span of one full turn in a polar plot (default 360)"},
    {"--x-offset", "", "V", "added to every X value"},
    {"--y-offset", "", "V", "added to every left-axis value"},
    {"--x-modulus", "", "V", "X grid labels as a count of moduli plus the rest"},
    {"--y-modulus", "", "V", "Y grid labels as a count of moduli plus the rest"},
    {"--interpolation", "", "straight|smoothed|spline|none", "how points are joined; none: markers only"},
    {"--markers", "", "", "a marker at every point"},
    {"--line-type", "", "auto|solid", "a line type per set, or all solid"},
    {"--colour", "", "auto|black", "a colour per set, or all black"},
    {"--width", "", "thick|thin", "width of the curves"},
    {"--labels", "", "automatic|scientific|fixed|none", "format of the grid labels"},
    {"--watch", "", "", "open the window with Reload on Change on"},
};
constexpr OptionSpec kEndOptions[] = {
    {"--help", "-h", "", "print this help and end"},
    {"--version", "", "", "print the version and end"},
};

// Both tables as one, for parsing.
std::vector<OptionSpec> allOptions() {
    std::vector<OptionSpec> table(std::begin(kPlotOptions), std::end(kPlotOptions));
    table.insert(table.end(), std::begin(kEndOptions), std::end(kEndOptions));
    return table;
}

// Sets what `option` stands for; false when its value is not one it takes.
bool takeOption(const ParsedOption& option, NamedOptions& options) {
    const std::string_view name = option.spec->name;
    StartOptions& start = options.start;
    if (name == "--output") {
        options.output = option.value;
        return pictureFormatOf(option.value) != PictureFormat::Other;
    }
    if (name == "--x-axis") return parseChoice(option.value, kXAxisKinds, start.xlog);
    if (name == "--y-axis") return parseChoice(option.value, kYAxisKinds, start.ylog);
    if (name == "--polar-turn") return parseNumber(option.value, options.polarTurn) && options.polarTurn > 0;
    if (name == "--x-offset") return parseNumber(option.value, options.xOffset);
    if (name == "--y-offset") return parseNumber(option.value, options.yOffset);
    if (name == "--x-modulus") return parseNumber(option.value, options.xModulus);
    if (name == "--y-modulus") return parseNumber(option.value, options.yModulus);
    if (name == "--interpolation") return parseChoice(option.value, kInterpolations, start.interpolation);
    if (name == "--line-type") return parseChoice(option.value, kLineTypes, start.line_type);
    if (name == "--colour") return parseChoice(option.value, kColours, start.line_color);
    if (name == "--width") return parseChoice(option.value, kWidths, start.line_width);
    if (name == "--labels") return parseChoice(option.value, kLabelFormats, start.labl_cnvt);
    if (name == "--markers") start.markers = true;
    if (name == "--watch") start.watch = true;
    if (name == "--help" && options.action == NamedOptions::Action::Plot)
        options.action = NamedOptions::Action::Help;
    if (name == "--version" && options.action == NamedOptions::Action::Plot)
        options.action = NamedOptions::Action::Version;
    return true;
}

} // namespace

bool isNamedForm(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (arg.rfind("--", 0) == 0 || arg == "-o" || arg == "-h") return true;
    return false;
}

bool parseNamedOptions(const std::vector<std::string>& args, NamedOptions& options, std::string& error) {
    const std::vector<OptionSpec> table = allOptions();
    ParsedCommandLine parsed;
    if (!parseCommandLine(args, table, parsed, error)) return false;
    for (const ParsedOption& option : parsed.options) {
        if (!takeOption(option, options)) {
            error = invalidValue(option);
            if (option.spec->name == "--output") error += ": the name must end in .svg, .pdf, .png or .bmp";
            return false;
        }
    }
    if (options.action != NamedOptions::Action::Plot) return true;
    if (parsed.operands.size() > 1) {
        error = "more than one data file given ('" + parsed.operands[0] + "', '" + parsed.operands[1] + "')";
        return false;
    }
    if (!parsed.operands.empty()) options.dataFile = parsed.operands.front();
    if (!options.output.empty() && options.dataFile.empty()) {
        error = "a picture file (-o) needs a data file";
        return false;
    }
    return true;
}

std::string namedOptionsHelp() {
    std::string text = "usage: orbinax [DATAFILE|-] " + optionSynopsis(kPlotOptions, 15, 100) + "\n";
    text += "       orbinax [DATAFILE [OPTIONCODE [POLAR [XOFF [YOFF [XMOD [YMOD [OUTPUT]]]]]]]]\n";
    text += "       orbinax --help | --version\n\n";
    text += "Plots the XY data of DATAFILE (\"-\": standard input) in a window, or with -o into a picture\n"
            "file without a window. Without DATAFILE a file dialog asks for one. The second form is the\n"
            "positional one: OPTIONCODE is six digits, units first (plot kind, lines, interpolation,\n"
            "clipboard, file output, batch). See orbinax(1).\n\n";
    text += "Options:\n";
    text += optionHelpLines(allOptions());
    text += "\nExamples:\n";
    text += "  orbinax bode.dat --x-axis log --y-axis db --markers\n";
    text += "  make-data | orbinax - --colour black --width thin -o plot.svg\n";
    return text;
}

std::string programVersionLine() {
    return std::string("orbinax ") + programVersion();
}
