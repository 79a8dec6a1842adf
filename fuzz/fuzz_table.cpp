// Feeds arbitrary bytes to the table reader as a file's text, with reading options (delimiter,
// decimal comma, X column, right-axis sets) picked from a hash of the input. Beyond the sanitizers'
// checks, every table must be consistent (see TableChecks.h) and:
// - it holds what one plain scan of its records reads field by field: values, counts and faults;
// - read on two threads it is the table read on one, to the bit and to the line numbers of its
//   messages. Below a megabyte of text per piece a table is read on one thread, so the input is
//   read inside a text of a few megabytes, blank lines padding it, that puts the cut between the
//   pieces into the input's own bytes; that costs tens of milliseconds, so only some inputs do it;
// - cut at a line end into a first part and the rest, the first part read and then read on as the
//   file's growth, from the bytes and from a file, gives the table read at once, whenever both are
//   laid out alike (the layout comes from the first records), and the plot grown from the first
//   part's has the whole one's summaries; with nothing new, the read on leaves the table as it is;
// - its summaries agree with its values, and its picture with one of the axis kinds besides the
//   linear ones is a well-formed SVG document without nan or inf.
#include "FuzzChoices.h"
#include "FuzzInput.h"
#include "SvgCheck.h"
#include "TableChecks.h"

#include "platform/gpi/SvgWriter.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"
#include "plot/render/makemetafile.h"
#include "plot/table/RecordScanner.h"
#include "plot/table/TableReader.h"
#include "plot/window/core/PlotPreparation.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint64_t kMemoryLimit = 256 << 20; // bytes a table's values may take
constexpr std::size_t kPieceBytes = 1 << 20;      // the reader's piece: below it, one thread
constexpr unsigned kThreadedShare = 4;            // one input in this many is read on two threads

// Detected in four inputs of nine; else the usual ones, and some that numbers or comments are made of.
constexpr std::optional<char> kDelimiters[] = {
    std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
    std::nullopt, std::nullopt, ',',          ';',          '\t',         '|',
    kSpaceRuns,   '.',          '#',          'e',          '-',          '0'};
constexpr bool kDecimalCommas[] = {false, false, false, true};
const char* const kXColumns[] = {"", "", "", "", "1", "2", "3", "0", "column 1", "x"};
const std::vector<std::string> kRightAxes[] = {{}, {}, {}, {"2"}, {"3", "1"}, {"column 3", "y"}};

TableOptions chooseOptions(std::uint64_t& hash) {
    TableOptions options;
    options.delimiter = pick(kDelimiters, hash);
    options.decimalComma = pick(kDecimalCommas, hash);
    options.xColumn = pick(kXColumns, hash);
    options.rightAxis = pick(kRightAxes, hash);
    options.memoryLimit = kMemoryLimit;
    options.threads = 1;
    return options;
}

TableReadResult readChecked(std::string_view bytes, const TableOptions& options) {
    TableReadResult read = readTable(bytes, options);
    checkTable(read.table, bytes, read.refusal.empty());
    return read;
}

// Lines of spaces, which are no records, `size` bytes of them.
std::string blankLines(std::size_t size) {
    std::string text(size, ' ');
    for (std::size_t at = 63; at < size; at += 64)
        text[at] = '\n';
    return text;
}

// The input twice, padded so that the middle of the text, where a read on two threads cuts it,
// falls `into` bytes into the second copy (give or take the header and an unfinished last line).
void checkThreads(std::string_view bytes, TableOptions options, std::size_t into) {
    const std::size_t before = kPieceBytes + (64 << 10);
    std::string text;
    text.reserve(2 * bytes.size() + 2 * before + 2 * into);
    text.append(bytes).append(blankLines(before)).append(bytes).append(blankLines(before + 2 * into));
    const TableReadResult one = readChecked(text, options);
    options.threads = 2;
    const TableReadResult two = readChecked(text, options);
    require(one.refusal == two.refusal);
    checkSameTable(one.table, two.table);
}

bool sameLayout(std::string_view a, std::string_view b, const TableOptions& options) {
    const TableLayout x = fileLayout(a, options);
    const TableLayout y = fileLayout(b, options);
    return x.delimiter == y.delimiter && x.decimalComma == y.decimalComma && x.names == y.names &&
           x.dataStart == y.dataStart && x.headerLineEnds == y.headerLineEnds;
}

// Where `bytes` may be cut at a line end: after each LF and each CR, that of a CR LF too, as a
// writer may have written only the CR yet.
std::vector<std::size_t> lineEnds(std::string_view bytes) {
    std::vector<std::size_t> ends;
    for (std::size_t at = 1; at <= bytes.size(); ++at)
        if (bytes[at - 1] == '\n' || bytes[at - 1] == '\r') ends.push_back(at);
    return ends;
}

// A file of this process's own for the reads from a file, removed when the run ends.
struct ScratchFile {
    std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz_table." + std::to_string(getpid()) + ".csv"))
            .string();
    ~ScratchFile() { std::remove(path.c_str()); }
};

const std::string& scratchFile() {
    static const ScratchFile file;
    return file.path;
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

void checkGrowth(std::string_view bytes, const TableOptions& options, const TableReadResult& whole,
                 const TablePlot& wholePlot, std::uint64_t hash) {
    std::string refusal;
    Table again = whole.table;
    require(readTableGrowth(bytes, again, refusal) == GrowthRead::Read);
    checkSameTable(whole.table, again);

    const std::vector<std::size_t> ends = lineEnds(bytes);
    if (ends.empty()) return;
    const std::string_view part = bytes.substr(0, ends[hash % ends.size()]);
    const TableReadResult first = readChecked(part, options);
    if (!first.refusal.empty() || !sameLayout(part, bytes, options)) return;

    Table grown = first.table;
    require(readTableGrowth(bytes, grown, refusal) == GrowthRead::Read);
    checkSameTable(whole.table, grown);

    // Refused for want of memory, or finding the bytes before the resume point changed, a read on
    // leaves the table as it was.
    Table starved = first.table;
    starved.options.memoryLimit = 1;
    const GrowthRead starvedRead = readTableGrowth(bytes, starved, refusal);
    if (whole.table.rows > first.table.rows) {
        require(starvedRead == GrowthRead::Refused && !refusal.empty());
        checkSameTable(first.table, starved);
    }
    if (const Table::Resume& resume = first.table.resume; !resume.lastBytes.empty()) {
        std::string changed(bytes);
        changed[resume.offset - 1 - hash % resume.lastBytes.size()] ^= 1;
        Table unchanged = first.table;
        require(readTableGrowth(changed, unchanged, refusal) == GrowthRead::NotGrowth);
        checkSameTable(first.table, unchanged);
    }

    // As the program reads a file that grows: mapped, then the new bytes alone, which give the new
    // rows after those of the first part's plot.
    const std::string& path = scratchFile();
    writeFile(path, part);
    const TableReadResult mapped = readTableFile(path, options);
    require(mapped.refusal.empty());
    checkSameTable(first.table, mapped.table);
    writeFile(path, bytes);
    Table added;
    require(readTableFileGrowth(path, mapped.table, added, refusal) == GrowthRead::Read);
    checkSameTable(whole.table, added);
    const auto firstPlot = makeTablePlot(first.table);
    checkSummaries(*firstPlot);
    if (const auto grownPlot = grownTablePlot(*firstPlot, added)) checkSameSummaries(wholePlot, *grownPlot);
}

struct AxisKinds {
    int xlog;
    int ylog;
};

constexpr AxisKinds kAxisKinds[] = {
    {IDM_X_LOG, IDM_Y_LINEAR},     {IDM_X_DB, IDM_Y_LINEAR},     {IDM_X_LINEAR, IDM_Y_LOG},
    {IDM_X_LOG, IDM_Y_LOG},        {IDM_X_LINEAR, IDM_Y_DB},     {IDM_X_DB, IDM_Y_DB},
    {IDM_X_LINEAR, IDM_POLAR_CCW}, {IDM_X_LINEAR, IDM_POLAR_CW},
};

// As the program starts a plot of a table that it has read.
void checkPicture(const std::shared_ptr<const TablePlot>& plot, std::uint64_t& hash) {
    static PlotState* state = new PlotState;
    static RecordingSink messages;
    messages.messages.clear();
    std::memset(static_cast<void*>(state->dat), 0, sizeof state->dat);
    std::memset(state->anno_msg, 0, sizeof state->anno_msg);
    std::memset(state->label, 0, sizeof state->label);
    state->table = plot;
    setTableCaptions(*state, plot->table);
    state->xlabel = state->label[0];
    state->ylabel = state->label[1];
    state->plot_title = state->label[2];
    state->resetAnnotationBoxes();
    const AxisKinds other = pick(kAxisKinds, hash);
    for (const AxisKinds& kinds : {AxisKinds{IDM_X_LINEAR, IDM_Y_LINEAR}, other}) {
        PlotChoices choices;
        choices.xlog = kinds.xlog;
        choices.ylog = kinds.ylog;
        // Refused with a message: no picture.
        if (!preparePlot(*state, 0, choices, messages)) continue;
        require(wellFormedSvg(recordingToSvg(makemetafile(*state))));
    }
    state->table = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::uint64_t hash = hashOf(data, size);
    const TableOptions options = chooseOptions(hash);
    const TableReadResult whole = readChecked(bytes, options);
    if (whole.refusal.empty()) checkFields(whole.table, bytes);
    if (hash % kThreadedShare == 0) checkThreads(bytes, options, hash / kThreadedShare % (size + 1));
    hash /= kThreadedShare;
    if (!whole.refusal.empty()) return 0;

    const auto plot = makeTablePlot(whole.table);
    checkSummaries(*plot);
    checkGrowth(bytes, options, whole, *plot, hash);
    hash /= 65536;
    checkPicture(plot, hash);
    return 0;
}
