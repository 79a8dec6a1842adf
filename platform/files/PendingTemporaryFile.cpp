#include "platform/files/PendingTemporaryFile.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// The signals whose default action ends the process (SIGKILL and SIGSTOP cannot be caught), the
// real-time ones after them.
constexpr int kFixedEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

template <typename Action> void forEachEndingSignal(Action action) {
    for (const int signal : kFixedEndingSignals)
        action(signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
        action(signal);
}

// The handler may run on any thread at any moment: it reads a fixed buffer, never a string that
// could be freed under it.
char pendingPath[4096];
std::atomic<bool> pending{false};
bool caught[NSIG] = {}; // by signal number: the handler below was put in place of the default

extern "C" void removePendingAndEnd(int signal) {
    if (pending.exchange(false)) ::unlink(pendingPath);
    // SA_RESETHAND has put the default action back: raised again, the signal ends the process as it
    // would have, once this handler returns.
    ::raise(signal);
}

bool isDefaultAction(const struct sigaction& action) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

} // namespace

void markPendingTemporaryFile(const char* path) {
    clearPendingTemporaryFile();
    const std::size_t length = std::strlen(path);
    if (length >= sizeof pendingPath) return;
    std::memcpy(pendingPath, path, length + 1);
    pending = true;
    struct sigaction action {};
    action.sa_handler = removePendingAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    forEachEndingSignal([&action](int signal) {
        if (signal >= NSIG) return;
        // A signal the caller ignores or handles itself stays as it is.
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || !isDefaultAction(current)) return;
        caught[signal] = ::sigaction(signal, &action, nullptr) == 0;
    });
}

void clearPendingTemporaryFile() {
    pending = false;
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    forEachEndingSignal([&defaultAction](int signal) {
        if (signal >= NSIG || !caught[signal]) return;
        caught[signal] = false;
        // One call in the usual case; an action someone else put in place meanwhile goes back.
        struct sigaction before {};
        if (::sigaction(signal, &defaultAction, &before) != 0) return;
        if ((before.sa_flags & SA_SIGINFO) || before.sa_handler != removePendingAndEnd)
            ::sigaction(signal, &before, nullptr);
    });
}
