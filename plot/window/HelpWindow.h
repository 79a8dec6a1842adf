// The help library "Orbinax2.hlp" beside the program (the build folder) or in the installed
// program's data folder (share/orbinax beside its bin folder): its contents in a window titled
// "Orbinax/2 Help", which Escape closes. Without the file a message box says so.
#pragma once

#include <QString>

class QWidget;

// Where the program looks for its help library: the folder of its executable, else the installed
// data folder; the first when neither holds it.
QString helpLibraryPath();

// Shows the help window at the top of its contents page, opening it or raising the one already
// open; when the library cannot be read, a message box names it and the reason instead.
void showHelpContents(QWidget* owner);
