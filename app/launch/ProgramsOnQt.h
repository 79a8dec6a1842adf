// The program on the toolkit, `orbinax-toolkit`, executed in place of this one for every run that
// needs Qt: every window, dialog and message box, and the batch runs that write PDF, PNG, a bitmap
// or to the clipboard. It lives beside this program in the build folder and in
// ../libexec/orbinax/ from it when installed.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* kToolkitProgram = "orbinax-toolkit";

// Where the toolkit's program is looked for, in order: beside this program and where the
// installation puts it from there, `programFolder` being this program's folder with its links
// resolved (empty when it cannot be told, as without /proc); then the folder of `argv0` when it
// names one; then the installed prefix's place.
std::vector<std::string> toolkitPlaces(const std::string& programFolder, const std::string& argv0);

// Executes the toolkit's program in place of this process, with the same arguments, so that it
// carries out the whole run from the start. When it cannot be started, says where it was looked
// for on standard error and ends with the abnormal exit status.
[[noreturn]] void runToolkit(char** argv);
