// What one plot window hands on to the next in a run, beside the plot state: the user's choice of
// Reload on Change, which holds for every file until it is changed, and the next data file, dropped
// on the window or chosen in its file dialog and already read and accepted, which the start-up loop
// plots next without a dialog of its own and without reading it again: a large table read twice
// would double the wait. The start-up loop owns it for the whole run; each window reads and writes it.
#pragma once

#include "platform/win/WinServices.h"
#include "plot/MessageSink.h"
#include "plot/reader/DataSource.h"

#include <memory>
#include <optional>
#include <vector>

struct PlotState;

// A data file the window has read and accepted: its data as the reader left them, and what the
// reader said of it, which is said when it is plotted as the first read of any file is.
struct ReadPlot {
    std::shared_ptr<const PlotState> state;
    std::vector<RecordingSink::Message> messages;
};

struct WindowSession {
    bool reloadOnChange = false;          // reload the data file whenever it changes on disk
    std::optional<DataSource> nextSource; // the next data file to plot, when the window chose one
    std::optional<ReadPlot> nextPlot;     // nextSource as the window read it; else it is read again
    FILEDLG* fileDialog = nullptr;        // the run's dialog record, so a dialog opens at the last file
};
