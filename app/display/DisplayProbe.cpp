/*
 * Tests which displays and devices a run could use and records the answers in the situation that
 * planRun later chooses a platform from. The display names and the platform entry must already be
 * filled in, since the probes start from them. Each probe is independent, and a failed one is
 * recorded as a plain false. Only the X connection outlives the call, owned by the caller.
 */
#include "app/display/DisplayProbe.h"

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// A connection to the X display, or null when it cannot be reached.
ProbeConnection connectToX(const std::string& display) {
    if (display.empty()) return nullptr;
    // xcb_connect gives back an object even when it fails, so the error check decides; the early
    // return still disconnects it through the deleter.
    ProbeConnection connection(xcb_connect(display.c_str(), nullptr));
    if (xcb_connection_has_error(connection.get()) != 0) return nullptr;
    return connection;
}

bool waylandSocketExists(const std::string& name) {
    if (name.empty()) return false;
    std::string socket = name;
    // A relative name such as "wayland-0" is looked up under XDG_RUNTIME_DIR; an absolute path is
    // taken as it stands.
    if (socket.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime) return false;
        socket = std::string(runtime) + "/" + socket;
    }
    struct stat info {};
    return ::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The device a linuxfb platform entry names ("linuxfb:fb=/dev/fb1"), or the first framebuffer.
std::string framebufferOf(const std::string& platform) {
    const size_t option = platform.find("fb=");
    if (option == std::string::npos) return "/dev/fb0";
    const size_t start = option + 3;
    // The options end at ':' and the entry at ';', so "linuxfb:fb=/dev/fb1;xcb" gives "/dev/fb1".
    const size_t end = platform.find_first_of(":;", start);
    return platform.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool canOpen(const std::string& device) {
    // Opening for reading and writing tests permission as well as existence.
    const int descriptor = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

// The platform plugins in Qt's own folder and in the folders the environment adds: "xcb" for
// libqxcb.so.
std::vector<std::string> installedPlatforms() {
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
    for (const QString& folder : qEnvironmentVariable("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts))
        folders << folder + QStringLiteral("/platforms");
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH"))
        folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    std::vector<std::string> names;
    // "libqxcb.so" has 10 characters: skipping 4 and keeping 10 - 7 = 3 leaves "xcb".
    for (const QString& folder : folders)
        for (const QString& file : QDir(folder).entryList({QStringLiteral("libq*.so")}, QDir::Files))
            names.push_back(file.mid(4, file.size() - 7).toStdString());
    return names;
}

} // namespace

void XcbDisconnect::operator()(xcb_connection_t* connection) const {
    xcb_disconnect(connection);
}

ProbeConnection probeDisplays(DisplaySituation& situation) {
    ProbeConnection connection = connectToX(situation.display);
    situation.xReachable = connection != nullptr;
    situation.waylandReachable = waylandSocketExists(situation.waylandDisplay);
    situation.framebuffer = canOpen(framebufferOf(situation.platform));
    // Only existence is tested here, not permission.
    situation.displayDevice = ::access("/dev/dri/card0", F_OK) == 0 || ::access("/dev/dri/card1", F_OK) == 0;
    situation.platforms = installedPlatforms();
    return connection;
}
