// What a run can show things on: the environment's display variables, read once at the top of a
// program, and what the program on the toolkit finds out about them before it starts Qt (the
// launcher, which never starts Qt, leaves that unknown). Every choice between a screen and none is
// made from this value by planRun, nowhere else.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct DisplaySituation {
    std::string display;        // DISPLAY; empty when unset
    std::string waylandDisplay; // WAYLAND_DISPLAY; empty when unset
    std::string platform;       // QT_QPA_PLATFORM: names tried in turn, ';' between them
    // Found out by probeDisplays; unknown in the launcher.
    std::optional<bool> xReachable;       // an X server accepts a connection on DISPLAY
    std::optional<bool> waylandReachable; // the Wayland socket WAYLAND_DISPLAY names exists
    std::optional<bool> framebuffer;      // a framebuffer device for linuxfb
    std::optional<bool> displayDevice;    // a DRM device for eglfs and its kin
    std::vector<std::string> platforms;   // the toolkit's installed platforms; empty: unknown
};

// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM as the environment has them now.
DisplaySituation readDisplaySituation();
