#include "platform/files/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

AtomicFile::AtomicFile(std::string target) : m_target(std::move(target)) {}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::fail(const std::string& what) {
    m_error = what + " \"" + m_target + "\": " + std::strerror(errno);
    discard();
    return false;
}

bool AtomicFile::open() {
    const size_t slash = m_target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : m_target.substr(0, slash + 1);
    m_temp = (slash == std::string::npos ? std::string() : folder) + ".orbinax-XXXXXX";
    int fd = ::mkstemp(m_temp.data());
    if (fd < 0) {
        m_temp.clear();
        return fail("Cannot create a file in the folder of");
    }
    // A replaced file keeps its permissions; a new one gets the usual ones.
    struct stat existing {};
    mode_t mode = 0666;
    if (::stat(m_target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd, mode);
    m_stream = ::fdopen(fd, "wb");
    if (!m_stream) {
        ::close(fd);
        return fail("Cannot write");
    }
    return true;
}

bool AtomicFile::write(const void* data, size_t size) {
    if (!m_stream) return false;
    if (size > 0 && std::fwrite(data, 1, size, m_stream) != size) return fail("Cannot write");
    return true;
}

bool AtomicFile::commit() {
    if (!m_stream) return false;
    if (std::fflush(m_stream) != 0 || std::ferror(m_stream)) return fail("Cannot write");
    if (::fsync(::fileno(m_stream)) != 0 && errno != EINVAL) return fail("Cannot write");
    std::FILE* stream = std::exchange(m_stream, nullptr);
    if (std::fclose(stream) != 0) return fail("Cannot write");
    if (std::rename(m_temp.c_str(), m_target.c_str()) != 0) return fail("Cannot replace");
    m_temp.clear();
    return true;
}

void AtomicFile::discard() {
    if (m_stream) std::fclose(std::exchange(m_stream, nullptr));
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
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
