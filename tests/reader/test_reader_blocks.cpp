// What the blocks of a data file become in the table: layouts, X wrap, axis map, filter, and the
// blocks the end marker or a missing numeric line leaves open.
#include "ReaderTestSupport.h"

#include <QTest>

#include <vector>

// One set as it should stand in the table. x and y must hold npoints values each, as must filter
// unless it is left empty.
struct ExpectedSet {
    int npoints;
    // 1 for a column the axis map gives to r, otherwise 0.
    int y_axis_no;
    std::vector<float> x, y;
    std::vector<int> filter; // empty: no point marked
};
using ExpectedSets = std::vector<ExpectedSet>;
// Lets the list travel through Qt Test's data table, which passes its values by their registered
// type.
Q_DECLARE_METATYPE(ExpectedSets)

class TestReaderBlocks : public QObject {
    Q_OBJECT
    std::unique_ptr<DataReader> m_reader = std::make_unique<DataReader>();

  private slots:
    // The rows leave out the end marker, which the test adds. nsets stands apart from the list of
    // sets because the reader returns it separately.
    void setContents_data() {
        QTest::addColumn<QByteArray>("data"); // the file up to its end marker
        QTest::addColumn<int>("nsets");
        QTest::addColumn<ExpectedSets>("sets");

        const ExpectedSets twoSets{{3, 0, {0, 1, 2}, {1, 2, 3}, {}}, {3, 0, {0, 1, 2}, {10, 20, 30}, {}}};
        QTest::newRow("columns share the X values")
            << QByteArray("0 1 10\n1 2 20\n2 3 30\n***\n") << 2 << twoSets;
        // Here each line is one column of the block above: the first line gives X and each further
        // line one set.
        QTest::newRow("transposed block gives the same sets")
            << QByteArray("xytransposed\n0 1 2\n1 2 3\n10 20 30\n***\n") << 2 << twoSets;
        QTest::newRow("transposed X line alone gives zero Y")
            << QByteArray("xytransposed\n0 1 2\n***\n") << 1
            << ExpectedSets{{3, 0, {0, 1, 2}, {0, 0, 0}, {}}};
        // The first row has no third number, so the second set starts with a zero point to keep
        // its points in step with the X values. A longer row brings no message, unlike a shorter
        // one.
        QTest::newRow("a longer row adds sets with zero points before it")
            << QByteArray("0 1\n1 2 20\n***\n") << 2
            << ExpectedSets{{2, 0, {0, 1}, {1, 2}, {}}, {2, 0, {0, 1}, {0, 20}, {}}};
        // The 5 is not kept as an X value; the point becomes 0, 0.
        QTest::newRow("single numbers at the start are zero points")
            << QByteArray("5\n1 2\n***\n") << 1 << ExpectedSets{{2, 0, {0, 1}, {0, 2}, {}}};

        // Each fall of the raw X adds another 360 to all values from there on. 340 to 20 gives
        // 380, 60 becomes 420, and the fall from 60 to 10 makes it 10 + 720 = 730.
        QTest::newRow("X wraps by the modulus")
            << QByteArray("x_is_modulo 360\n300 1\n340 2\n20 3\n60 4\n10 5\n***\n") << 1
            << ExpectedSets{{5, 0, {300, 340, 380, 420, 730}, {1, 2, 3, 4, 5}, {}}};
        // In the second block -5 is the first value and has nothing to fall from, so it stays. The
        // third block names no modulus, and its fall from 5 to 1 must not be wrapped by the one
        // before.
        QTest::newRow("a negative first X is no wrap, and each block starts afresh")
            << QByteArray(
                   "x_is_modulo 360\n350 1\n10 2\n***\nx_is_modulo 360\n-5 1\n10 2\n***\n5 1\n1 2\n***\n")
            << 3
            << ExpectedSets{
                   {2, 0, {350, 370}, {1, 2}, {}}, {2, 0, {-5, 10}, {1, 2}, {}}, {2, 0, {5, 1}, {1, 2}, {}}};
        QTest::newRow("transposed X line wraps")
            << QByteArray("xytransposed\nx_is_modulo 10\n8 9 1 2\n1 2 3 4\n***\n") << 1
            << ExpectedSets{{4, 0, {8, 9, 11, 12}, {1, 2, 3, 4}, {}}};

        // Columns 0 and 1 change places, so the first set plots the old column 0 against the old
        // column 1. Column 2 stays where it is and goes to the right axis.
        QTest::newRow("axis map l,x,r makes column 1 the X values")
            << QByteArray("axis_map l,x,r\n0 1.5 0.1\n1 1.7 0.2\n***\n") << 2
            << ExpectedSets{{2, 0, {1.5f, 1.7f}, {0, 1}, {}}, {2, 1, {1.5f, 1.7f}, {0.1f, 0.2f}, {}}};
        // The r moves up to column 1, and column 2 keeps the default, left.
        QTest::newRow("an empty entry does not count")
            << QByteArray("axis_map x,,r\n0 1 2\n***\n") << 2
            << ExpectedSets{{1, 1, {0}, {1}, {}}, {1, 0, {0}, {2}, {}}};
        // Only lower-case letters have a meaning: R does not select the right axis and N does not
        // hide its column, so no point is marked.
        QTest::newRow("upper-case letters count as left")
            << QByteArray("axis_map x,R,N\n0 1 2\n***\n") << 2
            << ExpectedSets{{1, 0, {0}, {1}, {}}, {1, 0, {0}, {2}, {}}};
        // The second map sets column 1 to left and does not mention column 2, which keeps the r
        // from the first.
        QTest::newRow("a second map overwrites only its own entries")
            << QByteArray("axis_map x,r,r\naxis_map x,l\n0 1 2\n***\n") << 2
            << ExpectedSets{{1, 0, {0}, {1}, {}}, {1, 1, {0}, {2}, {}}};
        QTest::newRow("a map without x keeps column 0 as X")
            << QByteArray("axis_map l,l,r\n0 1 2\n1 3 4\n***\n") << 2
            << ExpectedSets{{2, 0, {0, 1}, {1, 3}, {}}, {2, 1, {0, 1}, {2, 4}, {}}};
        QTest::newRow("an x beyond the block's columns keeps column 0 as X")
            << QByteArray("axis_map l,l,x\n0 1\n1 3\n***\n") << 1 << ExpectedSets{{2, 0, {0, 1}, {1, 3}, {}}};
        // The x is entry 69, counted from 0. The r for column 1 comes before the limit and still
        // holds.
        QTest::newRow("map entries past column 64 are not stored")
            << QByteArray("axis_map l,r," + QByteArray("l,").repeated(67) + "x\n0 1\n***\n") << 1
            << ExpectedSets{{1, 1, {0}, {1}, {}}};

        const QByteArray rows("0 -6 1\n1 0 2\n2 5 3\n3 7 4\n***\n");
        // Column 1 is tested and the marks go to all sets of the block. -6 and 7 lie outside and
        // are marked with 1; the 5 lies on the limit and is kept.
        QTest::newRow("filter keeps the rows inside its limits")
            << "filter_on_y 1,-5,5\n" + rows << 2
            << ExpectedSets{{4, 0, {0, 1, 2, 3}, {-6, 0, 5, 7}, {1, 0, 0, 1}},
                            {4, 0, {0, 1, 2, 3}, {1, 2, 3, 4}, {1, 0, 0, 1}}};
        // With the lower limit above the upper one, only the 0 between them is marked. The 5 on
        // the limit is not, and neither are -6 and 7 outside.
        QTest::newRow("inverted limits mark the rows between them")
            << "filter_on_y 1,5,-5\n" + rows << 2
            << ExpectedSets{{4, 0, {0, 1, 2, 3}, {-6, 0, 5, 7}, {0, 1, 0, 0}},
                            {4, 0, {0, 1, 2, 3}, {1, 2, 3, 4}, {0, 1, 0, 0}}};
        // Column 1 holds 0, 1, 2, 3 after the exchange, so the limits mark the first and last row.
        // Tested on the values before it, -6, 0, 5 and 7, they would mark all four.
        QTest::newRow("filter on a column after the map's exchange")
            << "axis_map l,x,l\nfilter_on_y 1,0.5,2.5\n" + rows << 2
            << ExpectedSets{{4, 0, {-6, 0, 5, 7}, {0, 1, 2, 3}, {1, 0, 0, 1}},
                            {4, 0, {-6, 0, 5, 7}, {1, 2, 3, 4}, {1, 0, 0, 1}}};
        // The hidden column has all its points marked, including the two rows the filter keeps.
        // The other set shows the filter's own marks.
        QTest::newRow("an n column is hidden, also under a filter")
            << "axis_map x,l,n\nfilter_on_y 1,-5,5\n" + rows << 2
            << ExpectedSets{{4, 0, {0, 1, 2, 3}, {-6, 0, 5, 7}, {1, 0, 0, 1}},
                            {4, 0, {0, 1, 2, 3}, {1, 2, 3, 4}, {1, 1, 1, 1}}};
        // The second line's limits would keep all four rows, so the marks on -6 and 7 show that
        // the first line holds.
        QTest::newRow("a second filter line is ignored")
            << "filter_on_y 1,-5,5\nfilter_on_y 1,-100,100\n" + rows << 2
            << ExpectedSets{{4, 0, {0, 1, 2, 3}, {-6, 0, 5, 7}, {1, 0, 0, 1}},
                            {4, 0, {0, 1, 2, 3}, {1, 2, 3, 4}, {1, 0, 0, 1}}};
        // Columns count from 0, so a row of three numbers ends at column 2.
        QTest::newRow("a filter column beyond the block filters nothing")
            << QByteArray("filter_on_y 3,0,1\n0 5 6\n***\n") << 2
            << ExpectedSets{{1, 0, {0}, {5}, {}}, {1, 0, {0}, {6}, {}}};
        QTest::newRow("a negative filter column filters nothing")
            << QByteArray("filter_on_y -1,0,1\n0 5\n***\n") << 1 << ExpectedSets{{1, 0, {0}, {5}, {}}};
        QTest::newRow("a filter without limits keeps the default limits")
            << QByteArray("filter_on_y 1\n0 5\n***\n") << 1 << ExpectedSets{{1, 0, {0}, {5}, {}}};

        QTest::newRow("a block without numeric lines gives no set")
            << QByteArray("***\n0 1\n***\n") << 1 << ExpectedSets{{1, 0, {0}, {1}, {}}};
        // The empty set has no points but still takes a place in the table, so the next block's
        // set comes second.
        QTest::newRow("an empty transposed block gives one empty set")
            << QByteArray("xytransposed\n***\n0 1\n***\n") << 2
            << ExpectedSets{{0, 0, {}, {}, {}}, {1, 0, {0}, {1}, {}}};
        QTest::newRow("end marker before *** hands over no column set")
            << QByteArray("0 1 2\n") << 0 << ExpectedSets{};
        // The first line is X and the next two are sets, of which the last is still open at the
        // marker and not counted. The finished set has axis 0 although the map gives r to its
        // column.
        QTest::newRow("end marker before *** hands over the transposed sets but the last")
            << QByteArray("xytransposed\naxis_map x,r\n0 1\n1 2\n3 4\n") << 1
            << ExpectedSets{{2, 0, {0, 1}, {1, 2}, {}}};
    }
    void setContents() {
        QFETCH(QByteArray, data);
        QFETCH(int, nsets);
        QFETCH(ExpectedSets, sets);
        const ReadRun run = readText(*m_reader, (data + "###\n").toStdString());
        QCOMPARE(run.messages, QStringList());
        QVERIFY(run.result.accepted);
        QCOMPARE(run.result.nsets, nsets);
        // Runs over the expected sets only; the comparison of nsets above catches any surplus.
        for (size_t j = 0; j < sets.size(); ++j) {
            const plotdata& set = run.state->dat[j];
            const ExpectedSet& expected = sets[j];
            QCOMPARE(set.npoints, expected.npoints);
            QCOMPARE(set.y_axis_no, expected.y_axis_no);
            // npoints has been compared by now, and a failure there leaves the function, so the
            // range copied from the arrays has the expected length.
            QCOMPARE(std::vector<float>(set.x, set.x + set.npoints), expected.x);
            QCOMPARE(std::vector<float>(set.y, set.y + set.npoints), expected.y);
            const std::vector<int> filter(set.filter_flag, set.filter_flag + set.npoints);
            // An empty list stands for zeros at all points, so a mark that should not be there
            // fails the test as well.
            QCOMPARE(filter,
                     expected.filter.empty() ? std::vector<int>(size_t(set.npoints)) : expected.filter);
        }
    }
};

QTEST_APPLESS_MAIN(TestReaderBlocks)
#include "test_reader_blocks.moc"
