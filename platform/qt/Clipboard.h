// The picture on the system clipboard: as a vector image (SVG, the program's metafile format) with
// the page as a PNG image beside it, or as a bitmap image, each copy replacing what the clipboard
// held. When the clipboard refuses, the user
// is told "Error loading clipboard" in a box titled "PLOT".
//
// On X11 the clipboard's content lives in the process that offered it. A run that ends while it
// still owns what it copied (a batch run, or the user's last copy before Exit) therefore hands the
// picture on: keepClipboardAfterExit() starts the program again in a hidden serving mode
// (kServeClipboardOption) as a detached server (see DetachedServer.h) that reads the picture from
// a pipe, takes the clipboard over and then either lets a running clipboard manager save the
// picture and ends, or keeps serving it until another program takes the clipboard or a day has
// passed. The server is told the types on its command line and reads the pictures, each its length
// and a line feed before its bytes, in that order.
#pragma once

#include "platform/process/ClipboardServerOption.h"

#include <QImage>

struct Recording;

// Puts a copy of the recording on the clipboard as "image/svg+xml", and its page drawn one pel
// per unit as an image (PNG) for programs that paste only bitmaps. True when the clipboard took it.
bool CopyMetafile(const Recording& hmfref);

// Puts `picture` on the clipboard as an image, which other programs can paste as PNG or BMP. True
// when the clipboard took it.
bool copyBitmapToClipboard(const QImage& picture);

// Called just before the process ends: if this process still owns what it last put on the X11
// clipboard, a serving process takes it over; returns once it has (or after ten seconds). Does
// nothing on other platforms and when the clipboard has passed to another program.
void keepClipboardAfterExit();

// Runs the serving mode (kServeClipboardOption) with the program's own arguments; returns the process's exit
// status.
int serveClipboard(int argc, char** argv);
