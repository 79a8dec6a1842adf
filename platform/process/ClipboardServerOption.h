// The hidden command-line mode of the program: `orbinax --serve-clipboard MIME` serves the bytes on
// standard input on the clipboard as MIME, "image/svg+xml" or "image/png" (served as an image),
// after the run that copied them has ended. Any other use prints a usage message and ends with
// status 2. The serving itself is the clipboard's (platform/qt/Clipboard.h).
#pragma once

inline constexpr const char* kServeClipboardOption = "--serve-clipboard";
