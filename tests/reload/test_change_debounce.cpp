// When a watched file is read again: after it has stayed the same for a while, once per version,
// never while it is missing; a version that replaced the file by a rename counts as new, and so
// does a refused version once its mode changes (a file that could not be read becoming readable).
#include "plot/window/reload/ChangeDebounce.h"

#include <QTest>

#include <vector>

namespace {

using ms = std::chrono::milliseconds;
using Step = ChangeDebounce::Step;

FileStamp version(std::int64_t size, std::int64_t mtime, std::uint64_t inode = 7) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = size;
    stamp.mtimeNs = stamp.ctimeNs = mtime;
    stamp.mode = 0100644;
    stamp.inode = inode;
    stamp.device = 1;
    return stamp;
}

// The same contents with other permissions, as chmod leaves a file.
FileStamp withMode(FileStamp stamp, std::uint32_t mode, std::int64_t ctime) {
    stamp.mode = mode;
    stamp.ctimeNs = ctime;
    return stamp;
}

// One look of the watch: when, what the file looked like, and what the debounce must say.
struct Look {
    int at; // ms
    FileStamp seen;
    Step expected;
};

const Step idle{};
Step again(int after) {
    return {Step::LookAgain, ms(after)};
}
const Step reload{Step::Reload, ms(0)};
const Step missingPoll{Step::LookAgain, ChangeDebounce::kMissingPoll};

} // namespace

class TestChangeDebounce : public QObject {
    Q_OBJECT
  private slots:
    void sequences_data();
    void sequences();
    void aVersionIsReadOnce();
    void aRefusedVersionIsNotInForce();
};

void TestChangeDebounce::sequences_data() {
    QTest::addColumn<std::vector<Look>>("looks");
    const FileStamp v1 = version(100, 1), v2 = version(180, 2), v3 = version(260, 3);
    // The stable time is 100 ms; the plot in force read v1.
    QTest::newRow("the version in force: nothing to do") << std::vector<Look>{{0, v1, idle}};
    QTest::newRow("one write: read 100 ms later")
        << std::vector<Look>{{0, v2, again(100)}, {100, v2, reload}};
    QTest::newRow("an early look waits the rest of the time")
        << std::vector<Look>{{0, v2, again(100)}, {40, v2, again(60)}, {100, v2, reload}};
    QTest::newRow("written in pieces: the time starts again with each piece") << std::vector<Look>{
        {0, v2, again(100)}, {60, v3, again(100)}, {100, v3, again(60)}, {160, v3, reload}};
    QTest::newRow("renamed over: same size and time, another file")
        << std::vector<Look>{{0, version(100, 1, 8), again(100)}, {100, version(100, 1, 8), reload}};
    QTest::newRow("changed and changed back before it settled: nothing")
        << std::vector<Look>{{0, v2, again(100)}, {50, v1, idle}, {100, v1, idle}};
    QTest::newRow("missing: looked for now and then, and read once it is back and settled")
        << std::vector<Look>{{0, FileStamp{}, missingPoll},
                             {500, FileStamp{}, missingPoll},
                             {1000, v2, again(100)},
                             {1100, v2, reload}};
    QTest::newRow("removed while settling: waits for it again") << std::vector<Look>{
        {0, v2, again(100)}, {50, FileStamp{}, missingPoll}, {550, v2, again(100)}, {650, v2, reload}};
}

void TestChangeDebounce::sequences() {
    QFETCH(std::vector<Look>, looks);
    ChangeDebounce debounce(version(100, 1));
    for (const Look& look : looks) {
        const Step step = debounce.look(ms(look.at), look.seen);
        QVERIFY2(step == look.expected, qPrintable(QStringLiteral("at %1 ms").arg(look.at)));
    }
}

// Once read, whether taken or refused, a version leads to no other reload however often the
// watcher reports; only a new version does.
void TestChangeDebounce::aVersionIsReadOnce() {
    const FileStamp v1 = version(100, 1), v2 = version(180, 2), v3 = version(180, 3);
    ChangeDebounce debounce(v1);
    QVERIFY(debounce.look(ms(0), v2) == again(100));
    QVERIFY(debounce.look(ms(100), v2) == reload);
    debounce.taken(v2);
    for (int at = 110; at < 2000; at += 10)
        QVERIFY(debounce.look(ms(at), v2) == idle);
    QVERIFY(debounce.look(ms(2000), v3) == again(100));
    QVERIFY(debounce.look(ms(2100), v3) == reload);
    debounce.refused(v3);
    for (int at = 2110; at < 3000; at += 10)
        QVERIFY(debounce.look(ms(at), v3) == idle);
}

// A version written while the file could not be read is refused, but does not become the plot in
// force: once the file is readable again (its mode and status time change) it is read.
void TestChangeDebounce::aRefusedVersionIsNotInForce() {
    const FileStamp v1 = version(100, 1), v2 = version(180, 2);
    const FileStamp v2unreadable = withMode(v2, 0100200, 3), v2readable = withMode(v2, 0100644, 4);
    ChangeDebounce debounce(v1);
    QVERIFY(debounce.look(ms(0), v2unreadable) == again(100));
    QVERIFY(debounce.look(ms(100), v2unreadable) == reload);
    debounce.refused(v2unreadable);
    QVERIFY(debounce.look(ms(200), v2unreadable) == idle);
    QVERIFY(debounce.look(ms(300), v2readable) == again(100));
    QVERIFY(debounce.look(ms(400), v2readable) == reload);
    debounce.taken(v2readable);
    QVERIFY(debounce.look(ms(500), v2readable) == idle);
}

QTEST_APPLESS_MAIN(TestChangeDebounce)
#include "test_change_debounce.moc"
