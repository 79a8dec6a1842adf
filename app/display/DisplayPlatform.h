// Chooses between the desktop and the offscreen platform before the application object exists.
// Without a reachable display no dialog could ever be answered: the program then runs offscreen,
// where message boxes print to standard error and file dialogs answer Cancel, so a batch run on a
// server ends on its own.
#pragma once

// True when an X display named by DISPLAY accepts a connection, or a Wayland socket named by
// WAYLAND_DISPLAY exists.
bool displayReachable();

// Sets QT_QPA_PLATFORM to "offscreen" when it is unset and no display is reachable. Returns true
// when the run is headless: offscreen, whether chosen here or by the caller's environment.
bool chooseHeadlessPlatform();
