#include "plot/window/core/SaveData.h"

#include "platform/files/AtomicFile.h"
#include "platform/win/FileNames.h"
#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/table/TablePlot.h"
#include "plot/window/core/FloatText.h"
#include "plot/window/core/SavedTable.h"

namespace {

// Text mode turns every line feed into CR LF.
constexpr const char* kLineEnd = "\r\n";

// The value written for point n: the sum of the stored float and its offset, taken as a double.
double writtenX(const PlotState& state, const plotdata& set, int n) {
    return static_cast<double>(set.x[n]) + static_cast<double>(state.x_offset);
}

double writtenY(const PlotState& state, const plotdata& set, int n) {
    const float offset = set.y_axis_no == 0 ? state.y_offset : state.y_offset1;
    return static_cast<double>(set.y[n]) + static_cast<double>(offset);
}

// Points of a set that are written; npoints never exceeds the set's places in an accepted file.
int storedPoints(const plotdata& set) {
    return set.npoints < kPointSlots ? set.npoints : kPointSlots;
}

void appendColumnBlock(std::string& out, const PlotState& state, const plotdata& set) {
    for (int n = 0; n < storedPoints(set); ++n) {
        if (set.filter_flag[n] != 0) continue;
        appendFloatText(out, writtenX(state, set, n));
        out += '\t';
        appendFloatText(out, writtenY(state, set, n));
        out += kLineEnd;
    }
    out += "***";
    out += kLineEnd;
}

// One value of a transposed line: each is followed by a tab, the last one too.
void appendValue(std::string& out, double value) {
    appendFloatText(out, value);
    out += '\t';
}

void appendTransposedBlock(std::string& out, const PlotState& state, const plotdata& set) {
    out += "xytransposed";
    out += kLineEnd;
    for (int n = 0; n < storedPoints(set); ++n)
        if (set.filter_flag[n] == 0) appendValue(out, writtenX(state, set, n));
    out += kLineEnd;
    for (int n = 0; n < storedPoints(set); ++n)
        if (set.filter_flag[n] == 0) appendValue(out, writtenY(state, set, n));
    out += kLineEnd;
    out += "***";
    out += kLineEnd;
}

void appendText(std::string& out, const char* text) {
    out += '"';
    out += text;
    out += '"';
    out += kLineEnd;
}

} // namespace

std::string modifiedDataText(const PlotState& state, DataLayout layout) {
    if (state.table)
        return savedTableText(*state.table,
                              {static_cast<double>(state.x_offset), static_cast<double>(state.y_offset),
                               static_cast<double>(state.y_offset1)});
    std::string out;
    const int sets = state.nsets < kSetSlots ? state.nsets : kSetSlots;
    for (int i = 0; i < sets; ++i) {
        if (layout == DataLayout::Columns)
            appendColumnBlock(out, state, state.dat[i]);
        else
            appendTransposedBlock(out, state, state.dat[i]);
    }
    for (int k = 0; k < 3; ++k)
        appendText(out, state.label[k]);
    for (int k = 0; k < kAnnotations; ++k)
        appendText(out, state.anno_msg[k]);
    out += "###";
    return out;
}

bool writeModifiedData(const PlotState& state, DataLayout layout, const std::string& path,
                       std::string& error) {
    const std::string text = modifiedDataText(state, layout);
    return writeFileAtomically(path, text.data(), text.size(), error);
}

void saveModifiedData(const PlotState& state, int command) {
    if (command != IDM_SAVE_DATA && command != IDM_SAVE_TRANSPOSED) return;
    // A table has no transposed form: it is saved as a table, row by row.
    if (state.table && command == IDM_SAVE_TRANSPOSED) return;
    const DataLayout layout = command == IDM_SAVE_DATA ? DataLayout::Columns : DataLayout::Transposed;

    FILEDLG pfdFiledlg;
    pfdFiledlg.fl = FDS_CENTER | FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB;
    pfdFiledlg.pszTitle =
        layout == DataLayout::Columns ? "Select Modified Data O/P File" : "Select Transposed Data O/P File";
    // As the picture dialogs do: saved files are listed, and a bare name is a data file; a table
    // keeps the extension its delimiter is known by, so that it is read as a table again.
    if (!state.table) {
        pfdFiledlg.szFullFile = "*.dat";
        pfdFiledlg.filters = {"Data file (*.dat)", "All files (*)"};
    } else if (state.table->table.delimiter == '\t') {
        pfdFiledlg.szFullFile = "*.tsv";
        pfdFiledlg.filters = {"Table (*.tsv)", "All files (*)"};
    } else {
        pfdFiledlg.szFullFile = "*.csv";
        pfdFiledlg.filters = {"Table (*.csv)", "All files (*)"};
    }
    WinFileDlg(pfdFiledlg);
    if (pfdFiledlg.lReturn == DID_CANCEL) return;

    std::string error;
    if (!writeModifiedData(state, layout, nameWithExtension(pfdFiledlg), error))
        WinMessageBox(error, kSaveErrorTitle, MB_OK);
}
