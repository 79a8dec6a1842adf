// A file mapped into memory for reading once from front to back. Pages that have been read can be
// given back, so reading a file larger than the memory it may take keeps only a window of it.
#pragma once

#include <cstddef>
#include <string>

class MappedFile {
  public:
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isOpen() const { return m_open; }
    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

    // Gives back the whole pages inside [from, to); reading them again maps them anew.
    void release(const char* from, const char* to) const;

  private:
    bool m_open = false;
    const char* m_data = "";
    std::size_t m_size = 0;
};
