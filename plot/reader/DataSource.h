// Where a plot's data comes from, made once when the file is named and handed to everything that
// reads it or shows its name. A file is read by its name every time; a stream gives its data once,
// so its whole text is read when the source is made and kept, and every later read (a reload too)
// reads that text again instead of a file of the same name. Whether the data is a table or a
// classic data file is decided here too, once, so that a reload reads it the same way.
#pragma once

#include "plot/ReadOptions.h"
#include "plot/reader/DataReader.h"

#include <memory>
#include <string>

class MessageSink;
struct PlotState;
struct Table;

struct DataSource {
    std::string name;                            // as typed or chosen: a path, or "-" for standard input
    std::string title;                           // what the window's title bar shows
    bool stream = false;                         // read once: `keptText` holds what it gave
    std::shared_ptr<const std::string> keptText; // a stream's text; null when it could not be read
    bool table = false;                          // read as a table (CSV, TSV), else as a classic file
    TableOptions tableOptions = {};              // how a table is read
};

// The source named `name`: standard input for "-" (read whole here, once in the run), a FIFO read
// whole here (waiting for its writer, as reading it would), else the file of that name. `options`
// say whether it is a table and how a table is read.
DataSource dataSourceNamed(const std::string& name, const ReadOptions& options = {});

// True when the data named `name` is read as a table: a name ending in .csv or .tsv in any case,
// unless `format` says otherwise. Standard input is a table only when `format` says so.
bool namesATable(const std::string& name, DataFormat format);

// True when `name` is a stream that gives its data once: standard input or a FIFO.
bool namesAStream(const std::string& name);

// Reads `source` into `state` as readDataFile reads a file: true when accepted, with the set count
// in `nsets`; every fault goes to `messages`. A stream whose text could not be read says so as a
// file that cannot be opened does. A table goes into `state.table` with its captions, and `nsets`
// is 0, as the classic sets stay empty.
bool readDataSource(PlotState& state, const DataSource& source, int& nsets, MessageSink& messages);

// Reads the table `source` into `state`: the sets into `state.table` (the classic sets emptied),
// the captions from its column names, no title. Each column with fields that are not numbers gets
// one message, and the reading goes on; a table that cannot be plotted is refused with a message
// and is not accepted. `nsets` of the result is always 0.
ReadResult readTableSource(PlotState& state, const DataSource& source, MessageSink& messages);

// The captions of the table `table` in `state`: X, left and right axis from its column names, no title.
void setTableCaptions(PlotState& state, const Table& table);
