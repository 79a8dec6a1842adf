// Where a plot's data comes from, made once when the file is named and handed to everything that
// reads it or shows its name. A file is read by its name every time; a stream gives its data once,
// so its whole text is read when the source is made and kept, and every later read (a reload too)
// reads that text again instead of a file of the same name.
#pragma once

#include <memory>
#include <string>

class MessageSink;
struct PlotState;

struct DataSource {
    std::string name;                            // as typed or chosen: a path, or "-" for standard input
    std::string title;                           // what the window's title bar shows
    bool stream = false;                         // read once: `keptText` holds what it gave
    std::shared_ptr<const std::string> keptText; // a stream's text; null when it could not be read
};

// The source named `name`: standard input for "-" (read whole here, once in the run), a FIFO read
// whole here (waiting for its writer, as reading it would), else the file of that name.
DataSource dataSourceNamed(const std::string& name);

// True when `name` is a stream that gives its data once: standard input or a FIFO.
bool namesAStream(const std::string& name);

// Reads `source` into `state` as readDataFile reads a file: true when accepted, with the set count
// in `nsets`; every fault goes to `messages`. A stream whose text could not be read says so as a
// file that cannot be opened does.
bool readDataSource(PlotState& state, const DataSource& source, int& nsets, MessageSink& messages);
