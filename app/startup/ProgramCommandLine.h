// The program's command line in the form it is written in: positional, or named (see
// NamedOptions.h). --help and --version print their text and end the program, and so does a usage
// error of the named form, with one line on standard error.
#pragma once

#include "app/cmdline/NamedOptions.h"
#include "platform/win/UsageStatus.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct ProgramCommandLine {
    std::optional<int> exitStatus;       // set: end at once with this status
    std::vector<std::string> positional; // the positional form's arguments
    std::optional<NamedOptions> named;   // the named form, read

    // A named run that writes its picture (-o) and ends: no window, no dialog, no display needed.
    bool pictureRun() const { return named && !named->output.empty(); }
    // The data file the run starts with; empty: the file dialog.
    std::string firstDataFile() const {
        if (named) return named->dataFile;
        return positional.empty() ? std::string() : positional.front();
    }
    // How the first data file is read: as a table or classic, and a table's options.
    ReadOptions firstReadOptions() const { return named ? named->start.read : ReadOptions{}; }
};

class StartupServices;
struct PlotState;
enum class StartupEnd;

// `args` without the program's name; help and version go to `out`, a usage error to `err`. A run
// that would read standard input while it is closed ends with the abnormal status, saying so.
ProgramCommandLine readProgramCommandLine(const std::vector<std::string>& args, std::FILE* out,
                                          std::FILE* err);

// The program's own command line as main receives it: help and version on standard output, a
// usage error on standard error.
ProgramCommandLine readProgramCommandLine(int argc, char** argv);

// The start-up loop of `commandLine`, in the form it was written in, with a file dialog record
// kept for the whole run.
StartupEnd runProgramStartupLoop(PlotState& state, const ProgramCommandLine& commandLine,
                                 StartupServices& services);
