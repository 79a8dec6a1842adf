#include "platform/files/PendingTemporaryFile.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// The handler may run on any thread at any moment: it reads a fixed buffer, never a string that
// could be freed under it.
char pendingPath[4096];
std::atomic<bool> pending{false};
bool caught[kSignalCount] = {};

extern "C" void removePendingAndEnd(int signal) {
    if (pending.exchange(false)) ::unlink(pendingPath);
    // SA_RESETHAND has put the default action back: raised again, the signal ends the process as it
    // would have, once this handler returns.
    ::raise(signal);
}

} // namespace

void markPendingTemporaryFile(const char* path) {
    clearPendingTemporaryFile();
    const std::size_t length = std::strlen(path);
    if (length >= sizeof pendingPath) return;
    std::memcpy(pendingPath, path, length + 1);
    pending = true;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction current {};
        if (::sigaction(kEndingSignals[i], nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = removePendingAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        caught[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
}

void clearPendingTemporaryFile() {
    pending = false;
    for (int i = 0; i < kSignalCount; ++i) {
        if (!caught[i]) continue;
        caught[i] = false;
        struct sigaction current {};
        if (::sigaction(kEndingSignals[i], nullptr, &current) != 0) continue;
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == removePendingAndEnd)
            ::signal(kEndingSignals[i], SIG_DFL);
    }
}
