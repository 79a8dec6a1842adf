/*
 * Splits a command line into options and operands by a table of specs, and lays out the same table
 * as help text. parseCommandLine settles only the form: the name is known, and a value is there
 * exactly when the spec asks for one. The parsed options point into the caller's table, which must
 * therefore outlive them; the readOptions template relies on this to find an option's row by
 * pointer difference.
 */
#include "app/cmdline/OptionTable.h"

#include <algorithm>

namespace {

// Names must match in full: "--x" does not stand for "--x-axis".
const OptionSpec* findOption(std::span<const OptionSpec> table, std::string_view name) {
    for (const OptionSpec& spec : table)
        if (spec.name == name || (!spec.alias.empty() && spec.alias == name)) return &spec;
    return nullptr;
}

bool looksLikeOption(std::string_view arg) {
    return arg.size() > 1 && arg.front() == '-';
}

// "-o, --output FILE". Built by appending: a literal before a temporary string makes this
// compiler see an overlapping copy that cannot happen.
std::string synopsisOf(const OptionSpec& spec) {
    std::string text;
    if (!spec.alias.empty()) text.append(spec.alias).append(", ");
    text.append(spec.name);
    if (!spec.value.empty()) text.append(" ").append(spec.value);
    return text;
}

} // namespace

bool parseCommandLine(const std::vector<std::string>& args, std::span<const OptionSpec> table,
                      ParsedCommandLine& parsed, std::string& error) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !looksLikeOption(arg)) {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value"; a short alias takes its value only as the next argument.
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        // "--x-axis=log" gives "--x-axis", but "-o=a.svg" stays whole and is reported as unknown.
        const std::string name = arg.substr(0, equals);
        const OptionSpec* spec = findOption(table, name);
        if (!spec) {
            error = "unknown option " + name;
            return false;
        }
        ParsedOption option{spec, name, {}};
        if (spec->value.empty()) {
            if (equals != std::string::npos) {
                error = "option " + name + " takes no value";
                return false;
            }
        } else if (equals != std::string::npos) {
            // Only the first equals sign parts name and value: "--output=a=b.svg" gives "a=b.svg",
            // and "--output=" an empty value.
            option.value = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // Taken whatever it looks like, so that "--x-offset -5" can pass a negative number.
            // The increment keeps the loop from reading it again.
            option.value = args[++i];
        } else {
            error = "option " + name + " needs a value";
            return false;
        }
        parsed.options.push_back(std::move(option));
    }
    return true;
}

std::string invalidValue(const ParsedOption& option) {
    return "invalid value '" + option.value + "' for " + option.name;
}

std::string optionHelpLines(std::span<const OptionSpec> table) {
    size_t width = 0;
    for (const OptionSpec& spec : table)
        width = std::max(width, synopsisOf(spec).size());
    std::string text;
    for (const OptionSpec& spec : table) {
        const std::string synopsis = synopsisOf(spec);
        // With a widest synopsis of 20, one of 12 gets 20 - 12 + 2 = 10 blanks, so each help text
        // starts after 24 columns.
        text.append("  ")
            .append(synopsis)
            .append(width - synopsis.size() + 2, ' ')
            .append(spec.help)
            .append("\n");
    }
    return text;
}

std::string optionSynopsis(std::span<const OptionSpec> table, size_t indent, size_t width) {
    std::string text;
    size_t column = indent;
    for (const OptionSpec& spec : table) {
        std::string item = "[";
        item.append(spec.alias.empty() ? spec.name : spec.alias);
        if (!spec.value.empty()) item.append(" ").append(spec.value);
        item += "]";
        // A column above the indent means that the line already holds an item, so one too long for
        // any line is not preceded by an empty line. At column 90 and width 100, an item of 9
        // still fits after its blank; one of 10 moves down.
        if (column > indent && column + 1 + item.size() > width) {
            text.append("\n").append(indent, ' ');
            column = indent;
        } else if (column > indent) {
            text += ' ';
            ++column;
        }
        text += item;
        column += item.size();
    }
    return text;
}
