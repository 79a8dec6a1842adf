// What the program on the toolkit finds out about the display situation before it starts Qt:
// whether the X display and the Wayland socket named are there, whether the devices that linuxfb
// and eglfs draw on exist, and which platforms the toolkit has installed. Qt ends the process when
// its platform cannot start (an abort, or a crash on linuxfb), so this is asked beforehand.
#pragma once

#include "app/launch/DisplaySituation.h"

#include <memory>

struct xcb_connection_t;
struct XcbDisconnect {
    void operator()(xcb_connection_t* connection) const;
};
// The probe's connection to the X display, to be kept open until Qt has made its own: an X server
// resets when its last client leaves and refuses connections while it does, so on a display that
// nothing else uses (a fresh virtual one) Qt would now and then find it gone. Null when the X
// display is not reachable.
using ProbeConnection = std::unique_ptr<xcb_connection_t, XcbDisconnect>;

// Fills the probed fields of `situation` from the variables read into it.
[[nodiscard]] ProbeConnection probeDisplays(DisplaySituation& situation);
