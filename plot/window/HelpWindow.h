// The help library "Orbinax2.hlp" beside the program (the build folder) or in the installed
// program's data folder (share/orbinax beside its bin folder): its contents in a window titled
// "Orbinax/2 Help", which Escape closes. Without the file a message box names every place tried.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The places the program looks for its help library, in order: the folder of its executable, then
// the installed data folder.
QStringList helpLibraryPlaces();

// The first of those places that holds the library; the first place when none does.
QString helpLibraryPath();

// Shows the help window at the top of its contents page, opening it or raising the one already
// open; when the library cannot be read in any place, a message box names each place with the
// reason it failed there.
void showHelpContents(QWidget* owner);
