// The picture as a one-page PDF: the page is the recording's page in points (500 x 375) and the
// recording is played onto it on white, so lines and texts stay vectors.
#pragma once

#include "platform/gpi/Recording.h"

#include <QByteArray>

#include <string>

// The PDF document; empty with `error` set when it could not be made.
QByteArray recordingToPdf(const Recording& recording, std::string& error);

// Writes the PDF to `path`; an existing file is replaced only by a complete new one. On failure
// `error` says what failed and why.
bool writePdf(const Recording& recording, const std::string& path, std::string& error);
