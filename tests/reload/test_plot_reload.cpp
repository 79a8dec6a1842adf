// Reading the data file again: what a reload keeps and what it takes from the file, when the limits
// typed into Modify Plot Values are kept, and refusals that leave the plot in force as it was and
// only hand back their reason.
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/render/autoscale.h"
#include "plot/table/TablePlot.h"
#include "plot/window/reload/PlotReload.h"
#include "plot/window/reload/TableGrowth.h"
#include "plot/window/reload/UserLimits.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Voltage on the left axis, current on the right, an annotation.
const char* const kFirst = "\"Time (s)\"\n\"Voltage\"\n\"Run 7\"\naxis_map x,l,r \"Current\"\n"
                           "0 1.5 0.1\n1 1.7 0.2\n2 1.6 0.3\n3 2.1 0.35\n***\n\"first note\"\n###\n";
// The next run of the program: other values, captions and annotation.
const char* const kSecond = "\"Time (ms)\"\n\"Volts\"\n\"Run 8\"\naxis_map x,l,r \"Amps\"\n"
                            "0 15 1\n10 17 2\n20 16 3\n30 21 3.5\n40 30 4\n***\n\"second note\"\n###\n";

class DataFiles {
  public:
    QString write(const char* name, const QByteArray& text) {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", name);
        return path;
    }

  private:
    QTemporaryDir m_dir;
};

// A state as the window holds it: the file read and scaled with the defaults.
std::unique_ptr<PlotState> plotOf(const QString& path) {
    const auto defaults = std::make_unique<PlotState>();
    FreshPlot fresh = readFreshPlot(dataSourceNamed(path.toLocal8Bit().constData()), *defaults);
    if (!fresh.state) qFatal("the fixture was refused: %s", fresh.refusal->text.c_str());
    return std::move(fresh.state);
}

// Scales as the axis commands do; the fixtures give no message.
void scale(PlotState& state) {
    RecordingSink messages;
    autoscale(state, messages);
    if (!messages.messages.empty()) qFatal("unexpected message: %s", messages.messages.front().text.c_str());
}

QByteArray tooManyPoints() {
    QByteArray text = "\"x\"\n\"y\"\n\"t\"\n";
    for (int i = 0; i < 1250; ++i)
        text += QByteArray::number(i) + ' ' + QByteArray::number(i % 7) + '\n';
    return text + "***\n###\n";
}

} // namespace

class TestPlotReload : public QObject {
    Q_OBJECT
  private slots:
    void keepsWhatTheUserSetAndTakesTheFile();
    void userLimitsAreKeptWhileInForce();
    void keepsY2LimitsWithAnOffset();
    void keepsBothLimitsOfARightAxisOfItsOwn();
    void okWithoutEditingSetsNoLimits();
    void theVersionReadGoesWithTheData();
    void refusalsKeepThePlotAndGiveTheReason_data();
    void refusalsKeepThePlotAndGiveTheReason();
    void aTableIsReloadedAsATable();
    void aGrownTableIsReadOnFromWhereItEnded();
};

void TestPlotReload::keepsWhatTheUserSetAndTakesTheFile() {
    DataFiles files;
    const QString path = files.write("run.dat", kFirst);
    auto current = plotOf(path);
    // What the user set through the menu, the Modify dialog and the mouse.
    current->xlog = IDM_X_LOG;
    current->ylog = IDM_Y_DB;
    current->labl_cnvt = IDM_LABEL_SCI;
    current->interpolation = IDM_INTERP_SPLINE;
    current->markers_on = IDM_MARKERS_ON;
    current->line_vis = IDM_LINE_NONE;
    current->line_type = IDM_LINE_SOLID;
    current->line_color = IDM_COLOR_BLACK;
    current->line_width = IDM_WIDTH_THIN;
    current->x_offset = 1;
    current->y_offset = 0.5f;
    current->y_offset1 = 2;
    current->x_plot_modulus = 12;
    current->y_plot_modulus = 3;
    current->x_full_polar = 400;
    current->ptlBoxStart[0] = {120, 200};
    current->ptlBoxEnd[0] = {220, 230};
    current->charbox[0] = {300000, 500000};
    current->legend = LegendChoice::Shown;
    current->hiddenSets = {false, true}; // a click on the legend
    scale(*current);                     // as the axis commands scale

    files.write("run.dat", kSecond);
    FreshPlot fresh = readFreshPlot(dataSourceNamed(path.toLocal8Bit().constData()), *current);
    QVERIFY(fresh.state);
    takeOverPlot(*current, *fresh.state, {});

    QCOMPARE(current->xlog, IDM_X_LOG);
    QCOMPARE(current->ylog, IDM_Y_DB);
    QCOMPARE(current->labl_cnvt, IDM_LABEL_SCI);
    QCOMPARE(current->interpolation, IDM_INTERP_SPLINE);
    QCOMPARE(current->markers_on, IDM_MARKERS_ON);
    QCOMPARE(current->line_vis, IDM_LINE_NONE);
    QCOMPARE(current->line_type, IDM_LINE_SOLID);
    QCOMPARE(current->line_color, IDM_COLOR_BLACK);
    QCOMPARE(current->line_width, IDM_WIDTH_THIN);
    QCOMPARE(current->x_offset, 1.0f);
    QCOMPARE(current->y_offset, 0.5f);
    QCOMPARE(current->y_offset1, 2.0f);
    QCOMPARE(current->x_plot_modulus, 12.0f);
    QCOMPARE(current->y_plot_modulus, 3.0f);
    QCOMPARE(current->x_full_polar, 400.0f);
    QCOMPARE(current->ptlBoxStart[0].x, 120);
    QCOMPARE(current->ptlBoxEnd[0].y, 230);
    QCOMPARE(current->charbox[0].cx, 300000);
    QCOMPARE(current->legend, LegendChoice::Shown);
    QVERIFY(current->isSetHidden(1) && !current->isSetHidden(0));

    // The file's data, captions and annotation texts.
    QCOMPARE(current->nsets, 2);
    QCOMPARE(current->dat[0].npoints, 5);
    QCOMPARE(current->dat[0].y[4], 30.0f);
    QCOMPARE(current->dat[1].y_axis_no, 1);
    QCOMPARE(current->label[0], "Time (ms)");
    QCOMPARE(current->label[2], "Run 8");
    QCOMPARE(current->label[3], "Amps");
    QCOMPARE(current->anno_msg[0], "second note");

    // Limits scaled anew for the new data with the options in force: as a fresh scale gives them.
    auto expected = plotOf(files.write("same.dat", kSecond));
    expected->xlog = IDM_X_LOG;
    expected->ylog = IDM_Y_DB;
    expected->x_offset = 1;
    expected->y_offset = 0.5f;
    expected->y_offset1 = 2;
    scale(*expected);
    QCOMPARE(ScaleLimits::of(*current).x, ScaleLimits::of(*expected).x);
    QCOMPARE(ScaleLimits::of(*current).y1, ScaleLimits::of(*expected).y1);
    QCOMPARE(current->rt_axis, 0); // a dB left axis has no right axis, so no Y2 scale to compare
}

void TestPlotReload::userLimitsAreKeptWhileInForce() {
    DataFiles files;
    const QString path = files.write("run.dat", kFirst);
    auto current = plotOf(path);
    UserLimits limits;

    // The user types X limits; Y is left as scaled.
    ScaleLimits before = ScaleLimits::of(*current);
    current->xmin = -5;
    current->xmax = 50;
    current->xgrid = 5;
    limits.dialogClosed(before, ScaleLimits::of(*current));

    files.write("run.dat", kSecond);
    FreshPlot fresh = readFreshPlot(dataSourceNamed(path.toLocal8Bit().constData()), *current);
    QVERIFY(fresh.state);
    const KeptLimits kept = limits.kept(*current);
    QVERIFY(kept.x && !kept.y1 && !kept.y2);
    takeOverPlot(*current, *fresh.state, kept);
    QCOMPARE(current->xmin, -5.0f);
    QCOMPARE(current->xmax, 50.0f);
    QCOMPARE(current->xgrid, 5.0f);
    QCOMPARE(current->ymin, fresh.state->ymin); // scaled for the new data
    QCOMPARE(current->ymax, fresh.state->ymax);
    QVERIFY(current->ymax >= 30.0f);

    // A reload that kept them keeps them again.
    QVERIFY(limits.kept(*current).x);

    // An automatic scale (a new axis kind) replaces them: the next reload scales X too.
    scale(*current);
    QVERIFY(!limits.kept(*current).x);
}

// The right axis's limits typed by the user stay through a reload while a Y2 offset is in force;
// everything else of that axis follows the new data with the offset.
void TestPlotReload::keepsY2LimitsWithAnOffset() {
    DataFiles files;
    const QString path = files.write("run.dat", kFirst);
    auto current = plotOf(path);
    current->y_offset1 = 2;
    scale(*current);
    UserLimits limits;
    const ScaleLimits before = ScaleLimits::of(*current);
    current->ymin1 = -10;
    current->ygrid1 = 4;
    limits.dialogClosed(before, ScaleLimits::of(*current));

    files.write("run.dat", kSecond);
    FreshPlot fresh = readFreshPlot(dataSourceNamed(path.toLocal8Bit().constData()), *current);
    QVERIFY(fresh.state);
    const KeptLimits kept = limits.kept(*current);
    QVERIFY(!kept.x && !kept.y1 && kept.y2);
    takeOverPlot(*current, *fresh.state, kept);
    QCOMPARE(current->ymin1, -10.0f);
    QCOMPARE(current->ygrid1, 4.0f);
    QCOMPARE(current->y_offset1, 2.0f);
    QVERIFY(limits.kept(*current).y2); // and again on the next reload

    auto expected = plotOf(files.write("same.dat", kSecond));
    expected->y_offset1 = 2;
    scale(*expected);
    QCOMPARE(current->rt_axis, 1);
    QCOMPARE(current->ymax1, expected->ymax1); // 4 A with the offset
    QCOMPARE(current->ymax1, 6.0f);
    QCOMPARE(ScaleLimits::of(*current).x, ScaleLimits::of(*expected).x);
    QCOMPARE(ScaleLimits::of(*current).y1, ScaleLimits::of(*expected).y1);
}

// Beside a logarithmic left axis the clear style's right axis has limits of its own: a typed Y2 Min
// keeps the upper limit it was typed against, not the new data's largest value.
void TestPlotReload::keepsBothLimitsOfARightAxisOfItsOwn() {
    DataFiles files;
    const QString path = files.write("run.dat", kFirst);
    auto current = plotOf(path);
    current->style = PlotStyle::Clear;
    current->ylog = IDM_Y_LOG;
    scale(*current);
    const double upper = current->ymax1;
    QVERIFY(upper < 1); // the first run's currents, 0.1 to 0.35
    UserLimits limits;
    const ScaleLimits before = ScaleLimits::of(*current);
    current->ymin1 = 0.05;
    limits.dialogClosed(before, ScaleLimits::of(*current));

    files.write("run.dat", kSecond); // currents 1 to 4
    FreshPlot fresh = readFreshPlot(dataSourceNamed(path.toLocal8Bit().constData()), *current);
    QVERIFY(fresh.state);
    QVERIFY(fresh.state->ymax1 > 1);
    const KeptLimits kept = limits.kept(*current);
    QVERIFY(!kept.x && !kept.y1 && kept.y2);
    takeOverPlot(*current, *fresh.state, kept);
    QCOMPARE(current->ymin1, 0.05);
    QCOMPARE(current->ymax1, upper);
    QVERIFY(limits.kept(*current).y2); // and again on the next reload

    // A zoom that moves the upper limit replaces the typed ones.
    current->ymax1 = 2;
    QVERIFY(!limits.kept(*current).y2);
}

// OK on fields left as they are stores the values rounded as the dialog shows them; that sets no
// limit, and leaves limits set earlier the user's.
void TestPlotReload::okWithoutEditingSetsNoLimits() {
    DataFiles files;
    auto current = plotOf(files.write("run.dat", kFirst));
    current->xmin = 0.123456789f; // shown as 0.123457
    UserLimits limits;
    ScaleLimits before = ScaleLimits::of(*current);
    current->xmin = 0.123457f;
    limits.dialogClosed(before, ScaleLimits::of(*current));
    QVERIFY(!limits.kept(*current).x);

    before = ScaleLimits::of(*current);
    current->ymin = 1.234567891f;
    limits.dialogClosed(before, ScaleLimits::of(*current));
    QVERIFY(limits.kept(*current).y1);
    before = ScaleLimits::of(*current);
    current->ymin = 1.23457f; // OK again, unedited
    limits.dialogClosed(before, ScaleLimits::of(*current));
    QVERIFY(limits.kept(*current).y1);
}

// The plot carries the version of the file it was read from, not whatever is on disk later, and a
// reload takes the new version with the new data: a watch compares against it.
void TestPlotReload::theVersionReadGoesWithTheData() {
    DataFiles files;
    const QString path = files.write("run.dat", kFirst);
    const QByteArray local = path.toLocal8Bit();
    const FileStamp first = fileStamp(local.constData());
    auto current = plotOf(path);
    QCOMPARE(current->dataFileStamp, first);

    files.write("run.dat", kSecond);
    const FileStamp second = fileStamp(local.constData());
    QVERIFY(second != first);
    QCOMPARE(current->dataFileStamp, first);
    FreshPlot fresh = readFreshPlot(dataSourceNamed(local.constData()), *current);
    QVERIFY(fresh.state);
    takeOverPlot(*current, *fresh.state, {});
    QCOMPARE(current->dataFileStamp, second);
}

void TestPlotReload::refusalsKeepThePlotAndGiveTheReason_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("ylog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("reason");
    QTest::newRow("reader: too many points")
        << tooManyPoints() << int(IDM_Y_LINEAR) << "ORBINAX/2 Error. Restarting"
        << "Too many data points in a data set";
    QTest::newRow("reader: no end marker")
        << QByteArray("\"x\"\n\"y\"\n\"t\"\n1 2\n3 4\n") << int(IDM_Y_LINEAR) << "File Content Error"
        << "Error or EOF in input string: no ### end marker";
    QTest::newRow("scaling: all values equal")
        << QByteArray("\"x\"\n\"y\"\n\"t\"\n1 2\n1 2\n***\n###\n") << int(IDM_Y_LINEAR) << "ORBINAX/2 Error"
        << "Cannot Autoscale. max & min values identical.Select another data file";
    QTest::newRow("scaling: a log axis in force for negative values")
        << QByteArray("\"x\"\n\"y\"\n\"t\"\n1 -2\n2 3\n***\n###\n") << int(IDM_Y_LOG) << "ORBINAX/2 Error"
        << "Cannot Plot Log/dB Scale. Negative or zero Y value";
}

void TestPlotReload::refusalsKeepThePlotAndGiveTheReason() {
    QFETCH(QByteArray, text);
    QFETCH(int, ylog);
    QFETCH(QString, title);
    QFETCH(QString, reason);
    DataFiles files;
    const QString path = files.write("run.dat", kFirst);
    auto current = plotOf(path);
    current->ylog = ylog;
    scale(*current);
    files.write("run.dat", text);

    const FreshPlot fresh = readFreshPlot(dataSourceNamed(path.toLocal8Bit().constData()), *current);
    QVERIFY(!fresh.state);
    QVERIFY(fresh.refusal);
    QCOMPARE(QString::fromStdString(fresh.refusal->title), title);
    QCOMPARE(QString::fromStdString(fresh.refusal->text), reason);
    QCOMPARE(current->ylog, ylog); // the options in force are only read
}

// A table read again is taken over whole, fields that are no numbers and all; a table that can no
// longer be plotted is refused with its reason; a classic file after a table leaves no table.
void TestPlotReload::aTableIsReloadedAsATable() {
    DataFiles files;
    const QString path = files.write("run.csv", "time,volts\n0,1\n1,3\n2,2\n");
    const QByteArray local = path.toLocal8Bit();
    auto current = plotOf(path);
    QVERIFY(current->table);
    const auto first = current->table;

    files.write("run.csv", "time,amps\n0,5\n1,abc\n2,7\n3,6\n");
    FreshPlot fresh = readFreshPlot(dataSourceNamed(local.constData()), *current);
    QVERIFY2(fresh.state, fresh.refusal ? fresh.refusal->text.c_str() : "");
    // The field that is no number refuses nothing, but is kept to be said when the file is new.
    QCOMPARE(fresh.notes.size(), size_t(1));
    QCOMPARE(QString::fromStdString(fresh.notes.front().title), QString("Error In Data Set"));
    takeOverPlot(*current, *fresh.state, {});
    QVERIFY(current->table && current->table != first);
    QCOMPARE(current->table->table.rows, size_t(4));
    QCOMPARE(QString(current->label[1]), QString("amps"));
    QCOMPARE(current->nsets, 0);

    files.write("run.csv", "time,amps\nabc,def\n");
    const FreshPlot refused = readFreshPlot(dataSourceNamed(local.constData()), *current);
    QVERIFY(!refused.state);
    QCOMPARE(QString::fromStdString(refused.refusal->title), QString("File Content Error"));
    QCOMPARE(QString::fromStdString(refused.refusal->text), QString("No column of the file holds a number."));

    const QString classic = files.write("run.dat", kFirst);
    fresh = readFreshPlot(dataSourceNamed(classic.toLocal8Bit().constData()), *current);
    QVERIFY(fresh.state);
    takeOverPlot(*current, *fresh.state, {});
    QVERIFY(!current->table);
    QCOMPARE(current->nsets, 2);
}

// A logger appends rows: only they are read, into a new plot, and the plot in force stays as it
// was, since it is shared with the pictures drawn from it. A field changed before the end is not
// read again, which shows that the file's earlier part was not read. A file that changed other
// than at its end is left to a whole read.
void TestPlotReload::aGrownTableIsReadOnFromWhereItEnded() {
    // Rows enough that the first lies well before the bytes checked at the end.
    QByteArray text = "time,volts\n";
    for (int row = 0; row < 40; ++row)
        text += QByteArray::number(row) + ',' + QByteArray::number(row % 7) + '\n';
    DataFiles files;
    const QString path = files.write("log.csv", text);
    const QByteArray local = path.toLocal8Bit();
    const auto current = plotOf(path);
    const std::shared_ptr<const TablePlot> before = current->table;
    const std::uint64_t resumeBefore = before->table.resume.offset;

    // The first field is changed in place: the bytes just before the end stay as they were.
    text[11] = '9';
    files.write("log.csv", text + "40,8\n41,-1\n");
    std::optional<FreshPlot> grown =
        readTableGrowthPlot(dataSourceNamed(local.constData()), *before, *current);
    QVERIFY(grown && grown->state);
    const TablePlot& plot = *grown->state->table;
    QCOMPARE(plot.table.rows, size_t(42));
    QCOMPARE(plot.x()[0], 0.0); // not read again
    QCOMPARE(plot.x()[41], 41.0);
    QCOMPARE(plot.y(plot.sets.front())[40], 8.0);
    QCOMPARE(plot.table.resume.offset, resumeBefore + 11); // the appended bytes
    QCOMPARE(plot.sets.size(), size_t(1));
    QCOMPARE(QString(grown->state->label[1]), QString("volts"));
    QCOMPARE(before->table.rows, size_t(40)); // the plot in force is as it was
    QCOMPARE(before->x().size(), size_t(40));

    // Taken over as a reload takes a plot: the user's limits stay.
    const float ymax = current->ymax;
    takeOverPlot(*current, *grown->state, {true, true, true});
    QCOMPARE(current->table->table.rows, size_t(42));
    QCOMPARE(current->ymax, ymax);

    files.write("log.csv", "time,volts\n0,1\n1,7\n");
    QVERIFY(!readTableGrowthPlot(dataSourceNamed(local.constData()), *current->table, *current));
}

QTEST_APPLESS_MAIN(TestPlotReload)
#include "test_plot_reload.moc"
