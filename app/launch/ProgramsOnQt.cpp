/*
 * Replaces this process with the toolkit's program. The places to look come from the running
 * program's resolved folder, then from argv[0], then from a fixed installed path, and the first
 * executable one is started. Control does not come back: either the new program takes over or the
 * process exits with the abnormal status.
 */
#include "app/launch/ProgramsOnQt.h"

#include "plot/window/core/AbnormalTermination.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#ifndef ORBINAX_TOOLKIT_FROM_BIN
#define ORBINAX_TOOLKIT_FROM_BIN "../libexec/orbinax"
#endif
#ifndef ORBINAX_TOOLKIT_INSTALLED
#define ORBINAX_TOOLKIT_INSTALLED "/usr/local/libexec/orbinax"
#endif

namespace {

// The folder of the running program, its links resolved; empty when it cannot be told.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminating zero, so the string is built from the returned length.
    if (length <= 0) return {};
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

} // namespace

std::vector<std::string> toolkitPlaces(const std::string& programFolder, const std::string& argv0) {
    std::vector<std::string> places;
    auto add = [&places](const std::string& folder) {
        const std::string path = folder + "/" + kToolkitProgram;
        if (std::find(places.begin(), places.end(), path) == places.end()) places.push_back(path);
    };
    // With the default macro, /opt/bin gives /opt/bin/orbinax-toolkit and then
    // /opt/bin/../libexec/orbinax/orbinax-toolkit.
    auto addFolder = [&add](const std::string& folder) {
        add(folder);
        add(folder + "/" ORBINAX_TOOLKIT_FROM_BIN);
    };
    if (!programFolder.empty()) addFolder(programFolder);
    if (const size_t slash = argv0.rfind('/'); slash != std::string::npos) addFolder(argv0.substr(0, slash));
    add(ORBINAX_TOOLKIT_INSTALLED);
    return places;
}

void runToolkit(char** argv) {
    const std::vector<std::string> places = toolkitPlaces(programFolder(), argv[0] ? argv[0] : "");
    for (const std::string& path : places) {
        if (::access(path.c_str(), X_OK) != 0) continue;
        std::fflush(nullptr); // nothing this process wrote may be lost with it
        ::execv(path.c_str(), argv);
        // execv returns only on failure. The remaining places are then not tried: they serve a
        // program that is absent, not one that will not start.
        std::fprintf(stderr, "orbinax: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
        std::exit(kAbnormalExitStatus);
    }
    std::string tried;
    for (const std::string& path : places)
        tried += (tried.empty() ? "" : ", ") + path;
    std::fprintf(stderr, "orbinax: cannot find %s; looked for %s\n", kToolkitProgram, tried.c_str());
    std::exit(kAbnormalExitStatus);
}
