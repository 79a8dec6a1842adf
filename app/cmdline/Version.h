// The program's version, as the build names it: the same for the program and its tools.
#pragma once

// "1.2" and so on: the version the build was configured with.
const char* programVersion();
