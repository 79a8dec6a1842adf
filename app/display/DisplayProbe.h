// What the program on the toolkit finds out about the display situation before it starts Qt:
// whether the X display and the Wayland socket named are there, whether the devices that linuxfb
// and eglfs draw on exist, and which platforms the toolkit has installed. Qt ends the process when
// its platform cannot start (an abort, or a crash on linuxfb), so this is asked beforehand.
#pragma once

#include "app/launch/DisplaySituation.h"

// Fills the probed fields of `situation` from the variables read into it.
void probeDisplays(DisplaySituation& situation);
