// orbinax-check: prints what the program makes of a data file (see CheckReport.h).
#include "tools/orbinax-check/CheckReport.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string out, error;
    const int status = runOrbinaxCheck(argc, argv, out, error);
    std::fputs(out.c_str(), stdout);
    if (!error.empty()) std::fprintf(stderr, "orbinax-check: %s\n", error.c_str());
    return status;
}
