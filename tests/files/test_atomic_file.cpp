// Replacing a file: links are followed, devices and FIFOs are written in place, a replaced file
// keeps its permissions and owner, an interrupted save leaves no temporary file, and the data file
// being plotted is recognised by any name.
#include "platform/files/AtomicFile.h"
#include "platform/files/PlottedDataFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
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
        std::string received;
        std::thread reader([&] { received = readWhole(fifo); });
        const bool written = save(fifo, "through the pipe", error);
        reader.join();
        QVERIFY2(written, error.c_str());
        QCOMPARE(received, std::string("through the pipe"));
        QVERIFY(::lstat(fifo.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
        QVERIFY(leftovers(dir).isEmpty());

        // A device that fails says so.
        QVERIFY(!save("/dev/full", "picture", error));
        QVERIFY2(QString::fromStdString(error).contains("No space left on device"), error.c_str());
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
    }
    void signalDuringASaveRemovesTheTemporaryFile() {
        QFETCH(int, signal);
        QTemporaryDir dir;
        const std::string path = dir.path().toStdString() + "/plot.svg";
        writeWhole(path, "old");
        const pid_t child = ::fork();
        if (child == 0) {
            // The program's actions, not the test framework's handlers.
            for (const int ending : {SIGINT, SIGTERM, SIGHUP})
                std::signal(ending, SIG_DFL);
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
};

QTEST_APPLESS_MAIN(TestAtomicFile)
#include "test_atomic_file.moc"
