// A command line of named options read against a table, shared by the program and its tools:
// "--name VALUE" or "--name=VALUE" for an option with a value, "--name" for a flag, a short alias
// such as "-o" (with its value as the next argument), "--" ending the options, and everything else
// an operand. "-" alone is an operand (standard input); any other argument that starts with "-"
// and is in no row is an unknown option. What an option's value means is its row's: the programs
// keep their options as rows of OptionRow, and both --help and the reading come from the rows.
#pragma once

#include "app/cmdline/OptionValues.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OptionSpec {
    std::string_view name;  // "--x-axis"
    std::string_view alias; // "-o", or empty
    std::string_view value; // the value as the synopsis shows it ("linear|log|db", "V"); empty: a flag
    std::string_view help;  // one line of --help
};

// One option of a program: what --help says of it and what its value sets in `Target`. `accept`
// gets the value (empty for a flag) and returns false for a value it does not take; `rule` then
// follows the reason ("the name must end in .svg, ...").
template <typename Target> struct OptionRow {
    OptionSpec spec;
    bool (*accept)(std::string_view value, Target& target);
    std::string_view rule = {};
};

struct ParsedOption {
    const OptionSpec* spec = nullptr; // the table's row
    std::string name;                 // as given: the name or the alias
    std::string value;                // empty for a flag
};

struct ParsedCommandLine {
    std::vector<ParsedOption> options; // in the order given
    std::vector<std::string> operands; // in the order given
};

// `args` without the program's name. False with a one-line reason in `error` ("unknown option
// --z", "option --x-axis needs a value", "option --markers takes no value") when an argument fits
// no row.
bool parseCommandLine(const std::vector<std::string>& args, std::span<const OptionSpec> table,
                      ParsedCommandLine& parsed, std::string& error);

// "invalid value 'VALUE' for --NAME": the reason for a value the caller cannot take.
std::string invalidValue(const ParsedOption& option);

// One line per row for --help: the names and the value, then the help text in a column.
std::string optionHelpLines(std::span<const OptionSpec> table);

// The rows as a synopsis, "[-o FILE] [--x-axis linear|log|db] ...", broken into lines that fit
// `width` columns, each further line indented by `indent` blanks.
std::string optionSynopsis(std::span<const OptionSpec> table, size_t indent, size_t width);

// The specs of `rows`, in their order, for the functions above.
template <typename Target> std::vector<OptionSpec> specsOf(std::span<const OptionRow<Target>> rows) {
    std::vector<OptionSpec> specs;
    specs.reserve(rows.size());
    for (const OptionRow<Target>& row : rows)
        specs.push_back(row.spec);
    return specs;
}

// Reads `args` against `rows`, each option's value going through its row's `accept` in the order
// given; the operands are left in `operands`. False with a one-line reason in `error` at the first
// argument that fits no row or a value its row does not take.
template <typename Target>
bool readOptions(const std::vector<std::string>& args, std::span<const OptionRow<Target>> rows,
                 Target& target, std::vector<std::string>& operands, std::string& error) {
    const std::vector<OptionSpec> specs = specsOf(rows);
    ParsedCommandLine parsed;
    if (!parseCommandLine(args, specs, parsed, error)) return false;
    for (const ParsedOption& option : parsed.options) {
        const OptionRow<Target>& row = rows[static_cast<size_t>(option.spec - specs.data())];
        if (row.accept(option.value, target)) continue;
        error = invalidValue(option);
        if (!row.rule.empty()) error.append(": ").append(row.rule);
        return false;
    }
    operands = std::move(parsed.operands);
    return true;
}

// The struct that a pointer to member belongs to.
template <typename> struct MemberOwner;
template <typename Value, typename Owner> struct MemberOwner<Value Owner::*> { using type = Owner; };

// The field of a program's options that a shared row sets, by the members that lead to it:
// Field<&CheckOptions::style>, or Field<&NamedOptions::start, &StartOptions::style>. Each program
// keeps such values where its other options are; the rows of app/cmdline set them there.
template <auto first, auto... rest> struct Field {
    using Target = typename MemberOwner<decltype(first)>::type;
    static auto& of(Target& target) { return follow<first, rest...>(target); }

  private:
    template <auto member, auto... more, typename Object> static auto& follow(Object& object) {
        auto& next = object.*member;
        if constexpr (sizeof...(more) == 0)
            return next;
        else
            return follow<more...>(next);
    }
};

// A row's value handler for a number field: `number<&Target::xOffset>`.
template <auto field>
bool number(std::string_view value, typename MemberOwner<decltype(field)>::type& target) {
    return parseNumber(value, target.*field);
}

// --help and --version end a run before its work: the first one given wins, so a later one finds
// the action no longer at its default.
template <typename Target, typename Target::Action action> bool endAction(std::string_view, Target& target) {
    if (target.action == Target{}.action) target.action = action;
    return true;
}

// The rows every program ends with. `Target::Action` names Help and Version.
template <typename Target>
inline constexpr OptionRow<Target> kEndOptionRows[] = {
    {{"--help", "-h", "", "print this help and end"}, endAction<Target, Target::Action::Help>},
    {{"--version", "", "", "print the version and end"}, endAction<Target, Target::Action::Version>},
};

// A program's own rows followed by the end rows, for reading and for the help lines.
template <typename Target>
std::vector<OptionRow<Target>> withEndRows(std::span<const OptionRow<Target>> rows) {
    std::vector<OptionRow<Target>> table(rows.begin(), rows.end());
    table.insert(table.end(), std::begin(kEndOptionRows<Target>), std::end(kEndOptionRows<Target>));
    return table;
}
