// What tells one version of a file from another without reading it: size, modification time and
// the file's identity on its device, which changes when a new file is renamed over the old one.
#pragma once

#include <cstdint>

struct FileStamp {
    bool exists = false;      // a regular file is there
    std::int64_t size = 0;    // bytes
    std::int64_t mtimeNs = 0; // last modification, nanoseconds since the epoch
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of `path` now; a missing path, or one that is not a regular file, does not exist.
FileStamp fileStamp(const char* path);
