#include "platform/files/PlottedDataFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct FileIdentity {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
};

FileIdentity& plotted() {
    static FileIdentity identity;
    return identity;
}

// Only a file or a disk holds what a write over it would destroy; a terminal, a pipe or a device
// like /dev/null may be both read and written.
bool holdsData(const struct stat& info) {
    return S_ISREG(info.st_mode) || S_ISBLK(info.st_mode);
}

} // namespace

void setPlottedDataFile(const std::string& path) {
    struct stat info {};
    // The data came through the descriptor, whatever the shell redirected into it: a name would
    // not find that file.
    const int status = path == "-" ? ::fstat(STDIN_FILENO, &info) : ::stat(path.c_str(), &info);
    if (status != 0 || !holdsData(info)) {
        plotted() = {};
        return;
    }
    plotted() = {true, info.st_dev, info.st_ino};
}

bool isPlottedDataFile(const std::string& path, std::string& error) {
    const FileIdentity& data = plotted();
    struct stat info {};
    if (!data.known || ::stat(path.c_str(), &info) != 0) return false;
    if (info.st_dev != data.device || info.st_ino != data.inode) return false;
    error = "Cannot write \"" + path + "\": it is the data file being plotted";
    return true;
}
