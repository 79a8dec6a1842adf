// The program's outer loop: a data file from the command line or the file dialog, the values that
// follow it on the command line, the reader, the plot stage, and back to the file dialog when the
// plot stage asks for another file or the file was rejected. No window of its own; the reader and
// the plot stage are services, so the loop runs the same in tests.
#pragma once

#include "platform/win/WinServices.h"

#include <string>
#include <vector>

struct DataSource;
struct NamedOptions;
struct PlotState;
struct ReadOptions;
struct ReadPlot;
struct WindowSession;

class StartupServices {
  public:
    virtual ~StartupServices() = default;
    // The source of the data file `name`, made once for each file the loop plots, read as `options`
    // say (the first plot's options from the command line, later plots' the defaults).
    virtual DataSource dataSource(const std::string& name, const ReadOptions& options);
    // Reads `source` into the table; true when accepted, with its set count in `nset`.
    virtual bool readFile(PlotState& state, const DataSource& source, int& nset) = 0;
    // Takes `read`, the file `source` read and accepted already (by a window), as readFile would read
    // it: its data into `state`, its set count in `nset`, and what the reader said of it is said now.
    virtual void takeReadFile(PlotState& state, const DataSource& source, const ReadPlot& read, int& nset);
    // The plot stage of the data read from `source`; 1 asks for another file, anything else ends the
    // program. `session` is the loop's for the whole run: a window leaves a dropped file there.
    virtual int plotter(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
                        const DataSource& source, WindowSession& session) = 0;
};

enum class StartupEnd {
    Normal,    // the plot stage ended the program: exit status 0
    Cancelled, // Cancel in the file dialog: the program's abnormal end
    Refused,   // a picture run (-o) could not plot its file: the abnormal end, no file dialog
};

// Sets op_code, x_full_polar, x_offset, y_offset, the plot moduli and output_name from `args`
// (the data file name first; values beyond the eighth argument are ignored). Absent values take
// their defaults, so a pass that sees only a file name resets them all.
void takeCommandLine(PlotState& state, const std::vector<std::string>& args);

// `args` as takeCommandLine has them; an empty list starts with the file dialog. `filedlg` is
// the dialog record kept for the whole run, so every dialog opens with the last chosen file.
StartupEnd runStartupLoop(PlotState& state, const std::vector<std::string>& args, StartupServices& services,
                          FILEDLG& filedlg);

// The same for the named form: its values on the first pass (also when the file dialog gives the
// file), the positional defaults on every later pass. A picture run (-o) never shows the file
// dialog again: a file that the reader or the plot stage refuses ends it with Refused.
StartupEnd runNamedStartupLoop(PlotState& state, const NamedOptions& options, StartupServices& services,
                               FILEDLG& filedlg);

// The record as it is at program start: a centred Open dialog with the pattern "*.dat", offering
// the data files (classic ones and tables) first, then all files.
FILEDLG initialFileDialog();
