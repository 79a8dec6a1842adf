// What one plot window hands on to the next in a run, beside the plot state: the user's choice of
// Reload on Change, which holds for every file until it is changed, and a data file dropped on the
// window, which the start-up loop plots next without the file dialog. The start-up loop owns it
// for the whole run; each window reads and writes it.
#pragma once

#include <string>

struct WindowSession {
    bool reloadOnChange = false; // reload the data file whenever it changes on disk
    std::string droppedFile;     // a data file dropped on the window: the next one to plot
};
