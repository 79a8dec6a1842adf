#include "platform/files/PlottedDataFile.h"

#include <sys/stat.h>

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

} // namespace

void setPlottedDataFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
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
