/*
 * Reads one data file, prepares it as a plot and describes the result as JSON text plus an exit
 * status. runOrbinaxCheck() parses the command line and answers help and version itself; otherwise
 * checkDataFile() sends a table to checkTable() and handles a classic file on its own. Both paths
 * read into a fresh PlotState, stop if the file is unreadable, prepare an accepted file and only
 * then write the report. That order matters, because the preparation fills in the scale and style
 * and shares the message log with the reader. The write functions add their keys to the object the
 * caller has opened.
 */
#include "tools/orbinax-check/CheckReport.h"

#include "app/cmdline/OptionValues.h"
#include "app/cmdline/StyleOptionRow.h"
#include "app/cmdline/Version.h"
#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/reader/DataReader.h"
#include "plot/reader/DataSource.h"
#include "plot/reader/StandardInput.h"
#include "plot/render/legend.h"
#include "plot/table/TablePlot.h"
#include "plot/window/core/BatchMessages.h"
#include "plot/window/core/PlotPreparation.h"
#include "tools/orbinax-check/CheckOptions.h"
#include "tools/orbinax-check/JsonWriter.h"
#include "tools/orbinax-check/TableReport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

void writeMessages(JsonWriter& json, const std::vector<RecordingSink::Message>& messages) {
    json.key("messages");
    json.beginArray();
    for (const RecordingSink::Message& message : messages) {
        json.beginObject();
        json.key("title");
        json.value(message.title);
        json.key("text");
        json.value(message.text);
        json.key("line");
        // Lines count from 1, so 0 or less stands for a message without a line of its own.
        if (message.line > 0)
            json.value(message.line);
        else
            json.null();
        json.endObject();
    }
    json.endArray();
}

// What the program says on standard error beside the reader's boxes: a file that holds no data set,
// and the right-axis sets the picture leaves out.
void writeNotes(JsonWriter& json, const CheckOptions& options, const ReadResult& result,
                const PlotState& state) {
    json.key("notes");
    json.beginArray();
    // A table is exempt because its sets are counted in its TablePlot, not through nsets.
    if (result.accepted && result.nsets == 0 && !state.table)
        json.value(noDataSetMessage(isStandardInputName(options.file) ? "standard input" : options.file));
    // Only an accepted file has been through prepareForScale(), so a rejected one is not asked
    // about left-out sets.
    if (result.accepted && state.return_value == 0)
        if (const std::string leftOut = leftOutSetsMessage(state); !leftOut.empty()) json.value(leftOut);
    json.endArray();
}

void writeTexts(JsonWriter& json, const char* name, const char (*texts)[kTextField], int count) {
    json.key(name);
    json.beginArray(true);
    // The texts are fixed-size fields. strnlen() ends at the terminator or, in a field filled to
    // its last byte, at kTextField, so the neighbouring field is never read.
    for (int i = 0; i < count; ++i)
        json.value(std::string_view(texts[i], strnlen(texts[i], kTextField)));
    json.endArray();
}

template <typename T> void writeArray(JsonWriter& json, const char* name, const T* values, int count) {
    json.key(name);
    json.beginArray();
    for (int i = 0; i < count; ++i)
        json.value(values[i]);
    json.endArray();
}

void writeSets(JsonWriter& json, const PlotState& state, int nsets, bool points) {
    json.key("sets");
    json.beginArray();
    // "nsets" reports the reader's count unchanged, which can exceed the slots there are; this
    // list stops at kSetSlots.
    for (int j = 0; j < std::min(nsets, kSetSlots); ++j) {
        const plotdata& set = state.dat[j];
        // "npoints" is printed as it stands, while array access uses this bounded count: -1 gives
        // 0 and empty arrays, and a count above kPointSlots gives kPointSlots.
        const int stored = std::clamp(set.npoints, 0, kPointSlots);
        json.beginObject();
        json.key("npoints");
        json.value(set.npoints);
        json.key("y_axis_no");
        json.value(set.y_axis_no);
        json.key("filtered");
        // std::count() returns a ptrdiff_t, which matches no value() overload exactly and would be
        // ambiguous without the cast.
        json.value(static_cast<int>(std::count(set.filter_flag, set.filter_flag + stored, 1)));
        if (points) {
            writeArray(json, "x", set.x, stored);
            writeArray(json, "y", set.y, stored);
            writeArray(json, "filter_flag", reinterpret_cast<const int*>(set.filter_flag), stored);
        }
        json.endObject();
    }
    json.endArray();
}

// A classic file's scale is single precision and is printed as the floats it holds; a table's is
// kept in double precision and printed as the doubles, each in its shortest round-trip form.
void writeScale(JsonWriter& json, const PlotState& state) {
    const bool exact = state.table != nullptr;
    // Takes a double so that one lambda serves both formats; the cast back then selects the float
    // overload. A classic 0.1f prints with nine digits as 0.100000001, where the double overload
    // would give 0.10000000149011612.
    const auto write = [&json, exact](const char* name, double value) {
        json.key(name);
        if (exact)
            json.value(value);
        else
            json.value(static_cast<float>(value));
    };
    json.key("scale");
    json.beginObject();
    write("xmin", state.xmin);
    write("xmax", state.xmax);
    write("xgrid", state.xgrid);
    write("xscale", state.xscale);
    write("ymin", state.ymin);
    write("ymax", state.ymax);
    write("ygrid", state.ygrid);
    write("yscale", state.yscale);
    json.key("rt_axis");
    json.value(state.rt_axis);
    json.key("n_y1_grid");
    json.value(state.n_y1_grid);
    write("ygrid1", state.ygrid1);
    write("ymin1", state.ymin1);
    write("ymax1", state.ymax1);
    // The values the picture is drawn with beside the scale: they move no limit.
    const std::pair<const char*, float> drawing[] = {{"x_full_polar", state.x_full_polar},
                                                     {"x_plot_modulus", state.x_plot_modulus},
                                                     {"y_plot_modulus", state.y_plot_modulus}};
    // These are floats for a table as well, so they bypass write(), which would widen them and
    // print digits the float never held.
    for (const auto& [name, value] : drawing) {
        json.key(name);
        json.value(value);
    }
    json.key("xlog");
    // A time axis is a linear axis with a flag beside it, so xlog alone would name it linear.
    json.value(axisKindName(state.isTimeAxis() ? IDM_TIME_AXIS : state.xlog));
    json.key("ylog");
    json.value(axisKindName(state.ylog));
    json.key("return_value");
    json.value(state.return_value);
    json.endObject();
}

const char* cornerName(LegendCorner corner) {
    switch (corner) {
    case LegendCorner::UpperLeft:
        return "upper left";
    case LegendCorner::LowerRight:
        return "lower right";
    case LegendCorner::LowerLeft:
        return "lower left";
    case LegendCorner::UpperRight:
        // Leaves the switch for the return below, which also covers a value outside the
        // enumeration. Without a default label, compilers can still warn about a corner added
        // later and not handled here.
        break;
    }
    return "upper right";
}

// The style the picture is drawn in, as its preparation chose it; null for a rejected file, which
// is not drawn.
void writeStyle(JsonWriter& json, const PlotState& state, bool accepted) {
    json.key("style");
    if (accepted)
        json.value(styleName(state.style));
    else
        json.null();
}

// The legend the picture would show, or null for none.
void writeLegend(JsonWriter& json, const PlotState& state) {
    json.key("legend");
    // The layout is worked out from the prepared state, so this has to run after
    // prepareForScale().
    const LegendLayout legend = legendLayout(state);
    if (!legend.shown()) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("corner");
    json.value(cornerName(legend.corner));
    json.key("entries");
    json.beginArray();
    for (const LegendEntry& entry : legend.entries)
        json.value(entry.name);
    json.endArray();
    json.key("more");
    json.value(legend.more);
    json.endObject();
}

// The scale the program would draw with: the options' offsets, moduli and axis kinds, then the
// preparation every plot goes through, which zooms to the ranges or says why an axis cannot show
// them.
void prepareForScale(PlotState& state, const CheckOptions& options, int nsets, MessageSink& log) {
    // Everything up to preparePlot() merely copies choices into the state. A new option that
    // affects the scale or the drawing has to be set before that call, as the results are computed
    // there.
    state.x_offset = options.x_offset;
    state.y_offset = options.y_offset;
    state.y_offset1 = options.y_offset1;
    state.x_full_polar = options.x_full_polar;
    state.x_plot_modulus = options.x_plot_modulus;
    state.y_plot_modulus = options.y_plot_modulus;
    state.start_options.legend = options.legend;
    state.start_options.style = options.style; // which right-axis sets are drawn follows the style
    state.start_options.xRange = options.x_range;
    state.start_options.yRange = options.y_range;
    state.start_options.y2Range = options.y2_range;
    state.start_options.timeAxis = options.timeAxis;
    state.start_options.timeZone = options.time_zone;
    // The axis kinds travel as an argument of their own instead of through start_options.
    PlotChoices axes;
    axes.xlog = options.xlog;
    axes.ylog = options.ylog;
    preparePlot(state, nsets, axes, log);
}

// A table: how it was read, its messages and captions, its sets by name, and the scale the program
// draws it with, in double precision.
int checkTable(const CheckOptions& options, std::string& out, std::string& error) {
    const auto state = std::make_unique<PlotState>();
    RecordingSink log;
    // Clears what an earlier call may have left, so that a nonzero errno after a failed read
    // belongs to this read.
    errno = 0;
    const ReadResult result = readTableSource(*state, dataSourceNamed(options.file, options.read), log);
    if (result.unreadable) {
        // If the failure left errno at 0, EIO stands in, since strerror(0) would describe a
        // success.
        error = "cannot read " + options.file + ": " + std::strerror(errno ? errno : EIO);
        return kCheckFailed;
    }
    // Null when the read left no table. The report then omits the layout and "sets", and "nsets"
    // is 0.
    const TablePlot* plot = state->table.get();
    // The classic set count is 0 because a table's sets live in state->table. Messages from the
    // preparation land in the same log, so it is written out only after this step.
    if (result.accepted) prepareForScale(*state, options, 0, log);

    JsonWriter json;
    json.beginObject();
    json.key("accepted");
    json.value(result.accepted);
    json.key("format");
    json.value("table");
    writeStyle(json, *state, result.accepted);
    if (plot) writeTableLayout(json, plot->table);
    writeMessages(json, log.messages);
    writeNotes(json, options, result, *state);
    json.key("nsets");
    // size_t is not the same type as uint64_t on every platform, and the cast keeps the overload
    // choice unambiguous.
    json.value(static_cast<std::uint64_t>(plot ? plot->sets.size() : 0));
    writeTexts(json, "labels", state->label, 4);
    if (plot) writeTableSets(json, *plot, options.points);
    if (result.accepted) {
        writeScale(json, *state);
        writeLegend(json, *state);
    }
    json.endObject();
    // Set only once the report is complete; the unreadable case above returns with `out`
    // untouched.
    out = json.text();
    return result.accepted ? kCheckAccepted : kCheckRejected;
}

} // namespace

int checkDataFile(const CheckOptions& options, std::string& out, std::string& error) {
    // The file name and the chosen format decide the path, before a classic reader is created.
    if (namesATable(options.file, options.read.format)) return checkTable(options, out, error);
    const auto reader = std::make_unique<DataReader>();
    const auto state = std::make_unique<PlotState>();
    RecordingSink log;

    // Same errno handling as in checkTable(): cleared before the read, with EIO as the fallback.
    errno = 0;
    const ReadResult result = reader->readFile(*state, options.file.c_str(), log);
    if (result.unreadable) {
        error = "cannot read " + options.file + ": " + std::strerror(errno ? errno : EIO);
        return kCheckFailed;
    }
    // A rejected file skips this, so its report has a null style and neither scale nor legend.
    if (result.accepted) prepareForScale(*state, options, result.nsets, log);

    JsonWriter json;
    json.beginObject();
    json.key("accepted");
    json.value(result.accepted);
    json.key("format");
    json.value("classic");
    writeStyle(json, *state, result.accepted);
    writeMessages(json, log.messages);
    writeNotes(json, options, result, *state);
    json.key("nsets");
    json.value(result.nsets);
    writeTexts(json, "labels", state->label, 4);
    writeTexts(json, "annotations", state->anno_msg, kAnnotations);
    // Written for a rejected file too, whose counts may be out of range; writeSets() bounds them.
    writeSets(json, *state, result.nsets, options.points);
    if (result.accepted) {
        writeScale(json, *state);
        writeLegend(json, *state);
    }
    json.endObject();
    out = json.text();
    return result.accepted ? kCheckAccepted : kCheckRejected;
}

int runOrbinaxCheck(int argc, const char* const* argv, std::string& out, std::string& error) {
    CheckOptions options;
    if (!parseCheckOptions(argc, argv, options, error)) {
        error += "; ";
        // With npos as the width no line is ever too long, so reason and synopsis stay together:
        // "no data file given; usage: orbinax-check FILE ...".
        error += checkUsage(std::string::npos); // one line
        return kCheckFailed;
    }
    // Help and version put their text where the report would go and return the accepted status
    // without opening a file.
    if (options.action == CheckOptions::Action::Help) {
        out = checkOptionsHelp();
        return kCheckAccepted;
    }
    if (options.action == CheckOptions::Action::Version) {
        out = std::string("orbinax-check ") + programVersion() + "\n";
        return kCheckAccepted;
    }
    return checkDataFile(options, out, error);
}
