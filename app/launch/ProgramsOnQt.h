// The programs on the toolkit, executed in place of this one for the runs that need Qt:
// `orbinax-toolkit` for every window, dialog and message box, and `orbinax-picture` for a batch run
// that writes PDF, PNG or a metafile to the clipboard without a screen, which needs Qt's painting
// but none of its widgets. Both live beside this program in the build folder and in
// ../libexec/orbinax/ from it when installed.
#pragma once

inline constexpr const char* kToolkitProgram = "orbinax-toolkit";
inline constexpr const char* kPictureProgram = "orbinax-picture";

// Executes `program` in place of this process, with the same arguments, so that it carries out
// the whole run from the start. When it cannot be started, says why on standard error and ends
// with the abnormal exit status.
[[noreturn]] void runProgramOnQt(const char* program, char** argv);
