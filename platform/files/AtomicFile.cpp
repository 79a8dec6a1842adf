#include "platform/files/AtomicFile.h"

#include "platform/files/DescriptorPath.h"
#include "platform/files/PendingTemporaryFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr int kMostLinks = 40; // as the kernel follows them

// The file `path` leads to once its symbolic links are followed, a relative link read from the
// link's own folder. The file need not exist: a dangling link names the file to create. A name on
// the way that stands for an open descriptor ends the walk with that descriptor in `descriptor`.
bool followLinks(std::string path, std::string& resolved, int& descriptor) {
    for (int links = 0; links <= kMostLinks; ++links) {
        descriptor = descriptorOfPath(path);
        if (descriptor >= 0) return true;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = path;
            return true;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) return false;
        link.resize(static_cast<size_t>(length));
        const size_t slash = path.rfind('/');
        if (link.empty() || link.front() != '/')
            link = path.substr(0, slash == std::string::npos ? 0 : slash + 1) + link;
        path = link;
    }
    errno = ELOOP;
    return false;
}

} // namespace

AtomicFile::AtomicFile(std::string target) : m_target(std::move(target)) {}

AtomicFile::~AtomicFile() {
    discard();
}

bool AtomicFile::fail(const std::string& what) {
    m_error = what + " \"" + m_target + "\": " + std::strerror(errno);
    discard();
    return false;
}

bool AtomicFile::open() {
    int descriptor = -1;
    if (!followLinks(m_target, m_replaced, descriptor)) return fail("Cannot follow the links of");
    if (descriptor >= 0) return openDescriptor(descriptor);
    struct stat existing {};
    const bool exists = ::stat(m_replaced.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return openDirect(S_ISFIFO(existing.st_mode));
    // The folder's permission would let the rename replace a file the user may not write, which
    // the user would not expect of a save: the file's own permission decides, as for any writer.
    if (exists && ::faccessat(AT_FDCWD, m_replaced.c_str(), W_OK, AT_EACCESS) != 0)
        return fail("Cannot write");
    return openTemporary(exists ? &existing : nullptr);
}

// Devices and FIFOs take the bytes as they come; a folder refuses to be opened for writing.
bool AtomicFile::openDirect(bool fifo) {
    // Opened without waiting: a FIFO without a reader fails at once instead of blocking until one
    // comes, which could be never.
    const int fd = ::open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 && fifo && errno == ENXIO) {
        discard();
        m_error = "No program is reading \"" + m_target + "\"";
        return false;
    }
    if (fd < 0) return fail("Cannot write");
    // The writes wait for a slow reader as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return fail("Cannot write");
    }
    return openStream(fd);
}

// The bytes go into the descriptor's open file at its offset, appended if it was opened to append;
// the file is neither truncated nor replaced.
bool AtomicFile::openDescriptor(int descriptor) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0) return fail("Cannot write");
    if ((flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return fail("Cannot write");
    }
    const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return fail("Cannot write");
    return openStream(fd);
}

bool AtomicFile::openTemporary(const struct stat* replaced) {
    const size_t slash = m_replaced.rfind('/');
    m_temp =
        (slash == std::string::npos ? std::string() : m_replaced.substr(0, slash + 1)) + ".orbinax-XXXXXX";
    const int fd = ::mkstemp(m_temp.data());
    if (fd < 0) {
        m_temp.clear();
        return fail("Cannot create a file in the folder of");
    }
    markPendingTemporaryFile(m_temp.c_str());
    // A replaced file keeps its owner and group where the process may give them (as root), then its
    // permissions; a new one gets the usual ones.
    mode_t mode = 0666;
    if (replaced) {
        if (::fchown(fd, replaced->st_uid, replaced->st_gid) != 0) {
            // Not permitted for another user's file: the new file is the writer's, as a new one is.
        }
        mode = replaced->st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd, mode);
    return openStream(fd);
}

// The stream takes the descriptor over; without a stream it is closed here.
bool AtomicFile::openStream(int fd) {
    m_stream = ::fdopen(fd, "wb");
    if (m_stream) return true;
    ::close(fd);
    return fail("Cannot write");
}

bool AtomicFile::write(const void* data, size_t size) {
    if (!m_stream) return false;
    if (size > 0 && std::fwrite(data, 1, size, m_stream) != size) return fail("Cannot write");
    return true;
}

bool AtomicFile::commit() {
    if (!m_stream) return false;
    if (std::fflush(m_stream) != 0 || std::ferror(m_stream)) return fail("Cannot write");
    if (!m_temp.empty() && ::fsync(::fileno(m_stream)) != 0 && errno != EINVAL) return fail("Cannot write");
    std::FILE* stream = std::exchange(m_stream, nullptr);
    if (std::fclose(stream) != 0) return fail("Cannot write");
    if (m_temp.empty()) return true; // written directly
    if (std::rename(m_temp.c_str(), m_replaced.c_str()) != 0) return fail("Cannot replace");
    clearPendingTemporaryFile();
    m_temp.clear();
    return true;
}

void AtomicFile::discard() {
    if (m_stream) std::fclose(std::exchange(m_stream, nullptr));
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        clearPendingTemporaryFile();
    }
    m_temp.clear();
}

bool writeFileAtomically(const std::string& target, const void* data, size_t size, std::string& error) {
    AtomicFile file(target);
    if (!file.open() || !file.write(data, size) || !file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}
