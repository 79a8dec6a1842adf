// The exit status of a command line that cannot be read, the same for every program and helper
// process of the package: 0 is success, 3 the program's abnormal end, 2 a usage error.
#pragma once

constexpr int kUsageErrorStatus = 2;
