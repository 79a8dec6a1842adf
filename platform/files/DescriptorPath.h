// Names that stand for a descriptor the process already has open: /dev/stdin, /dev/stdout,
// /dev/stderr, /dev/fd/N and /proc/self/fd/N (also under the process's own number). Opened anew,
// such a name would start a second, independent write at the start of the file (or be replaced by a
// new file); written through the open descriptor, the bytes go where the caller's redirection
// points, appended where it appends.
#pragma once

#include <string_view>

// The descriptor `path` stands for, or -1 when it is an ordinary name.
int descriptorOfPath(std::string_view path);
