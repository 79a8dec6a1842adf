// The first data file read on a thread while the toolkit starts: the start-up loop gets the same
// state, set count, verdict and messages as if it had read the file itself, and only for that file,
// once.
#include "app/startup/ReadAhead.h"
#include "plot/PlotState.h"
#include "plot/reader/DataReader.h"
#include "plot/reader/DataSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace {

const std::string kExample = ORBINAX_SOURCE_DIR "/examples/multi.dat";

struct DirectRead {
    std::unique_ptr<PlotState> state = std::make_unique<PlotState>();
    RecordingSink messages;
    int nset = 0;
    bool accepted = false;
};

DirectRead readDirectly(const std::string& path) {
    DirectRead read;
    read.accepted = readDataFile(*read.state, path.c_str(), read.nset, read.messages);
    return read;
}

} // namespace

class TestReadAhead : public QObject {
    Q_OBJECT
  private slots:
    void givesWhatTheReaderGives_data();
    void givesWhatTheReaderGives();
    void onlyForItsFileAndOnce();
    void aPipeIsReadOnceAndKept();
    void readsAsTheCommandLineSays();
};

void TestReadAhead::givesWhatTheReaderGives_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("accepted") << QString::fromStdString(kExample);
    QTest::newRow("refused with a message") << QStringLiteral("/nonexistent/plot.dat");
}

void TestReadAhead::givesWhatTheReaderGives() {
    QFETCH(QString, path);
    const std::string file = path.toStdString();
    const DirectRead direct = readDirectly(file);

    ReadAhead ahead(file);
    const std::unique_ptr<PlotState> state = ahead.state();
    RecordingSink messages;
    int nset = -1;
    const std::optional<bool> accepted = ahead.take(file.c_str(), nset, messages);
    QVERIFY(accepted.has_value());
    QCOMPARE(*accepted, direct.accepted);
    QCOMPARE(nset, direct.nset);
    QVERIFY(messages.messages == direct.messages.messages);
    QCOMPARE(state->nsets, direct.state->nsets);
    QVERIFY(std::memcmp(state->dat, direct.state->dat, sizeof state->dat) == 0);
    QVERIFY(std::memcmp(state->label, direct.state->label, sizeof state->label) == 0);
    QVERIFY(std::memcmp(state->anno_msg, direct.state->anno_msg, sizeof state->anno_msg) == 0);
}

void TestReadAhead::onlyForItsFileAndOnce() {
    ReadAhead ahead(kExample);
    const std::unique_ptr<PlotState> state = ahead.state();
    RecordingSink messages;
    int nset = 0;
    QVERIFY(!ahead.take(ORBINAX_SOURCE_DIR "/examples/voltage.dat", nset, messages));
    QVERIFY(ahead.take(kExample.c_str(), nset, messages).value_or(false));
    QVERIFY(!ahead.take(kExample.c_str(), nset, messages)); // a second pass reads the file again

    ReadAhead none(""); // the file dialog first: a fresh state, and nothing read
    const std::unique_ptr<PlotState> fresh = none.state();
    QVERIFY(fresh && fresh->nsets == 0);
    QVERIFY(!none.take("", nset, messages));
    QVERIFY(messages.messages.empty());
}

// A FIFO gives its data once: the source read ahead keeps its text, the start-up loop takes that
// source, and reading it again (a reload) reads the kept text. Opening the FIFO again would wait
// for ever for a writer that has gone.
void TestReadAhead::aPipeIsReadOnceAndKept() {
    QTemporaryDir dir;
    const std::string fifo = QFile::encodeName(dir.filePath(QStringLiteral("run.fifo"))).toStdString();
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string text = "\"x\"\n\"y\"\n\"piped\"\n0 1\n1 2\n2 4\n***\n###\n";
    std::thread writer([&] {
        std::FILE* pipe = std::fopen(fifo.c_str(), "wb");
        if (!pipe) return;
        std::fwrite(text.data(), 1, text.size(), pipe);
        std::fclose(pipe);
    });
    ReadAhead ahead(fifo);
    const std::unique_ptr<PlotState> state = ahead.state();
    writer.join();
    RecordingSink messages;
    int nset = 0;
    QVERIFY(ahead.take(fifo.c_str(), nset, messages).value_or(false));
    QCOMPARE(nset, 1);

    const std::optional<DataSource> source = ahead.source(fifo);
    QVERIFY(source && source->stream && source->keptText);
    QCOMPARE(*source->keptText, text);
    QCOMPARE(source->title, fifo);
    QVERIFY(!ahead.source(fifo)); // once

    auto again = std::make_unique<PlotState>();
    QVERIFY(readDataSource(*again, *source, nset, messages));
    QCOMPARE(again->label[2], "piped");
    QCOMPARE(again->dat[0].npoints, 3);
    QVERIFY(messages.messages.empty());
}

// The first file is read as the named command line asks: a table whatever its name, with the
// table's options, and the source handed on reads it the same way again.
void TestReadAhead::readsAsTheCommandLineSays() {
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath(QStringLiteral("log.dat"))).toStdString();
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("volts;time;amps\n1,5;0;2\n1,7;1;3\n");
    file.close();
    ReadOptions options;
    options.format = DataFormat::Table;
    options.table.xColumn = "time";

    ReadAhead ahead(path, options);
    const std::unique_ptr<PlotState> state = ahead.state();
    RecordingSink messages;
    int nset = -1;
    QVERIFY(ahead.take(path.c_str(), nset, messages).value_or(false));
    QCOMPARE(nset, 0);
    QVERIFY(state->table);
    QCOMPARE(state->label[0], "time");
    const std::optional<DataSource> source = ahead.source(path);
    QVERIFY(source && source->table);
    QCOMPARE(source->tableOptions.xColumn, std::string("time"));
}

QTEST_APPLESS_MAIN(TestReadAhead)
#include "test_read_ahead.moc"
