/*
 * Looks for an X or Wayland display and, without one, sets Qt's offscreen platform in the
 * environment. Qt reads that variable when the application object is created, so
 * chooseHeadlessPlatform must run before then.
 */
#include "app/display/DisplayPlatform.h"

#include "platform/win/HeadlessPlatform.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <xcb/xcb.h>

namespace {

bool xDisplayReachable() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    // xcb_connect returns an object even on failure, and it has to be released either way.
    xcb_disconnect(connection);
    return reachable;
}

bool waylandDisplayReachable() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) return false;
    std::string socket = name;
    if (socket.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (!runtime) return false;
        // "wayland-0" under /run/user/1000 becomes /run/user/1000/wayland-0; an absolute name is
        // used as it is.
        socket = std::string(runtime) + "/" + socket;
    }
    struct stat info {};
    return ::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

bool displayReachable() {
    return xDisplayReachable() || waylandDisplayReachable();
}

bool chooseHeadlessPlatform() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // A platform the user has set is kept, and only its name decides the result.
    if (!platform || !*platform) {
        if (displayReachable()) return false;
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return true;
    }
    return namesHeadlessPlatform(platform);
}
