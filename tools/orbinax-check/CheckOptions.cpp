#include "tools/orbinax-check/CheckOptions.h"

#include "app/cmdline/OptionTable.h"
#include "app/cmdline/OptionValues.h"

#include <algorithm>
#include <vector>

const char* const kCheckUsage = "usage: orbinax-check FILE [--points] [--x-axis linear|log|db] "
                                "[--y-axis linear|log|db|polar-ccw|polar-cw] [--x-offset V] [--y-offset V] "
                                "[--y2-offset V]";

namespace {

constexpr OptionSpec kCheckOptions[] = {
    {"--points", "", "", "list the x, y and filter mark of every point"},
    {"--x-axis", "", "linear|log|db", "kind of the X axis the scale is computed for"},
    {"--y-axis", "", "linear|log|db|polar-ccw|polar-cw", "kind of the Y axis, or a polar plot"},
    {"--x-offset", "", "V", "added to every X value before scaling"},
    {"--y-offset", "", "V", "added to every left-axis value before scaling"},
    {"--y2-offset", "", "V", "added to every right-axis value before scaling"},
    {"--help", "-h", "", "print this help and end"},
    {"--version", "", "", "print the version and end"},
};

// Sets what `option` stands for; false when its value is not one it takes.
bool takeOption(const ParsedOption& option, CheckOptions& options) {
    const std::string_view name = option.spec->name;
    if (name == "--x-axis") return parseChoice(option.value, kXAxisKinds, options.xlog);
    if (name == "--y-axis") return parseChoice(option.value, kYAxisKinds, options.ylog);
    if (name == "--x-offset") return parseNumber(option.value, options.x_offset);
    if (name == "--y-offset") return parseNumber(option.value, options.y_offset);
    if (name == "--y2-offset") return parseNumber(option.value, options.y_offset1);
    if (name == "--points") options.points = true;
    if (name == "--help" && options.action == CheckOptions::Action::Check)
        options.action = CheckOptions::Action::Help;
    if (name == "--version" && options.action == CheckOptions::Action::Check)
        options.action = CheckOptions::Action::Version;
    return true;
}

} // namespace

bool parseCheckOptions(int argc, const char* const* argv, CheckOptions& options, std::string& error) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    ParsedCommandLine parsed;
    if (!parseCommandLine(args, kCheckOptions, parsed, error)) return false;
    for (const ParsedOption& option : parsed.options) {
        if (!takeOption(option, options)) {
            error = invalidValue(option);
            return false;
        }
    }
    if (options.action != CheckOptions::Action::Check) return true;
    if (parsed.operands.size() > 1) {
        error = "more than one file given";
        return false;
    }
    if (parsed.operands.empty()) {
        error = "no data file given";
        return false;
    }
    options.file = parsed.operands.front();
    return true;
}

std::string checkOptionsHelp() {
    std::string text = kCheckUsage;
    text +=
        "\n       orbinax-check --help | --version\n\n"
        "Reads FILE (\"-\": standard input) with the program's reader and prints what the program makes\n"
        "of it as one JSON object. Exit status: 0 accepted, 1 rejected, 2 usage error or unreadable file.\n\n"
        "Options:\n";
    text += optionHelpLines(kCheckOptions);
    return text;
}
