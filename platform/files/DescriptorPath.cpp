/*
 * Decides from the text of a path alone whether it means a descriptor that is already open; the
 * file system is not consulted, so a link that leads to such a name counts as ordinary.
 */
#include "platform/files/DescriptorPath.h"

#include <charconv>
#include <string>
#include <unistd.h>

namespace {

// A descriptor number and nothing else after `prefix`; -1 otherwise.
int numberAfter(std::string_view path, std::string_view prefix) {
    if (!path.starts_with(prefix)) return -1;
    const std::string_view digits = path.substr(prefix.size());
    int descriptor = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), descriptor);
    // In "/dev/fd/3x" the parse stops at the x, short of the end, so the result is -1.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return -1;
    return descriptor;
}

} // namespace

int descriptorOfPath(std::string_view path) {
    if (path == "/dev/stdin") return STDIN_FILENO;
    if (path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    const std::string ownProcess = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string_view folder :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
          std::string_view("/proc/thread-self/fd/"), std::string_view(ownProcess)}) {
        // A minus sign parses too: "/dev/fd/-5" yields -5, which the test below rejects.
        const int descriptor = numberAfter(path, folder);
        if (descriptor >= 0) return descriptor;
    }
    return -1;
}
