// What the plot window's logic asks of the window around it. The Qt window implements it for the
// real program; tests implement it with recorders. Outputs and dialogs are listed here so that the
// command handling stays in one place, whoever supplies them.
#pragma once

#include "platform/gpi/Recording.h"

struct ClientWndProc;

class WindowHost {
  public:
    virtual ~WindowHost() = default;

    virtual void invalidate() = 0;                   // a paint of the whole client follows
    virtual void postQuit() = 0;                     // ends the window's message loop
    virtual void showAbout(const char* szTitle) = 0; // the About box, modal
    virtual void showHelp() = 0;                     // the help contents; a message without a help file
    // "Select Another File to Plot": asks for a file and ends the window only once the file has been
    // read and accepted; Cancel or a refused file keeps the plot in force.
    virtual void selectAnotherFile() = 0;

    // Picture and data outputs.
    virtual void CopyMetafile(const Recording& hmf) = 0;  // the picture to the clipboard
    virtual void saveMetafileAs(ClientWndProc& proc) = 0; // asks for a name, writes, re-records
    virtual void saveModifiedData(bool transposed) = 0;   // asks for a name, writes the data

    // Dialogs that edit the plot state; the caller re-records and repaints afterwards.
    virtual void runAnnotateDialog() = 0;
    virtual void runModifyDialog() = 0;

    // The data file read again, and reading it whenever it changes; a host without a file on disk
    // has nothing to reload.
    virtual void reloadFile() {}
    virtual void toggleReloadOnChange() {}
};

// Where a paint draws: the window, or a bitmap of the client's size.
class PaintSurface {
  public:
    virtual ~PaintSurface() = default;
    // Fills `rect` (pels, origin at the lower left of the client) with white.
    virtual void fillWhite(const RECTL& rect) = 0;
    // Plays `hmf` with the page scaled by the 16.16 factors; returns the playback result (0 on
    // failure) and sets `errorid` to the error of a failed playback, else 0.
    virtual long playMetaFile(const Recording& hmf, long transform_x, long transform_y,
                              std::uint32_t& errorid) = 0;
};
