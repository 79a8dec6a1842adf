// The data file being plotted. A picture written over it would destroy the very data it shows, so
// the picture outputs refuse any name that leads to it: the same file after links are followed,
// known by its device and inode. The data file "-" is whatever standard input was opened on.
#pragma once

#include <string>

// Remembers the file `path` names now ("-": standard input's); a path that cannot be examined, or
// names no file that holds data (a pipe, a terminal), forgets the last one.
void setPlottedDataFile(const std::string& path);

// True, with `error` saying why, when `path` names the data file being plotted.
bool isPlottedDataFile(const std::string& path, std::string& error);
