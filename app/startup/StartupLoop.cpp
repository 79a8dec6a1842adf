#include "app/startup/StartupLoop.h"

#include "app/cmdline/NamedOptions.h"
#include "app/startup/NamedCommandLine.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/reader/StandardInput.h"
#include "plot/window/core/BatchMessages.h"
#include "plot/window/reload/PlotReload.h"
#include "plot/window/reload/WindowSession.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace {

// As atoi converts, but a number beyond the int range is held at its end instead of wrapping.
int toInt(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// As atof converts, rounded to float; infinity and "not a number" are no values to plot with and
// count as text that is no number.
float toFloat(const std::string& text) {
    const auto value = static_cast<float>(std::atof(text.c_str()));
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

DataSource StartupServices::dataSource(const std::string& name, const ReadOptions& options) {
    return dataSourceNamed(name, options);
}

void StartupServices::takeReadFile(PlotState& state, const DataSource&, const ReadPlot& read, int& nset) {
    takeReadData(state, *read.state);
    nset = read.state->nsets;
}

void takeCommandLine(PlotState& state, const std::vector<std::string>& args) {
    auto arg = [&args](size_t position) -> const std::string* {
        return position <= 8 && position <= args.size() ? &args[position - 1] : nullptr;
    };
    state.op_code = arg(2) ? toInt(*arg(2)) : 0;
    state.x_full_polar = 360.0f;
    if (arg(3) && toFloat(*arg(3)) > 0) state.x_full_polar = toFloat(*arg(3));
    state.x_offset = arg(4) ? toFloat(*arg(4)) : 0.0f;
    state.y_offset = arg(5) ? toFloat(*arg(5)) : 0.0f;
    state.x_plot_modulus = arg(6) ? toFloat(*arg(6)) : 0.0f;
    state.y_plot_modulus = arg(7) ? toFloat(*arg(7)) : 0.0f;
    state.output_name = arg(8) ? *arg(8) : std::string();
    state.start_options = {};
}

FILEDLG initialFileDialog() {
    FILEDLG dialog;
    dialog.szFullFile = "*.dat";
    dialog.filters = {"Data files (*.dat *.csv *.tsv)", "All files (*)"};
    return dialog;
}

namespace {

// What the first pass takes from the command line; later passes see only a file name.
struct FirstPass {
    std::string input_file;                     // empty: the file dialog
    std::function<void(PlotState&)> takeValues; // the command line's values
    bool pictureRun = false;                    // a refused file ends the run
};

StartupEnd runLoop(PlotState& state, const FirstPass& first, StartupServices& services, FILEDLG& filedlg) {
    WindowSession session;
    session.fileDialog = &filedlg;
    std::optional<DataSource> chosen;   // read and accepted by the window already
    std::optional<ReadPlot> chosenRead; // and what that read gave, when the window kept it
    std::vector<std::string> pass;
    if (!first.input_file.empty()) pass = {first.input_file};
    bool ask = pass.empty();
    for (bool firstPass = true;; firstPass = false) {
        if (ask) {
            filedlg.fl = FDS_CENTER | FDS_OPEN_DIALOG;
            filedlg.pszTitle = "Select data file";
            state.err_flag = 0;
            std::memset(state.label, 0, sizeof state.label);
            if (session.nextSource) {
                // The window has read and accepted the next file already; the next dialog starts from it.
                filedlg.szFullFile = session.nextSource->name;
                chosen = std::exchange(session.nextSource, std::nullopt);
                chosenRead = std::exchange(session.nextPlot, std::nullopt);
            } else {
                WinFileDlg(filedlg);
                // Anything but a chosen file ends the run: there is no file to go on with.
                if (filedlg.lReturn != DID_OK) return StartupEnd::Cancelled;
            }
            pass = {filedlg.szFullFile}; // later passes see the file name alone
        }
        ask = true;

        if (firstPass)
            first.takeValues(state);
        else
            takeCommandLine(state, pass);
        const DataSource source = chosen ? *std::exchange(chosen, std::nullopt)
                                         : services.dataSource(pass.front(), state.start_options.read);
        int nset = 0;
        bool plotted = true;
        if (std::optional<ReadPlot> read = std::exchange(chosenRead, std::nullopt); read && read->state)
            services.takeReadFile(state, source, *read, nset);
        else
            plotted = services.readFile(state, source, nset);
        // A table's sets are its own; the classic sets stay empty.
        if (plotted && nset == 0 && !state.table) {
            std::fprintf(
                stderr, "orbinax: %s\n",
                noDataSetMessage(isStandardInputName(source.name) ? "standard input" : source.name).c_str());
            // A picture run writes no empty picture in place of the one it was asked for.
            if (firstPass && first.pictureRun) return StartupEnd::Refused;
        }
        if (plotted)
            plotted = services.plotter(state, nset, state.label[0], state.label[1], state.label[2], source,
                                       session) != 1;
        if (plotted) return StartupEnd::Normal;
        if (firstPass && first.pictureRun) return StartupEnd::Refused;
    }
}

} // namespace

StartupEnd runStartupLoop(PlotState& state, const std::vector<std::string>& args, StartupServices& services,
                          FILEDLG& filedlg) {
    FirstPass first;
    if (!args.empty()) first.input_file = args.front();
    first.takeValues = [&args](PlotState& state) { takeCommandLine(state, args); };
    return runLoop(state, first, services, filedlg);
}

StartupEnd runNamedStartupLoop(PlotState& state, const NamedOptions& options, StartupServices& services,
                               FILEDLG& filedlg) {
    FirstPass first;
    first.input_file = options.dataFile;
    first.takeValues = [&options](PlotState& state) { takeNamedCommandLine(state, options); };
    first.pictureRun = !options.output.empty();
    return runLoop(state, first, services, filedlg);
}
