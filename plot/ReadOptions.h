// How the named command line asks for the first plot's data file to be read: as a table (CSV, TSV
// and the like) or in the classic format, and a table's reading options. The format follows the
// file's name unless the user names one.
#pragma once

#include "plot/table/Table.h"

enum class DataFormat {
    ByName,  // a name ending in .csv or .tsv (any case) is a table; standard input is classic
    Table,   // read as a table whatever the name
    Classic, // read in the classic format whatever the name
};

struct ReadOptions {
    DataFormat format = DataFormat::ByName;
    TableOptions table; // how a table is read: delimiter, decimal comma, X and right-axis columns
};
