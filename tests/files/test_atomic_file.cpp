// Replacing a file: links are followed, devices and FIFOs are written in place, names of open
// descriptors are written through them, a file the user may not write and a FIFO nobody reads are
// refused, a replaced file keeps its permissions and owner, a save ended by any signal leaves no
// temporary file, and the data file being plotted is recognised by any name, standard input's too.
#include "platform/files/AtomicFile.h"
#include "platform/files/DescriptorPath.h"
#include "platform/files/PlottedDataFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool save(const std::string& path, const std::string& bytes, std::string& error) {
    return writeFileAtomically(path, bytes.data(), bytes.size(), error);
}

QStringList leftovers(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList({".orbinax-*"}, QDir::Files | QDir::Hidden);
}

ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Runs `body` with `fd` standing in for the descriptor `target`, then puts the old one back.
template <typename Body> void withDescriptorAs(int target, int fd, Body body) {
    std::fflush(nullptr);
    const int saved = ::dup(target);
    ::dup2(fd, target);
    body();
    std::fflush(nullptr);
    ::dup2(saved, target);
    ::close(saved);
}

constexpr uid_t kNobody = 65534;     // the unprivileged user a root test runs its writer as
constexpr uid_t kSomeoneElse = 1234; // owns the other user's file

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT
  private slots:
    void linkIsFollowedAndStaysALink_data() {
        QTest::addColumn<QString>("linkText"); // what the link holds, relative to the folder
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("relative link") << "real.svg" << true;
        QTest::newRow("link into a subfolder") << "sub/real.svg" << true;
        QTest::newRow("link to a link") << "hop" << true;
        QTest::newRow("dangling link names the file to create") << "sub/new.svg" << false;
    }
    void linkIsFollowedAndStaysALink() {
        QFETCH(QString, linkText);
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        writeWhole(folder + "real.svg", "old picture");
        writeWhole(folder + "sub/real.svg", "old picture");
        QVERIFY(::symlink("real.svg", (folder + "hop").c_str()) == 0);
        QVERIFY(::symlink(linkText.toStdString().c_str(), (folder + "link.svg").c_str()) == 0);

        std::string error;
        QVERIFY2(save(folder + "link.svg", "new picture", error), error.c_str());

        struct stat info {};
        QVERIFY(::lstat((folder + "link.svg").c_str(), &info) == 0);
        QVERIFY2(S_ISLNK(info.st_mode), "the link was replaced by a plain file");
        const std::string real = folder + (linkText == "hop" ? "real.svg" : linkText.toStdString());
        QCOMPARE(readWhole(real), std::string("new picture"));
        if (targetExists) QVERIFY(leftovers(dir).isEmpty());
        QVERIFY(QDir(dir.path() + "/sub").entryList({".orbinax-*"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void linkLoopIsAnError() {
        QTemporaryDir dir;
        const std::string loop = dir.path().toStdString() + "/loop.svg";
        QVERIFY(::symlink("loop.svg", loop.c_str()) == 0);
        std::string error;
        QVERIFY(!save(loop, "x", error));
        QVERIFY2(QString::fromStdString(error).contains("loop.svg"), error.c_str());
        QVERIFY(leftovers(dir).isEmpty());
    }

    // A device or FIFO gets the bytes in place: no temporary file beside it, no rename over it.
    void nonRegularTargetIsWrittenInPlace() {
        std::string error;
        QVERIFY2(save("/dev/null", "picture", error), error.c_str());
        struct stat info {};
        QVERIFY(::stat("/dev/null", &info) == 0);
        QVERIFY(S_ISCHR(info.st_mode));

        QTemporaryDir dir;
        const std::string fifo = dir.path().toStdString() + "/pipe.svg";
        QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
        // A reader is there before the save; the few bytes wait in the pipe until it reads them.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        const bool written = save(fifo, "through the pipe", error);
        char received[64] = {};
        const ssize_t got = ::read(reader, received, sizeof received - 1);
        ::close(reader);
        QVERIFY2(written, error.c_str());
        QCOMPARE(got, ssize_t(16));
        QCOMPARE(std::string(received), std::string("through the pipe"));
        QVERIFY(::lstat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
        QVERIFY(leftovers(dir).isEmpty());

        // A device that fails says so.
        QVERIFY(!save("/dev/full", "picture", error));
        QVERIFY2(QString::fromStdString(error).contains("No space left on device"), error.c_str());
    }

    // A name of an open descriptor writes into the file the descriptor has open, from where it
    // stands: what the file held stays, and the file is the same file, not a new one renamed over it.
    void descriptorNameWritesIntoTheOpenFile_data() {
        QTest::addColumn<QString>("name"); // %1: the descriptor, %2: the process
        QTest::addColumn<bool>("asStandardOutput");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("expected");
        QTest::newRow("/dev/fd/N opened to append") << "/dev/fd/%1" << false << true << "old log\npicture";
        QTest::newRow("/proc/self/fd/N at its offset")
            << "/proc/self/fd/%1" << false << false << "old picture";
        QTest::newRow("/proc/PID/fd/N") << "/proc/%2/fd/%1" << false << true << "old log\npicture";
        QTest::newRow("/dev/stdout opened to append") << "/dev/stdout" << true << true << "old log\npicture";
        QTest::newRow("a link to /dev/stdout") << "link" << true << true << "old log\npicture";
    }
    void descriptorNameWritesIntoTheOpenFile() {
        QFETCH(QString, name);
        QFETCH(bool, asStandardOutput);
        QFETCH(bool, append);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        const std::string log = folder + "log.txt";
        writeWhole(log, "old log\n");
        const ino_t inode = inodeOf(log);
        const int fd = ::open(log.c_str(), O_WRONLY | (append ? O_APPEND : 0));
        QVERIFY(fd >= 0);
        if (!append) ::lseek(fd, 4, SEEK_SET); // the caller has written up to here
        QVERIFY(::symlink("/dev/stdout", (folder + "link").c_str()) == 0);
        const std::string target =
            name == "link" ? folder + "link"
                           : name.arg(asStandardOutput ? STDOUT_FILENO : fd).arg(::getpid()).toStdString();
        bool written = false;
        std::string error;
        if (asStandardOutput)
            withDescriptorAs(STDOUT_FILENO, fd, [&] { written = save(target, "picture", error); });
        else
            written = save(target, "picture", error);
        ::close(fd);
        QVERIFY2(written, error.c_str());
        QCOMPARE(QString::fromStdString(readWhole(log)), expected);
        QCOMPARE(inodeOf(log), inode);
        QVERIFY(leftovers(dir).isEmpty());
    }

    void descriptorNames() {
        const std::string ownProcess = "/proc/" + std::to_string(::getpid()) + "/fd/7";
        const struct {
            std::string name;
            int descriptor;
        } cases[] = {
            {"/dev/stdin", 0},
            {"/dev/stdout", 1},
            {"/dev/stderr", 2},
            {"/dev/fd/12", 12},
            {"/proc/self/fd/3", 3},
            {ownProcess, 7},
            {"/dev/fd/", -1},
            {"/dev/fd/1x", -1},
            {"/dev/fd/-1", -1},
            {"/dev/fdx/1", -1},
            {"/proc/1/fd/1", ::getpid() == 1 ? 1 : -1},
            {"dev/stdout", -1},
            {"/dev/stdout2", -1},
            {"plot.svg", -1},
        };
        for (const auto& c : cases)
            QVERIFY2(descriptorOfPath(c.name) == c.descriptor, c.name.c_str());
    }

    // A descriptor open only for reading (standard input redirected from a file) is no way to
    // replace that file.
    void readOnlyDescriptorIsRefused() {
        QTemporaryDir dir;
        const std::string input = dir.path().toStdString() + "/input.dat";
        writeWhole(input, "data");
        const int fd = ::open(input.c_str(), O_RDONLY);
        QVERIFY(fd >= 0);
        bool written = true;
        std::string error;
        withDescriptorAs(STDIN_FILENO, fd, [&] { written = save("/dev/stdin", "picture", error); });
        ::close(fd);
        QVERIFY(!written);
        QVERIFY2(QString::fromStdString(error).contains("Bad file descriptor"), error.c_str());
        QCOMPARE(readWhole(input), std::string("data"));
    }

    // The folder would let a rename replace these files; their own permission does not let the
    // user write them. Run as root, the writer is a child that has become an unprivileged user.
    void fileTheUserMayNotWriteIsRefused_data() {
        QTest::addColumn<int>("owner"); // -1: the writer
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("writable");
        QTest::newRow("the writer's own file") << -1 << 0644 << true;
        QTest::newRow("the writer's read-only file") << -1 << 0444 << false;
        QTest::newRow("another user's file") << int(kSomeoneElse) << 0644 << false;
        QTest::newRow("another user's file writable by all") << int(kSomeoneElse) << 0666 << true;
    }
    void fileTheUserMayNotWriteIsRefused() {
        QFETCH(int, owner);
        QFETCH(int, mode);
        QFETCH(bool, writable);
        const bool root = ::geteuid() == 0;
        if (owner >= 0 && !root) QSKIP("only root can give a file to another user");
        QTemporaryDir dir;
        QVERIFY(::chmod(dir.path().toLocal8Bit().constData(), 0777) == 0);
        const std::string path = dir.path().toStdString() + "/plot.svg";
        writeWhole(path, "old");
        QVERIFY(::chmod(path.c_str(), mode_t(mode)) == 0);
        if (root) QVERIFY(::chown(path.c_str(), owner >= 0 ? uid_t(owner) : kNobody, kNobody) == 0);

        const pid_t child = ::fork();
        if (child == 0) {
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                ::_exit(10);
            std::string error;
            const bool written = save(path, "new", error);
            if (written != writable) ::_exit(11);
            if (!written && error.find("Permission denied") == std::string::npos) ::_exit(12);
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(readWhole(path), std::string(writable ? "new" : "old"));
        QVERIFY(leftovers(dir).isEmpty());
    }

    // Opening a FIFO for writing waits for a reader: without one the save would never end.
    void fifoWithoutAReaderIsRefusedAtOnce() {
        QTemporaryDir dir;
        const std::string fifo = dir.path().toStdString() + "/lonely.svg";
        QVERIFY(::mkfifo(fifo.c_str(), 0600) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(20); // a save that waits for a reader ends here instead
            std::string error;
            if (save(fifo, "picture", error)) ::_exit(10);
            ::_exit(error == "No program is reading \"" + fifo + "\"" ? 0 : 11);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), "the save waited for a reader");
        QCOMPARE(WEXITSTATUS(status), 0);
        struct stat info {};
        QVERIFY(::lstat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
        QVERIFY(leftovers(dir).isEmpty());
    }

    void replacedFileKeepsModeAndOwner_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("0640") << 0640;
        QTest::newRow("0604") << 0604;
        QTest::newRow("0755") << 0755;
    }
    void replacedFileKeepsModeAndOwner() {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/kept.svg";
        writeWhole(path, "old");
        QVERIFY(::chmod(path.c_str(), mode_t(mode)) == 0);
        const bool root = ::geteuid() == 0;
        if (root) QVERIFY(::chown(path.c_str(), 1234, 2345) == 0);

        std::string error;
        QVERIFY2(save(path, "new", error), error.c_str());
        struct stat info {};
        QVERIFY(::stat(path.c_str(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), mode);
        if (root) {
            QCOMPARE(int(info.st_uid), 1234);
            QCOMPARE(int(info.st_gid), 2345);
        }
        QCOMPARE(readWhole(path), std::string("new"));
    }

    // A save ended by one of these signals leaves the old file and no temporary file, and the
    // process still ends by that signal. A save that finishes leaves the signal actions as they were.
    void signalDuringASaveRemovesTheTemporaryFile_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGQUIT") << SIGQUIT;
        QTest::newRow("SIGALRM") << SIGALRM;
        QTest::newRow("SIGUSR1") << SIGUSR1;
        QTest::newRow("SIGUSR2") << SIGUSR2;
        QTest::newRow("SIGPIPE") << SIGPIPE;
        QTest::newRow("SIGXFSZ") << SIGXFSZ;
        QTest::newRow("a real-time signal") << SIGRTMIN + 2;
    }
    void signalDuringASaveRemovesTheTemporaryFile() {
        QFETCH(int, signal);
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/plot.svg";
        writeWhole(path, "old");
        const pid_t child = ::fork();
        if (child == 0) {
            // The program's actions, not the test framework's handlers; and no core file.
            for (const int ending : {SIGINT, SIGTERM, SIGHUP, signal})
                std::signal(ending, SIG_DFL);
            const struct rlimit noCore {};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // A finished save leaves the actions as they were.
            std::string error;
            if (!save(path + ".first", "done", error)) ::_exit(13);
            struct sigaction action {};
            if (::sigaction(signal, nullptr, &action) != 0 || action.sa_handler != SIG_DFL) ::_exit(14);
            AtomicFile file(path);
            if (!file.open() || !file.write("partial", 7)) ::_exit(10);
            if (::access(path.c_str(), F_OK) != 0) ::_exit(11);
            ::raise(signal);
            ::_exit(12); // not reached: the signal ends the process
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFSIGNALED(status), qPrintable(QString("exit status %1").arg(WEXITSTATUS(status))));
        QCOMPARE(WTERMSIG(status), signal);
        QVERIFY2(leftovers(dir).isEmpty(), qPrintable(leftovers(dir).join(' ')));
        QCOMPARE(readWhole(path), std::string("old"));
    }

    // A signal the caller ignores stays ignored during a save.
    void ignoredSignalStaysIgnored() {
        auto old = std::signal(SIGHUP, SIG_IGN);
        QTemporaryDir dir;
        AtomicFile file(dir.path().toStdString() + "/plot.svg");
        QVERIFY(file.open());
        struct sigaction action {};
        QVERIFY(::sigaction(SIGHUP, nullptr, &action) == 0);
        QVERIFY(action.sa_handler == SIG_IGN);
        file.discard();
        std::signal(SIGHUP, old);
    }

    void plottedDataFileIsKnownByAnyName() {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        writeWhole(folder + "self.dat", "data");
        writeWhole(folder + "other.dat", "data");
        QVERIFY(::symlink("self.dat", (folder + "alias.svg").c_str()) == 0);
        QVERIFY(::link((folder + "self.dat").c_str(), (folder + "hard.svg").c_str()) == 0);
        setPlottedDataFile(folder + "self.dat");

        std::string error;
        for (const std::string name : {"self.dat", "alias.svg", "hard.svg", "./self.dat"})
            QVERIFY2(isPlottedDataFile(folder + name, error), name.c_str());
        QVERIFY(QString::fromStdString(error).contains("data file being plotted"));
        for (const std::string name : {"other.dat", "new.svg"})
            QVERIFY2(!isPlottedDataFile(folder + name, error), name.c_str());
        setPlottedDataFile(folder + "missing.dat");
        QVERIFY(!isPlottedDataFile(folder + "self.dat", error));
    }

    // Data read from standard input comes from whatever file the shell redirected into it: that
    // file is the data file, by its own name and as /dev/stdin.
    void standardInputsFileIsThePlottedDataFile() {
        QTemporaryDir dir;
        const std::string folder = dir.path().toStdString() + "/";
        writeWhole(folder + "run.dat", "data");
        writeWhole(folder + "other.dat", "data");
        const int fd = ::open((folder + "run.dat").c_str(), O_RDONLY);
        QVERIFY(fd >= 0);
        bool asItsName = false, asStandardInput = false, other = true;
        std::string error;
        withDescriptorAs(STDIN_FILENO, fd, [&] {
            setPlottedDataFile("-");
            asItsName = isPlottedDataFile(folder + "run.dat", error);
            asStandardInput = isPlottedDataFile("/dev/stdin", error);
            other = isPlottedDataFile(folder + "other.dat", error);
        });
        ::close(fd);
        QVERIFY(asItsName);
        QVERIFY(asStandardInput);
        QVERIFY(!other);
        setPlottedDataFile({});
    }
};

QTEST_APPLESS_MAIN(TestAtomicFile)
#include "test_atomic_file.moc"
