// The picture outputs of the plot window: the bitmap capture inside a paint and Save Metafile As.
// Declared here for the window; defined by the outputs side of the program. The clipboard copy of
// the recording, CopyMetafile, is in platform/qt/Clipboard.h.
#pragma once

struct ClientWndProc;

// The paint step for a pending Copy_Bitmap or Save_Bitmap: the recording played into a bitmap of
// the client's size, then to the clipboard or a file; clears both flags and may end a batch run.
// True when the window is to be drawn once more (after a bitmap file request).
bool captureBitmap(ClientWndProc& proc);

// File menu "Save Metafile As": asks for the name, writes the picture, records it anew.
void saveMetafileAs(ClientWndProc& proc);
