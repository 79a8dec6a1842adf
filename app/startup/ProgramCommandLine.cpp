/*
 * Turns the program's arguments into either a status to end with or a form to run, and later
 * starts the loop that fits that form. The arguments are taken as positional or named first; then
 * a run on closed standard input is turned into an abnormal end. A caller has to check the exit
 * status before starting the loop, because a usage error leaves both forms empty and would look
 * like a run without arguments.
 */
#include "app/startup/ProgramCommandLine.h"

#include "app/startup/StartupLoop.h"

#include "plot/reader/StandardInput.h"
#include "plot/window/core/AbnormalTermination.h"

#include <algorithm>

namespace {

// Standard input is read once: it has no file whose changes --watch could follow.
bool watchesAFile(const NamedOptions& options, std::string& error) {
    if (!options.start.watch || !isStandardInputName(options.dataFile)) return true;
    error = "--watch cannot follow standard input";
    return false;
}

ProgramCommandLine readForm(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    ProgramCommandLine commandLine;
    if (!isNamedForm(args)) {
        commandLine.positional = args;
        return commandLine;
    }
    NamedOptions options;
    std::string error;
    // The watch test looks at the options only once they have parsed.
    if (!parseNamedOptions(args, options, error) || !watchesAFile(options, error)) {
        std::fprintf(err, "orbinax: %s; try 'orbinax --help'\n", error.c_str());
        commandLine.exitStatus = kUsageErrorStatus;
        return commandLine;
    }
    switch (options.action) {
    case NamedOptions::Action::Help:
        std::fputs(namedOptionsHelp().c_str(), out);
        commandLine.exitStatus = 0;
        break;
    case NamedOptions::Action::Version:
        std::fprintf(out, "%s\n", programVersionLine().c_str());
        commandLine.exitStatus = 0;
        break;
    case NamedOptions::Action::Plot:
        commandLine.named = std::move(options);
        break;
    }
    return commandLine;
}

} // namespace

ProgramCommandLine readProgramCommandLine(const std::vector<std::string>& args, std::FILE* out,
                                          std::FILE* err) {
    // A status set by help, version or a usage error stands: the input test below is skipped for
    // it.
    ProgramCommandLine commandLine = readForm(args, out, err);
    // Asked before anything opens a file, which would otherwise be read as standard input.
    if (!commandLine.exitStatus && isStandardInputName(commandLine.firstDataFile()) &&
        standardInputClosed()) {
        std::fputs("orbinax: standard input is closed\n", err);
        commandLine.exitStatus = kAbnormalExitStatus;
    }
    return commandLine;
}

StartupEnd runProgramStartupLoop(PlotState& state, const ProgramCommandLine& commandLine,
                                 StartupServices& services) {
    FILEDLG filedlg = initialFileDialog();
    return commandLine.named ? runNamedStartupLoop(state, *commandLine.named, services, filedlg)
                             : runStartupLoop(state, commandLine.positional, services, filedlg);
}

ProgramCommandLine readProgramCommandLine(int argc, char** argv) {
    // Skips the program's name: with argc 3 the range holds argv[1] and argv[2], and with argc 0
    // the minimum keeps its start from passing its end.
    return readProgramCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc), stdout,
                                  stderr);
}
