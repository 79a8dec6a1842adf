// The program on the toolkit, `orbinax-toolkit`: every run that needs a window, a dialog, a message
// box, PDF, a bitmap or the clipboard. It lives beside this program in the build folder and in
// ../libexec/orbinax/ from it when installed.
#pragma once

// Executes the toolkit program in place of this process, with the same arguments, so that it
// carries out the whole run from the start. When it cannot be started, says why on standard error
// and ends with the abnormal exit status.
[[noreturn]] void runToolkitProgram(char** argv);
