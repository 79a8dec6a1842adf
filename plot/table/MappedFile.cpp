/*
 * Maps a regular file read-only for the lifetime of the object and lets its reader hand back the
 * pages already passed.
 */
#include "plot/table/MappedFile.h"

#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile::MappedFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        m_size = static_cast<std::size_t>(status.st_size);
        m_open = true;
        // mmap refuses a length of 0, so an empty file counts as open without having a mapping.
        if (m_size > 0) {
            void* mapped = mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped == MAP_FAILED) {
                m_open = false;
                m_size = 0;
            } else {
                m_data = static_cast<const char*>(mapped);
                madvise(mapped, m_size, MADV_SEQUENTIAL);
            }
        }
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
}

MappedFile::~MappedFile() {
    if (m_size > 0) munmap(const_cast<char*>(m_data), m_size);
}

void MappedFile::release(const char* from, const char* to) const {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Rounds inward: with 4096-byte pages, 5000 to 13000 gives back 8192 to 12288 and keeps the
    // edge pages.
    const auto first = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page * page;
    const auto last = reinterpret_cast<std::uintptr_t>(to) / page * page;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}
