// A curve from a series source in the SVG file: ten million points make a small, well-formed file
// that a renderer draws; points keep their fractions of a page unit; the line breaks at gaps and
// is split before an attribute grows large; markers only while few points are in view.
#include "platform/gpi/SvgWriter.h"
#include "plot/table/TableSeries.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fstream>
#include <random>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const RECTL kFrame{50, 40, 480, 340};

Recording seriesPicture(std::shared_ptr<const SeriesSource> source, bool markers = false) {
    Recording recording;
    GpiAttrs attrs;
    attrs.color = CLR_BLACK;
    attrs.marker = 7;
    recording.ops.push_back(gpiop::Series{attrs, std::move(source), kFrame, true, markers});
    return recording;
}

// Points given as they are, whatever the columns asked for.
class FixedSource : public SeriesSource {
  public:
    explicit FixedSource(std::vector<PagePoint> points) : m_points(std::move(points)) {}
    std::vector<PagePoint> line(double, double, int) const override { return m_points; }
    std::vector<PagePoint> markers(double, double, std::size_t) const override { return {}; }

  private:
    std::vector<PagePoint> m_points;
};

// The points of every polyline, in file order, in page units (y upwards).
std::vector<std::vector<PagePoint>> polylines(const std::string& svg) {
    std::vector<std::vector<PagePoint>> lines;
    static const QRegularExpression element("<polyline points=\"([^\"]*)\"");
    auto matches = element.globalMatch(QString::fromStdString(svg));
    while (matches.hasNext()) {
        std::vector<PagePoint>& line = lines.emplace_back();
        for (const QString& pair : matches.next().captured(1).split(' ')) {
            const QStringList xy = pair.split(',');
            line.push_back({xy[0].toDouble(), 375 - xy[1].toDouble()});
        }
    }
    return lines;
}

std::size_t longestAttribute(const std::string& svg) {
    std::size_t longest = 0;
    for (std::size_t at = svg.find('"'); at != std::string::npos;) {
        const std::size_t end = svg.find('"', at + 1);
        longest = std::max(longest, end - at - 1);
        at = svg.find('"', end + 1);
    }
    return longest;
}

// Runs `program` on the file; its exit code, or -1 when it did not run.
int runOn(const QString& program, QStringList arguments, const std::string& svg, QTemporaryDir& dir) {
    const QString path = dir.filePath("curve.svg");
    std::ofstream(path.toStdString(), std::ios::binary) << svg;
    QProcess process;
    process.start(program, arguments << path);
    if (!process.waitForFinished(60000)) return -1;
    return process.exitCode();
}

} // namespace

class TestSeriesSvg : public QObject {
    Q_OBJECT
  private slots:
    void tenMillionPointsMakeASmallValidFile() {
        // A random walk of ten million points, X the row number, with spikes and gaps.
        Table table;
        table.rows = 10000000;
        std::vector<double>& y = table.columns.emplace_back().values;
        y.reserve(table.rows);
        std::mt19937_64 random(20261218);
        double level = 0;
        for (std::size_t i = 0; i < table.rows; ++i) {
            level += (random() % 2 ? 1.0 : -1.0);
            const std::uint64_t r = random() % 100000;
            y.push_back(r == 0 ? kNaN : r < 3 ? level + 3000 : level);
        }
        table.leftSets = {0};
        const AxisMapping x{AxisMapping::Kind::Linear, 0, 0, 430.0 / 1e7, 50};
        const AxisMapping yAxis{AxisMapping::Kind::Linear, 0, -6000, 300.0 / 12000, 40};
        const std::string svg =
            recordingToSvg(seriesPicture(tableSeries(makeTablePlot(std::move(table)), 0, x, yAxis)));

        QVERIFY2(svg.size() <= 2 * 1024 * 1024, qPrintable(QString::number(svg.size())));
        QVERIFY(longestAttribute(svg) < 1024 * 1024);
        QVERIFY(polylines(svg).size() > 10); // broken at the gaps

        QTemporaryDir dir;
        QCOMPARE(runOn("xmllint", {"--noout"}, svg, dir), 0);
        const QString png = dir.filePath("curve.png");
        QCOMPARE(runOn("rsvg-convert", {"-b", "white", "-o", png}, svg, dir), 0);
        const QImage image(png);
        QCOMPARE(image.size(), QSize(500, 375));
        int ink = 0;
        for (int row = 0; row < image.height(); ++row)
            for (int column = 0; column < image.width(); ++column)
                ink += qGray(image.pixel(column, row)) < 128;
        QVERIFY(ink > 1000);
    }

    // Points land on their columns of a sixteenth of a unit, in the middle, and keep their heights
    // to the thousandth.
    void keepsFractionsOfAUnit() {
        Table table;
        table.rows = 4;
        table.columns.emplace_back().values = {100.27, 100.4, 200.1, 300.52};
        table.columns.emplace_back().values = {200.0625, 150.5, 210.3, 100.125};
        table.xColumn = 0;
        table.leftSets = {1};
        const auto source = tableSeries(makeTablePlot(std::move(table)), 0, {}, {});
        const auto lines = polylines(recordingToSvg(seriesPicture(source)));
        QCOMPARE(lines.size(), std::size_t(1));
        const std::vector<PagePoint> expected{
            {100.28125, 200.0625}, {100.40625, 150.5}, {200.09375, 210.3}, {300.53125, 100.125}};
        QCOMPARE(lines[0].size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QVERIFY(std::abs(lines[0][i].x - expected[i].x) <= 0.0005);
            QVERIFY(std::abs(lines[0][i].y - expected[i].y) <= 0.0005);
        }
    }

    void breaksAtGapsAndSplitsLongLines() {
        std::vector<PagePoint> points{{60, 100}, {61, 101}, {kNaN, kNaN}, {70, 50}, {kNaN, kNaN}};
        for (int i = 0; i < 50000; ++i)
            points.push_back({80 + i * 0.005, 100.0 + i % 7});
        const std::string svg = recordingToSvg(seriesPicture(std::make_shared<FixedSource>(points)));
        const auto lines = polylines(svg);
        QVERIFY(lines.size() >= 5);
        QCOMPARE(lines[0].size(), std::size_t(2));
        // A lone point is a line to itself, with square ends to show.
        QCOMPARE(lines[1].size(), std::size_t(2));
        QCOMPARE(lines[1][0].x, 70.0);
        QCOMPARE(lines[1][1].x, 70.0);
        const std::size_t lone = svg.find("<polyline points=\"70,325 70,325\"");
        QVERIFY(lone != std::string::npos);
        QVERIFY(svg.find("stroke-linecap=\"square\"", lone) < svg.find('\n', lone));
        // The long line is split, each piece starting where the one before ended.
        std::size_t total = 0;
        for (std::size_t i = 2; i < lines.size(); ++i) {
            total += lines[i].size();
            if (i > 2) QCOMPARE(lines[i].front().x, lines[i - 1].back().x);
        }
        QCOMPARE(total, 50000 + lines.size() - 3);
    }

    void markersOnlyWhileFewAreInView_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("markers");
        QTest::newRow("2000 in view") << 2000 << 2000;
        QTest::newRow("2001 in view") << 2001 << 0;
    }
    void markersOnlyWhileFewAreInView() {
        QFETCH(int, points);
        QFETCH(int, markers);
        Table table;
        table.rows = static_cast<std::size_t>(points) + 500;
        table.columns.emplace_back().values.assign(table.rows, 1.0);
        table.leftSets = {0};
        // `points` of them from page x 50 to 480, the rest beyond the frame.
        const AxisMapping x{AxisMapping::Kind::Linear, 0, 0, 430.0 / (points - 1), 50};
        const auto source =
            tableSeries(makeTablePlot(std::move(table)), 0, x, {AxisMapping::Kind::Linear, 0, 0, 1, 100});
        const std::string svg = recordingToSvg(seriesPicture(source, true));
        QCOMPARE(int(QString::fromStdString(svg).count("class=\"marker\"")), markers);
        QCOMPARE(svg.find("<defs>") != std::string::npos, true);
    }
};

QTEST_APPLESS_MAIN(TestSeriesSvg)
#include "test_series_svg.moc"
