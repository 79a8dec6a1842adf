// The program's abnormal end: Cancel in the data file dialog, and the end of a batch run that
// makes a bitmap. The process stops at once with exit status 3, which the program's callers have
// always seen for it, after every written file has been flushed; no signal, no core dump, no
// teardown of windows.
#pragma once

constexpr int kAbnormalExitStatus = 3;

[[noreturn]] void abnormalTermination();
