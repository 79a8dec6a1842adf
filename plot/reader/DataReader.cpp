// The line loop of the reader, the numeric lines and the end of the data.
#include "plot/reader/DataReader.h"

#include "platform/text/NumberScanner.h"
#include "platform/text/TextEncoding.h"
#include "plot/PlotState.h"
#include "plot/reader/ErrorMsg.h"
#include "plot/reader/StandardInput.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr const char* kDataSetError = "Error In Data Set";
constexpr const char* kRestarting = "ORBINAX/2 Error. Restarting";

// A float holds any value below this; from it on, rounding to single precision gives infinity.
constexpr double kFloatOverflow = 0x1.ffffffp127;

int incremented(int count) {
    return count < INT_MAX ? count + 1 : count;
}

} // namespace

ReadResult DataReader::readFile(PlotState& state, const char* path, MessageSink& messages) {
    m_messages = &messages;
    m_currentLine = 0;
    state.dataFileStamp = {};
    if (isStandardInputName(path)) return readKeptText(state, standardInputText().get(), messages);
    // Binary mode: the line source does the text-mode translation itself, the same on every system.
    std::FILE* file = std::fopen(path, "rb");
    // A folder opens for reading on this system, but holds no data file.
    struct stat info {};
    if (file && ::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        file = nullptr;
        errno = EISDIR;
    }
    if (!file) {
        error(state, "File Access Error", "Can't open input data file");
        return {false, true, 0};
    }
    state.dataFileStamp = fileStamp(info); // the version opened, whatever the path shows later
    m_source.openFile(file);
    const ReadResult result = readLines(state);
    std::fclose(file);
    return result;
}

ReadResult DataReader::readKeptText(PlotState& state, const std::string* text, MessageSink& messages) {
    if (text) return readText(state, *text, messages);
    state.dataFileStamp = {};
    m_messages = &messages;
    m_currentLine = 0;
    error(state, "File Access Error", "Can't open input data file");
    return {false, true, 0};
}

ReadResult DataReader::readText(PlotState& state, std::string_view text, MessageSink& messages) {
    m_messages = &messages;
    m_currentLine = 0;
    state.dataFileStamp = {};
    m_source.openText(text);
    return readLines(state);
}

void DataReader::startFile(PlotState& state) {
    nsets = 0;
    n_label = 0;
    anno_count = 0;
    n_assig = 0;
    std::memset(static_cast<void*>(state.dat), 0, sizeof state.dat);
    std::memset(state.anno_msg, 0, sizeof state.anno_msg);
    n_sets_prev = 0;
    startBlock(state);
}

void DataReader::startBlock(PlotState& state) {
    n_lines = 0;
    n_nums = 0;
    XYTRANSPOSED = false;
    state.x_modulus = 0;
    n_cyc = 0;
    x_last = -1.0e30f;
    filter_no = 0;
    lo_limit = -1.0e30f;
    hi_limit = 1.0e30f;
    plot_assig[0] = 'x';
    std::memset(plot_assig + 1, 'l', sizeof plot_assig - 1);
}

ReadResult DataReader::readLines(PlotState& state) {
    startFile(state);
    for (;;) {
        int length = 0;
        const auto status = m_source.nextLine(instring, kLineSize - 1, length);
        if (status != TextLineSource::Status::Line) {
            m_currentLine = 0;
            // Input that ended before the end marker is the usual cause: say so where that is it.
            error(state, "File Content Error",
                  status == TextLineSource::Status::End ? "Error or EOF in input string: no ### end marker"
                                                        : "Error or EOF in input string");
            return {false, status == TextLineSource::Status::ReadError, nsets};
        }
        m_currentLine = m_source.physicalLine();
        m_outOfRangeShown = false;
        // A zero byte ends the line for every test, as it ends a C string.
        length = static_cast<int>(strnlen(instring, static_cast<std::size_t>(length)));

        const LineKind kind = takeMarkedLine(state, length);
        if (kind == LineKind::EndMarker) return finishFile(state);
        if (kind == LineKind::Taken) continue;
        const int m = readRow(state);
        if (m > 0) readNumericLine(state, m);
    }
}

// Tests the keyword, end-marker, text and separator lines in their order of precedence.
DataReader::LineKind DataReader::takeMarkedLine(PlotState& state, int length) {
    // Every marker holds one of these characters: a plain numeric line skips the searches.
    if (!std::strpbrk(instring, "xaf#\"*")) return LineKind::Other;
    if (!XYTRANSPOSED && std::strstr(instring, "xytransposed")) {
        XYTRANSPOSED = true;
        return LineKind::Taken;
    }
    if (state.x_modulus == 0 && std::strstr(instring, "x_is_modulo")) {
        readModulus(state);
        return LineKind::Taken;
    }
    if (std::strstr(instring, "axis_map")) {
        readAxisMap(state, length);
        return LineKind::Taken;
    }
    if (filter_no == 0 && std::strstr(instring, "filter_on_y")) {
        readFilter(state);
        return LineKind::Taken;
    }
    if (std::strstr(instring, "###")) return LineKind::EndMarker;
    const bool quoted = std::strchr(instring, '"') != nullptr;
    if (quoted && n_label < 3) {
        copyText(state.label[n_label++], quotedText(length));
        return LineKind::Taken;
    }
    if (quoted && anno_count < kAnnotations) {
        copyText(state.anno_msg[anno_count++], quotedText(length));
        return LineKind::Taken;
    }
    if (std::strstr(instring, "***")) {
        closeBlock(state);
        return LineKind::Taken;
    }
    return LineKind::Other;
}

// A text line holds its text between the first character and the last two (the closing double
// quote and the line feed). Shorter lines give an empty text.
std::string_view DataReader::quotedText(int length) const {
    return {instring + 1, static_cast<std::size_t>(std::max(length - 3, 0))};
}

// Texts longer than the field are cut to it.
void DataReader::copyText(char* field, std::string_view text) {
    const std::size_t count = textFieldLength(text, kTextField - 1);
    std::memcpy(field, text.data(), count);
    field[count] = '\0';
}

void DataReader::error(PlotState& state, const char* title, const char* text) {
    ErrorMsg(state, *m_messages, title, text, m_currentLine);
}

void DataReader::reportOutOfRange(PlotState& state) {
    if (m_outOfRangeShown) return;
    m_outOfRangeShown = true;
    error(state, kDataSetError, "Number out of range in a line of data set");
}

// Reads the numbers of the line into `a` and returns how many there are. Numbers past the row
// buffer are counted, not kept: they can only belong to sets beyond the table, and the count is
// what the limit checks need.
int DataReader::readRow(PlotState& state) {
    int m = 0;
    int n_start = 0;
    ScannedFloat number;
    while (scanFloat(instring + n_start, number)) {
        n_start += number.consumed;
        if (number.outOfRange) reportOutOfRange(state);
        if (m < kRowSize) a[m] = number.value;
        m = incremented(m);
    }
    return m;
}

void DataReader::readNumericLine(PlotState& state, int m) {
    if (m < n_nums) error(state, kDataSetError, "Variable item count in a line of data set");
    n_nums = m;
    if (XYTRANSPOSED)
        storeTransposedRow(state, m);
    else
        storeColumnRow(state, m);
    n_lines = incremented(n_lines);
}

// The stored X value: the raw value plus one modulus per wrap so far, in double precision.
float DataReader::wrapX(PlotState& state, float raw) {
    if (raw < x_last) n_cyc = incremented(n_cyc);
    x_last = raw;
    const double x = raw + static_cast<double>(n_cyc) * state.x_modulus;
    if (x >= kFloatOverflow || x <= -kFloatOverflow) {
        reportOutOfRange(state);
        return x > 0 ? FLT_MAX : -FLT_MAX;
    }
    return static_cast<float>(x);
}

void DataReader::storeColumnRow(PlotState& state, int m) {
    if (m < 2) return; // a lone X value is a zero point only through the rows after it
    const float x = wrapX(state, a[0]);
    // Columns whose set lies beyond the table are counted when the block closes, not stored; the
    // last stored column is below 66, well inside the row buffer.
    const int columns = std::min(m, kSetSlots - nsets + 1);
    if (columns < 2) return;
    const int row = n_lines;
    const int npoints = incremented(row);
    plotdata* const sets = state.dat + nsets; // the set of column c is sets[c - 1]
    for (int c = 1; c < columns; ++c) {
        if (row < kPointSlots) {
            sets[c - 1].x[row] = x;
            sets[c - 1].y[row] = a[c];
        }
        sets[c - 1].npoints = npoints;
    }
}

void DataReader::storeTransposedRow(PlotState& state, int m) {
    if (n_lines >= 2) nsets = incremented(nsets);
    if (nsets >= kSetSlots) return;
    plotdata& set = state.dat[nsets];
    const int stored = std::min(m, kRowSize);
    if (n_lines == 0) {
        for (int i = 0; i < stored; ++i)
            set.x[i] = wrapX(state, a[i]);
    } else if (n_lines == 1) {
        std::copy(a, a + stored, set.y);
    } else {
        std::copy(state.dat[nsets - 1].x, state.dat[nsets - 1].x + stored, set.x);
        std::copy(a, a + stored, set.y);
    }
    set.npoints = m;
}

ReadResult DataReader::finishFile(PlotState& state) {
    m_currentLine = 0; // the limits are faults of the whole file, not of one line
    if (nsets >= kSetSlots) {
        error(state, kRestarting, "Too many data sets in a data file");
        return {false, false, nsets};
    }
    for (int j = 0; j < nsets; ++j) {
        if (state.dat[j].npoints >= kPointSlots) {
            error(state, kRestarting, "Too many data points in a data set");
            return {false, false, nsets};
        }
    }
    return {state.err_flag == 0, false, nsets};
}

namespace {

DataReader& runReader() {
    // The line and row buffers, kept for the run by each thread that reads: the window reads on
    // threads of its own, and a reload may start while a read given up still runs.
    thread_local DataReader reader;
    return reader;
}

} // namespace

bool readDataFile(PlotState& state, const char* path, int& nsets, MessageSink& messages) {
    const ReadResult result = runReader().readFile(state, path, messages);
    nsets = result.nsets;
    return result.accepted;
}

bool readKeptText(PlotState& state, const std::string* text, int& nsets, MessageSink& messages) {
    const ReadResult result = runReader().readKeptText(state, text, messages);
    nsets = result.nsets;
    return result.accepted;
}
