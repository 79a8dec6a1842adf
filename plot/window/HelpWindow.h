// The help library "Orbinax2.hlp" beside the program (the build folder) or in the installed
// program's data folder (share/orbinax beside its bin folder): its contents in a window titled
// "Orbinax/2 Help". Without the file there is no help, and asking for it does nothing.
#pragma once

#include <QString>

class QWidget;

// Where the program looks for its help library: the folder of its executable, else the installed
// data folder; the first when neither holds it.
QString helpLibraryPath();

// Opens the help window (or raises the one already open); does nothing when the library is missing.
void showHelpContents(QWidget* owner);
