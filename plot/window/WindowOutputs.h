// The picture outputs of the plot window: the outputs a paint hands over, and Save Metafile As.
// The clipboard copy of the recording, CopyMetafile, is in platform/qt/Clipboard.h.
#pragma once

struct ClientWndProc;
struct PaintOutputs;

// After a paint: the recording to the clipboard, then the picture played into a bitmap of the
// client's size in device pixels (`devicePixelRatio` of them to a pel of the client), to the
// clipboard and into a file; a bitmap output may end a batch run. True when the window is to be
// drawn once more (after a bitmap file request, written or cancelled).
bool carryOutPaintOutputs(ClientWndProc& proc, const PaintOutputs& outputs, double devicePixelRatio);

// File menu "Save Metafile As": asks for the name, writes the picture, records it anew.
void saveMetafileAs(ClientWndProc& proc);
