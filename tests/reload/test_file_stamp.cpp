// What makes a file's stamp change: every way a new version can arrive, and a change of mode alone,
// so that a file made readable again counts as changed; looking again changes nothing.
#include "plot/FileStamp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

// QVERIFY and QCOMPARE return only from the function they stand in, so a failed write marks the
// test failed while the caller carries on. Truncate empties the existing file rather than making
// another, so its inode stays.
void write(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), text.size());
}

using Change = std::function<void(const QString& path)>;

} // namespace

class TestFileStamp : public QObject {
    Q_OBJECT
  private slots:
    void changes_data();
    void changes();
    void notARegularFile();
};

void TestFileStamp::changes_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("changed");
    QTest::newRow("looked at again") << Change([](const QString&) {}) << false;
    // The text grows from 4 to 8 bytes, so the sizes differ even if both writes fall in one tick
    // of the file system's clock.
    QTest::newRow("written in place")
        << Change([](const QString& path) { write(path, "0 2\n1 3\n"); }) << true;
    // The new file is made while the old one still exists, so they cannot share an inode.
    // std::rename replaces an existing target on POSIX; QFile::rename would refuse.
    QTest::newRow("renamed over with the same contents") << Change([](const QString& path) {
        write(path + ".new", "0 1\n");
        QCOMPARE(
            std::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()),
            0);
    }) << true;
    QTest::newRow("made unreadable") << Change([](const QString& path) {
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0200), 0);
    }) << true;
}

void TestFileStamp::changes() {
    QFETCH(Change, change);
    QFETCH(bool, changed);
    QTemporaryDir dir;
    const QString path = dir.filePath("run.dat");
    write(path, "0 1\n");
    const QByteArray local = QFile::encodeName(path);
    const FileStamp before = fileStamp(local.constData());
    QVERIFY(before.exists);
    change(path);
    QCOMPARE(fileStamp(local.constData()) != before, changed);
}

// A directory is there but still gives exists == false, just as a missing path does.
void TestFileStamp::notARegularFile() {
    QTemporaryDir dir;
    QVERIFY(!fileStamp(QFile::encodeName(dir.path()).constData()).exists);
    QVERIFY(!fileStamp(QFile::encodeName(dir.filePath("missing.dat")).constData()).exists);
}

QTEST_APPLESS_MAIN(TestFileStamp)
#include "test_file_stamp.moc"
