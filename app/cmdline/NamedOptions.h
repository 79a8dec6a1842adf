// The program's named command line, the second form beside the positional one:
//
//   orbinax [DATAFILE|-] [-o FILE] [--x-axis linear|log|db|time] [--time-zone utc|local|+HH:MM] ...
//           [--format table|classic] [--delimiter tab|space|C] [--decimal-comma] ...
//   orbinax --help | --version
//
// It is used when any argument starts with "--" or is "-o" or "-h"; otherwise the command line is
// positional, where "-1" is a value and "-" a data file. Each option sets what the menu command or
// the positional value of the same meaning sets; what is not given keeps its default. The values'
// names are those of orbinax-check.
#pragma once

#include "plot/StartOptions.h"

#include <string>
#include <vector>

struct NamedOptions {
    enum class Action { Plot, Help, Version };
    Action action = Action::Plot;
    std::string dataFile;     // empty: the file dialog; "-": standard input
    std::string output;       // -o: a batch run writes this picture file and ends; empty: the window
    float polarTurn = 360.0f; // X units of one full turn in a polar plot, above 0
    float xOffset = 0;        // added to every X value
    float yOffset = 0;        // added to every left-axis value
    float y2Offset = 0;       // added to every right-axis value
    float xModulus = 0;       // grid labels as moduli plus the rest
    float yModulus = 0;
    StartOptions start; // option codes of the first plot, and --watch
};

// `args` without the program's name.
bool isNamedForm(const std::vector<std::string>& args);

// False with a one-line reason in `error` for a usage error: an unknown option, a missing or bad
// value, an output name without a picture extension, two data files, or -o without a data file.
bool parseNamedOptions(const std::vector<std::string>& args, NamedOptions& options, std::string& error);

// The text of --help: the synopsis of both forms, one line per option, two examples.
std::string namedOptionsHelp();

// "orbinax 1.2".
std::string programVersionLine();
