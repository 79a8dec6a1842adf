/*
 * Reduces a file's status to a comparable stamp; the path form fetches the status and leaves the
 * rest to the other form.
 */
#include "plot/FileStamp.h"

#include <sys/stat.h>

namespace {
std::int64_t nanoseconds(const timespec& time) {
    // Widened before multiplying: 2 s and 5 ns give 2000000005 even where time_t has 32 bits.
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}
} // namespace

FileStamp fileStamp(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0) return {};
    return fileStamp(info);
}

FileStamp fileStamp(const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return {};
    return {true,
            static_cast<std::int64_t>(info.st_size),
            nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim),
            static_cast<std::uint32_t>(info.st_mode),
            static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_dev)};
}
