// The quick count of a text's records, sixteen bytes at a time, finds what the record scanner
// finds, at every length and wherever comments, blank lines, CRs and quotes fall.
#include "plot/table/RecordScanner.h"

#include <QTest>

#include <random>
#include <string>

class TestLineCount : public QObject {
    Q_OBJECT
  private slots:
    void countsAsTheScannerDoes() {
        std::mt19937_64 random(20261218);
        const std::string plainBytes = "12,\n\n#  \t";
        for (int round = 0; round < 4000; ++round) {
            const std::size_t length = random() % (round < 2000 ? 80 : 9000);
            std::string text;
            for (std::size_t i = 0; i < length; ++i)
                text += random() % 6 ? "1,2"[random() % 3] : plainBytes[random() % plainBytes.size()];
            // Now and then a CR or a quote, which the quick count must notice wherever it is.
            const bool odd = length > 0 && random() % 4 == 0;
            if (odd) text[random() % length] = random() % 2 ? '\r' : '"';
            const RecordCount quick = countLines(text.data(), text.data() + text.size());
            if (odd && text.find('"') != std::string::npos) {
                QVERIFY(quick.quotes > 0);
                continue;
            }
            RecordScanner scanner(text.data(), text.data() + text.size(), ',');
            std::size_t records = 0;
            while (scanner.nextRecord())
                ++records;
            QCOMPARE(quick.records, records);
            QCOMPARE(quick.lineEnds, scanner.lineEnds());
        }
    }
};

QTEST_APPLESS_MAIN(TestLineCount)
#include "test_line_count.moc"
