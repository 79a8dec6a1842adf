// What tells one version of a file from another without reading it: size, modification time, the
// file's identity on its device (which changes when a new file is renamed over the old one), and
// its mode and status-change time, so that a file that becomes readable again counts as changed.
#pragma once

#include <cstdint>

struct stat;

struct FileStamp {
    bool exists = false;      // a regular file is there
    std::int64_t size = 0;    // bytes
    std::int64_t mtimeNs = 0; // last modification, nanoseconds since the epoch
    std::int64_t ctimeNs = 0; // last status change (mode, owner, links), nanoseconds since the epoch
    std::uint32_t mode = 0;   // permission bits and file type
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of `path` now; a missing path, or one that is not a regular file, does not exist.
FileStamp fileStamp(const char* path);
// The stamp of a file whose status is `info` (as fstat gives it for a file already open).
FileStamp fileStamp(const struct stat& info);
