// The run's reader on several threads at once: the window reads on threads of its own, and a reload
// may start while a read that was given up still runs. Each thread reads with buffers of its own,
// so two reads side by side give what each gives alone.
#include "ReaderTestSupport.h"

#include <QTest>

#include <atomic>
#include <string>
#include <thread>

namespace {

// One set of `rows` points in column layout whose Y values all equal `value`.
std::string flatSet(int rows, int value) {
    std::string text = "\"x\"\n\"y\"\n\"t\"\n";
    for (int i = 0; i < rows; ++i)
        text += std::to_string(i) + ' ' + std::to_string(value) + '\n';
    return text + "***\n###\n";
}

// Reads `text` again and again through the run's reader; false once a read is not what it alone gives.
bool readsAlike(const std::string& text, int rows, float value, const std::atomic<bool>& go) {
    while (!go)
        std::this_thread::yield();
    for (int round = 0; round < 200; ++round) {
        const auto state = std::make_unique<PlotState>();
        RecordingSink messages;
        int nsets = 0;
        if (!readKeptText(*state, &text, nsets, messages) || nsets != 1 || !messages.messages.empty())
            return false;
        const plotdata& set = state->dat[0];
        if (set.npoints != rows) return false;
        for (int i = 0; i < rows; ++i)
            if (set.x[i] != float(i) || set.y[i] != value) return false;
    }
    return true;
}

} // namespace

class TestReaderThreads : public QObject {
    Q_OBJECT
  private slots:
    void readsSideBySideGiveWhatEachGivesAlone();
};

void TestReaderThreads::readsSideBySideGiveWhatEachGivesAlone() {
    const std::string ones = flatSet(1200, 1);
    const std::string sevens = flatSet(900, 7);
    std::atomic<bool> go = false;
    bool onesAlike = false;
    bool sevensAlike = false;
    std::thread first([&] { onesAlike = readsAlike(ones, 1200, 1.0f, go); });
    std::thread second([&] { sevensAlike = readsAlike(sevens, 900, 7.0f, go); });
    go = true;
    first.join();
    second.join();
    QVERIFY(onesAlike);
    QVERIFY(sevensAlike);
}

QTEST_APPLESS_MAIN(TestReaderThreads)
#include "test_reader_threads.moc"
