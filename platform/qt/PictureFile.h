// A picture file in the format its name asks for (see PictureFormat.h): SVG or PDF of the
// recording, or PNG or the 8-bit bitmap file of the picture as pels. An existing file is replaced
// only by a complete new one, and never when it is the data file being plotted.
#pragma once

#include "platform/files/PictureFormat.h"
#include "platform/gpi/Recording.h"

#include <QImage>

#include <string>

// The recording drawn on white at `pels`, or at its page size, one pel per page unit, when `pels`
// is empty.
QImage pictureOnWhite(const Recording& recording, QSize pels = {});

// `shown` is the picture as the window shows it, for the pel formats; a null image draws the
// recording at its page size, one pel per page unit. A name that asks for no format gets
// `fallback`. On failure the old file stays as it was and `error` says what failed and why.
bool savePictureFile(const Recording& recording, const QImage& shown, const std::string& path,
                     PictureFormat fallback, std::string& error);

// The metafile output: the recording in the format its name asks for, SVG for any other name. A
// PNG or bitmap file is `pels` in size, stretched as the window stretches the page; an empty size
// gives one pel per page unit.
bool savePicture(const Recording& recording, const std::string& path, QSize pels, std::string& error);
