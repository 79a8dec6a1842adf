// A plot read on from a grown file: the new rows follow the old ones in the columns the old plot
// shares, and the old plot, which pictures still draw, shows what it showed before, also when the
// last line it read was unfinished and is read again.
#include "plot/table/TablePlot.h"
#include "plot/table/TableReader.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<double> valuesOf(std::span<const double> values) {
    return {values.begin(), values.end()};
}

} // namespace

class TestGrownTablePlot : public QObject {
    Q_OBJECT
  private slots:
    void growsInPlaceAndLeavesTheOldPlotAsItWas_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("then");
        QTest::addColumn<std::vector<double>>("oldY");
        QTest::addColumn<std::vector<double>>("newY");
        QTest::addColumn<bool>("shared");
        QTest::newRow("whole lines") << QByteArray("x,y\n1,2\n3,4\n")
                                     << QByteArray("x,y\n1,2\n3,4\n5,6\n7,8\n") << std::vector<double>{2, 4}
                                     << std::vector<double>{2, 4, 6, 8} << true;
        QTest::newRow("an unfinished last line")
            << QByteArray("x,y\n1,2\n3,4") << QByteArray("x,y\n1,2\n3,45\n5,6\n") << std::vector<double>{2, 4}
            << std::vector<double>{2, 45, 6} << false;
    }
    void growsInPlaceAndLeavesTheOldPlotAsItWas() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, then);
        QFETCH(std::vector<double>, oldY);
        QFETCH(std::vector<double>, newY);
        QFETCH(bool, shared);
        QTemporaryDir dir;
        const std::string path = dir.filePath("log.csv").toStdString();
        writeFile(path, first.toStdString());
        TableReadResult read = readTableFile(path, {});
        QVERIFY(read.refusal.empty());
        const auto old = makeTablePlot(std::move(read.table));
        writeFile(path, then.toStdString());
        Table grown;
        std::string refusal;
        QCOMPARE(readTableFileGrowth(path, old->table, grown, refusal), GrowthRead::Read);
        const auto next = grownTablePlot(*old, std::move(grown));
        QVERIFY(next);
        QCOMPARE(valuesOf(old->y(old->sets.front())), oldY);
        QCOMPARE(valuesOf(next->y(next->sets.front())), newY);
        QCOMPARE(next->table.rows, newY.size());
        QCOMPARE(next->stores[1] == old->stores[1], shared);
        const auto extremes = next->sets.front().summary->extremes();
        QVERIFY(extremes);
        QCOMPARE(extremes->yMax, *std::max_element(newY.begin(), newY.end()));
    }

    // A column that held no number and now does is a set the old plot lacks: no grown plot of it.
    void aColumnThatBecomesASetGivesNoGrownPlot() {
        QTemporaryDir dir;
        const std::string path = dir.filePath("log.csv").toStdString();
        writeFile(path, "x,y,z\n1,2,\n3,4,\n");
        TableReadResult read = readTableFile(path, {});
        QVERIFY(read.refusal.empty());
        const auto old = makeTablePlot(std::move(read.table));
        QCOMPARE(old->sets.size(), std::size_t{1});
        writeFile(path, "x,y,z\n1,2,\n3,4,\n5,6,7\n");
        Table grown;
        std::string refusal;
        QCOMPARE(readTableFileGrowth(path, old->table, grown, refusal), GrowthRead::Read);
        QVERIFY(!grownTablePlot(*old, std::move(grown)));
    }
};

QTEST_APPLESS_MAIN(TestGrownTablePlot)
#include "test_grown_table_plot.moc"
