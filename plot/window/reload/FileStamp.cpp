/*
 * Builds a stamp from one stat() call, which follows symbolic links; a failed call gives the same
 * default stamp as a directory.
 */
#include "plot/window/reload/FileStamp.h"

#include <sys/stat.h>

FileStamp fileStamp(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return {true, static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(info.st_ino), static_cast<std::uint64_t>(info.st_dev)};
}
