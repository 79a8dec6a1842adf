/*
 * Starts a program as a detached server over two pipes, and holds the server's half of the
 * exchange as well. The starter spawns the program, sends the payload down one pipe and closes it,
 * so that the end of input marks the end of the payload, then waits on the other pipe for a single
 * byte. The server reads its input to the end, sends that byte and lets go of its standard
 * streams.
 */
#include "platform/process/DetachedServer.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace {

// Owns the two ends of a pipe.
struct Pipe {
    int read = -1;
    int write = -1;
    bool open() {
        int ends[2];
        // Close-on-exec keeps the starter's own ends out of the server, where a copy of the
        // input's write end would hold off the end of input.
        if (::pipe2(ends, O_CLOEXEC) != 0) return false;
        read = ends[0];
        write = ends[1];
        return true;
    }
    static void close(int& end) {
        if (end >= 0) ::close(end);
        // With -1 the destructor does not close the same number again, which may belong to another
        // file by then.
        end = -1;
    }
    ~Pipe() {
        close(read);
        close(write);
    }
};

std::vector<std::string> serverEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text = *entry;
        bool replaced = false;
        // Names are compared together with their "=": "QT_QPA_PLATFORM=xcb" replaces
        // "QT_QPA_PLATFORM=wayland" but leaves "QT_QPA_PLATFORM_THEME=x" alone.
        for (const std::string& override : overrides)
            replaced =
                replaced || text.substr(0, text.find('=') + 1) == override.substr(0, override.find('=') + 1);
        if (!replaced) entries.emplace_back(text);
    }
    entries.insert(entries.end(), overrides.begin(), overrides.end());
    return entries;
}

// The pointers lead into `strings`, which must stay unchanged while the list is in use; the null
// marks its end for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (std::string& s : strings)
        list.push_back(s.data());
    list.push_back(nullptr);
    return list;
}

bool spawn(const std::string& program, std::vector<std::string> args, std::vector<std::string> environment,
           int input, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The actions run in the order added: the pipe ends must be copied to the standard streams
    // before everything above standard error is closed.
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals would otherwise pass through the exec to the server.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const std::vector<char*> argv = pointers(args);
    const std::vector<char*> envp = pointers(environment);
    const int failed = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return failed == 0;
}

// Writes all of `bytes`; a server that ended early is a failure, not a SIGPIPE for this process.
bool writeAll(int fd, std::string_view bytes) {
    // The action for SIGPIPE holds for the whole process, so the former one is put back after the
    // loop.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous);
    bool written = true;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            break;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    return written;
}

bool awaitReport(int fd, int waitMs) {
    pollfd watched{fd, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&watched, 1, waitMs);
    } while (ready < 0 && errno == EINTR);
    char report = 0;
    // A server that ends without reporting closes the pipe, which wakes poll too; read then
    // returns 0 and the result is false.
    return ready == 1 && ::read(fd, &report, 1) == 1;
}

void pointAtNull(int stream, int flags) {
    const int null = ::open("/dev/null", flags);
    if (null < 0) return;
    // If `stream` was closed, open may return that very number, and closing it would undo the
    // work.
    if (null != stream) {
        ::dup2(null, stream);
        ::close(null);
    }
}

} // namespace

bool startDetachedServer(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& overrides, std::string_view payload, int waitMs) {
    Pipe input;
    Pipe report;
    if (!input.open() || !report.open()) return false;
    if (!spawn(program, args, serverEnvironment(overrides), input.read, report.write)) return false;
    // While the starter still held these ends, a server that had ended would show neither as a
    // failing write nor as the end of its report.
    Pipe::close(input.read);
    Pipe::close(report.write);
    if (!writeAll(input.write, payload)) return false;
    Pipe::close(input.write);
    return awaitReport(report.read, waitMs);
}

// To be called before the process opens descriptors it needs, such as its display connection.
void closeInheritedDescriptors() {
    ::close_range(STDERR_FILENO + 1, ~0u, 0);
}

bool readPayload(std::string& payload, std::size_t limit) {
    payload.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // Checked before appending, so `payload` never exceeds `limit`; exactly `limit` bytes are
        // accepted.
        if (payload.size() + static_cast<size_t>(n) > limit) return false;
        payload.append(chunk, static_cast<size_t>(n));
    }
}

void reportTakenOverAndDetach() {
    // The byte must go out before standard output is turned away from the pipe.
    const char report = '\n';
    while (::write(STDOUT_FILENO, &report, 1) < 0 && errno == EINTR) {
    }
    pointAtNull(STDIN_FILENO, O_RDONLY);
    pointAtNull(STDOUT_FILENO, O_WRONLY);
    pointAtNull(STDERR_FILENO, O_WRONLY);
}
