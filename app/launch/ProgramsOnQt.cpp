#include "app/launch/ProgramsOnQt.h"

#include "plot/window/core/AbnormalTermination.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#ifndef ORBINAX_TOOLKIT_FROM_BIN
#define ORBINAX_TOOLKIT_FROM_BIN "../libexec/orbinax"
#endif

namespace {

// The folder of the running program, its links resolved; empty when it cannot be told.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

} // namespace

void runProgramOnQt(const char* program, char** argv) {
    const std::string folder = programFolder();
    std::string tried;
    int error = ENOENT;
    for (const char* place : {"/", "/" ORBINAX_TOOLKIT_FROM_BIN "/"}) {
        const std::string path = folder + place + program;
        if (::access(path.c_str(), F_OK) != 0) continue;
        std::fflush(nullptr); // nothing this process wrote may be lost with it
        ::execv(path.c_str(), argv);
        error = errno;
        tried = path;
        break;
    }
    if (tried.empty()) tried = std::string(program) + " beside " + (folder.empty() ? "the program" : folder);
    std::fprintf(stderr, "ORBINAX/2: cannot start %s: %s\n", tried.c_str(), std::strerror(error));
    std::exit(kAbnormalExitStatus);
}
