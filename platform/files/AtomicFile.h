// Writes a file so that an existing file of that name is replaced only when the new content is
// complete: the bytes go to a temporary file in the same folder, which is renamed over the target
// after it was flushed and closed. On any failure the old file stays as it was and error() says
// what failed and why.
//
// The name is taken as the user means it. A symbolic link is followed: the file it points to gets
// the new content and the link stays a link. A name that stands for an open descriptor
// (/dev/stdout, /dev/fd/N, see DescriptorPath.h) is written through that descriptor, where the
// caller's redirection points. A target that exists and is no regular file (a character device, a
// FIFO) is written directly, with no temporary file and no rename, so a device is never turned
// into a plain file. A file the user may not write is refused, although the folder would allow
// the rename. A replaced file keeps its permission bits and, where the process may set them, its
// owner and group. While a temporary file exists, a signal that ends the process removes it
// first (PendingTemporaryFile.h). A FIFO that no program reads is refused at once, rather than
// waiting for a reader that may never come.
#pragma once

#include <cstdio>
#include <string>

struct stat;

class AtomicFile {
  public:
    explicit AtomicFile(std::string target);
    ~AtomicFile(); // discards an uncommitted temporary file
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open(); // creates the temporary file, or opens a target that is no regular file
    bool write(const void* data, size_t size);
    bool commit(); // flush, sync, close, rename over the target
    void discard();
    const std::string& error() const { return m_error; }

  private:
    bool fail(const std::string& what);
    bool openDirect(bool fifo);
    bool openDescriptor(int descriptor);
    bool openTemporary(const struct stat* replaced); // the status of the replaced file; null for a new one
    bool openStream(int fd);

    std::string m_target;
    std::string m_replaced; // the file the rename replaces: the target with its links followed
    std::string m_temp;
    std::FILE* m_stream = nullptr;
    std::string m_error;
};

// Writes `size` bytes to `target` through an AtomicFile; on failure `error` says why.
bool writeFileAtomically(const std::string& target, const void* data, size_t size, std::string& error);
