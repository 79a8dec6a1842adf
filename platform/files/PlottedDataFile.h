// The data file being plotted. A picture written over it would destroy the very data it shows, so
// the picture outputs refuse any name that leads to it: the same file after links are followed,
// known by its device and inode.
#pragma once

#include <string>

// Remembers the file `path` names now; a path that cannot be examined forgets the last one.
void setPlottedDataFile(const std::string& path);

// True, with `error` saying why, when `path` names the data file being plotted.
bool isPlottedDataFile(const std::string& path, std::string& error);
