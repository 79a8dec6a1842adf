/*
 * Drives the plot window from a table that gives each command id an effect and the steps that
 * follow it. onCommand runs the effect, then rescales, records and invalidates in that order,
 * because the recording is made from the scaled state and the paint plays the recording. Bitmap
 * requests travel as flags in the plot state: the command sets one and asks for a repaint, and
 * onPaint hands it over after drawing. Resizing in the clear style and clicks on the legend record
 * anew without going through the table. The plot state, host and message sink are held by
 * reference and must outlive the procedure.
 */
#include "plot/window/core/ClientWndProc.h"

#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/render/legend.h"
#include "plot/render/makemetafile.h"
#include "plot/render/right_axis_sets.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

// One row per menu command: its id, its own effect, and the steps that follow it.
struct CommandRow {
    int id;
    // A plain function pointer, so effects cannot capture anything and reach the window through
    // `proc`; the id lets one function serve several rows.
    void (*effect)(ClientWndProc& proc, int id);
    CommandSteps steps;
};

constexpr CommandSteps kNoSteps{};
constexpr CommandSteps kRepaint{false, false, true}; // the next paint makes the bitmap
constexpr CommandSteps kRedraw{false, true, true};
constexpr CommandSteps kRescale{true, true, true};

// Commands that select an option store their own id in its field.
template <int PlotState::*field> void setOption(ClientWndProc& proc, int id) {
    proc.state.*field = id;
}

// A time axis is a linear one: from a logarithmic or decibel X it needs the linear scale.
void toggleTimeAxis(ClientWndProc& proc, int) {
    // Toggled from isTimeAxis(), the kind in effect, rather than from the stored field.
    proc.state.time_axis = !proc.state.isTimeAxis();
    if (proc.state.xlog == IDM_X_LINEAR) keepTimeAxisOnTheCalendar(proc.state, proc.messages);
    // A change of the X kind needs the steps of kRescale, but this command's row has kRedraw, so
    // that a toggle on a linear X leaves the zoom history alone. The two steps are therefore made
    // here.
    if (!proc.state.time_axis || proc.state.xlog == IDM_X_LINEAR) return;
    proc.state.xlog = IDM_X_LINEAR;
    proc.view.dropHistory();
    autoscale(proc.state, proc.messages);
}

// Beside a logarithmic or decibel left axis the style decides whether the right axis has a scale
// of its own; where it has sets, the scale is made anew, as for a new axis kind.
void toggleStyle(ClientWndProc& proc, int) {
    PlotState& state = proc.state;
    // Worked out before the style is switched, since both tests describe the right axis as it
    // stands under the old style: it has a scale now, or it has sets that are being left out.
    const bool rightAxisChanges = (state.ylog == IDM_Y_LOG || state.ylog == IDM_Y_DB) &&
                                  (state.rt_axis != 0 || !rightSetsLeftOut(state).empty());
    state.style = state.style == PlotStyle::Clear ? PlotStyle::Classic : PlotStyle::Clear;
    if (!rightAxisChanges) return;
    proc.view.dropHistory();
    autoscale(state, proc.messages);
}

// Leaving the polar form through a Y command stores ylog alone, so X stays linear afterwards,
// whatever it was before.
void setPolar(ClientWndProc& proc, int id) {
    proc.state.xlog = IDM_X_LINEAR;
    proc.state.ylog = id;
}

// findCommand takes the first row that matches, so an id must not appear twice. A row whose effect
// changes an axis kind needs kRescale, or an effect that scales by itself as toggleTimeAxis does;
// otherwise the picture would be recorded with limits of the old kind.
const CommandRow kCommands[] = {
    {IDM_ABOUT, [](ClientWndProc& p, int) { p.host.showAbout(p.state.szTitle); }, kNoSteps},
    {IDM_HELP, [](ClientWndProc& p, int) { p.host.showHelp(); }, kNoSteps},
    {IDM_FILE_ANOTHER, [](ClientWndProc& p, int) { p.host.selectAnotherFile(); }, kNoSteps},
    {IDM_EXIT,
     [](ClientWndProc& p, int) {
         p.state.return_value = 0;
         p.host.postQuit();
     },
     kNoSteps},
    {IDM_SAVE_DATA, [](ClientWndProc& p, int) { p.host.saveModifiedData(false); }, kNoSteps},
    {IDM_SAVE_TRANSPOSED, [](ClientWndProc& p, int) { p.host.saveModifiedData(true); }, kNoSteps},
    {IDM_SAVE_META, [](ClientWndProc& p, int) { p.host.saveMetafileAs(p); }, kNoSteps},
    {IDM_COPY_META, [](ClientWndProc& p, int) { p.host.CopyMetafile(p.fileRecording()); }, kNoSteps},
    {IDM_COPY_BITMAP, [](ClientWndProc& p, int) { p.state.Copy_Bitmap = 1; }, kRepaint},
    {IDM_SAVE_BITMAP, [](ClientWndProc& p, int) { p.state.Save_Bitmap = 1; }, kRepaint},
    {IDM_ANNOTATE, [](ClientWndProc& p, int) { p.host.runAnnotateDialog(); }, kRedraw},
    {IDM_MODIFY, [](ClientWndProc& p, int) { p.view.setLimitsByHand([&p] { p.host.runModifyDialog(); }); },
     kRedraw},
    {IDM_LABEL_AUTO, setOption<&PlotState::labl_cnvt>, kRedraw},
    {IDM_LABEL_SCI, setOption<&PlotState::labl_cnvt>, kRedraw},
    {IDM_LABEL_FIXED, setOption<&PlotState::labl_cnvt>, kRedraw},
    {IDM_LABEL_NONE, setOption<&PlotState::labl_cnvt>, kRedraw},
    {IDM_INTERP_LINE, setOption<&PlotState::interpolation>, kRedraw},
    {IDM_INTERP_SMOOTH, setOption<&PlotState::interpolation>, kRedraw},
    {IDM_INTERP_SPLINE, setOption<&PlotState::interpolation>, kRedraw},
    {IDM_MARKERS_ON, setOption<&PlotState::markers_on>, kRedraw},
    {IDM_MARKERS_OFF, setOption<&PlotState::markers_on>, kRedraw},
    {IDM_LINE_NONE,
     [](ClientWndProc& p, int) {
         p.state.line_vis = IDM_LINE_NONE;
         p.state.markers_on = IDM_MARKERS_ON;
     },
     kRedraw},
    {IDM_LINE_RESTORE,
     [](ClientWndProc& p, int) {
         // The markers go off even if they were already on before the line was hidden.
         p.state.line_vis = IDM_LINE_RESTORE;
         p.state.markers_on = IDM_MARKERS_OFF;
     },
     kRedraw},
    {IDM_LINE_SOLID, setOption<&PlotState::line_type>, kRedraw},
    {IDM_LINE_AUTO, setOption<&PlotState::line_type>, kRedraw},
    {IDM_COLOR_AUTO, setOption<&PlotState::line_color>, kRedraw},
    {IDM_COLOR_BLACK, setOption<&PlotState::line_color>, kRedraw},
    {IDM_WIDTH_THICK, setOption<&PlotState::line_width>, kRedraw},
    {IDM_WIDTH_THIN, setOption<&PlotState::line_width>, kRedraw},
    {IDM_X_LINEAR, setOption<&PlotState::xlog>, kRescale},
    {IDM_X_LOG, setOption<&PlotState::xlog>, kRescale},
    {IDM_X_DB, setOption<&PlotState::xlog>, kRescale},
    {IDM_Y_LINEAR, setOption<&PlotState::ylog>, kRescale},
    {IDM_Y_LOG, setOption<&PlotState::ylog>, kRescale},
    {IDM_Y_DB, setOption<&PlotState::ylog>, kRescale},
    {IDM_POLAR_CCW, setPolar, kRescale},
    {IDM_POLAR_CW, setPolar, kRescale},
    // The window re-records after a reload that it takes.
    {IDM_RELOAD, [](ClientWndProc& p, int) { p.host.reloadFile(); }, kNoSteps},
    {IDM_RELOAD_ON_CHANGE, [](ClientWndProc& p, int) { p.host.toggleReloadOnChange(); }, kNoSteps},
    {IDM_ZOOM_IN, [](ClientWndProc& p, int) { p.view.zoomStep(true); }, kRedraw},
    {IDM_ZOOM_OUT, [](ClientWndProc& p, int) { p.view.zoomStep(false); }, kRedraw},
    {IDM_VIEW_BACK, [](ClientWndProc& p, int) { p.view.back(); }, kRedraw},
    {IDM_VIEW_FORWARD, [](ClientWndProc& p, int) { p.view.forward(); }, kRedraw},
    // Home is the autoscaled picture without a history, every set shown.
    {IDM_VIEW_HOME, [](ClientWndProc& p, int) { p.state.hiddenSets.clear(); }, kRescale},
    {IDM_FIT_Y, [](ClientWndProc& p, int) { p.view.fitYToVisibleX(); }, kRedraw},
    {IDM_TIME_AXIS, toggleTimeAxis, kRedraw},
    // The legend's choice goes from what is shown, whether the style or the user chose it.
    {IDM_LEGEND,
     [](ClientWndProc& p, int) {
         // The first use replaces ByStyle with a fixed choice; from then on the command alternates
         // between Hidden and Shown.
         p.state.legend = legendShown(p.state) ? LegendChoice::Hidden : LegendChoice::Shown;
     },
     kRedraw},
    // The scale stays: it was made with every set.
    {IDM_SHOW_ALL_SETS, [](ClientWndProc& p, int) { p.state.hiddenSets.clear(); }, kRedraw},
    // The style stays as chosen here across reloads; another file starts with its own.
    {IDM_CLEAR_STYLE, toggleStyle, kRedraw},
};

const CommandRow* findCommand(int id) {
    for (const CommandRow& row : kCommands)
        if (row.id == id) return &row;
    return nullptr;
}

} // namespace

CommandSteps commandSteps(int id) {
    const CommandRow* row = findCommand(id);
    return row ? row->steps : kNoSteps;
}

// The first recording is made by the caller and is not counted in recording_count.
ClientWndProc::ClientWndProc(PlotState& state, WindowHost& host, Recording hmf, MessageSink& messages)
    : state(state), host(host), hmf(std::move(hmf)), messages(messages) {}

// Leaves cx and cy at 0, so the first onSize with a client that is not empty counts as a resize.
void ClientWndProc::onCreate(const RECTL& client) {
    rcl = client;
}

void ClientWndProc::onSize(const RECTL& client) {
    rcl = client;
    // Compared before cx and cy are overwritten below. Window coordinates count y upwards, so the
    // height is top minus bottom.
    const bool resized = cx != rcl.xRight - rcl.xLeft || cy != rcl.yTop - rcl.yBottom;
    cx = rcl.xRight - rcl.xLeft;
    cy = rcl.yTop - rcl.yBottom;
    // A classic recording is merely stretched by the paint and serves any size, while a clear one
    // is made for the client's size and has to be replaced.
    if (resized && state.style == PlotStyle::Clear) rerecord();
    host.invalidate();
}

void ClientWndProc::onCommand(int id) {
    const CommandRow* row = findCommand(id);
    if (!row) return;
    row->effect(*this, id);
    // A new scale (a new axis kind, Home) ends every zoomed view: their limits belong to the old one.
    if (row->steps.rescale) {
        view.dropHistory();
        autoscale(state, messages);
    }
    if (row->steps.rerecord) rerecord();
    if (row->steps.repaint) host.invalidate();
}

void ClientWndProc::paintPicture(PaintSurface& surface) {
    // The page is 500 by 375 units and the factor is 16.16 fixed point: cx = 1000 gives 131072,
    // which is 2.0. Multiplying first keeps the fraction; with a 32-bit long the product fits up
    // to cx = 32767.
    transform_x = (cx * 65536) / 500;
    transform_y = (cy * 65536) / 375;
    surface.fillWhite(rcl);

    ok = surface.playMetaFile(hmf, transform_x, transform_y, errorid);
    // An errorid of 0x00042001, for example, splits into code 0x2001 and severity 4.
    errorcode = errorid & 0xFFFFu;
    errorsev = errorid >> 16;
    char text[80];
    std::snprintf(text, sizeof text, "Error playing Metafile.Code=%X Severity=%X return=%X", errorcode,
                  errorsev, static_cast<unsigned>(ok));
    // Set after every playback, successful ones included; ok tells whether it reports a failure.
    errormsg = text;
    if (ok == 0) WinMessageBox(errormsg, "ORBINAX/2", MB_OK);
}

PaintOutputs ClientWndProc::onPaint(PaintSurface& surface) {
    paintPicture(surface);
    return takePaintOutputs();
}

bool ClientWndProc::clickLegend(POINTL page) {
    if (!legendShown(state)) return false;
    // Laid out for the same target as the window's recording, so the entry found is the one drawn
    // under the pointer.
    const int place = legendEntryAt(legendLayout(state, target()), page);
    if (place < 0) return false;
    std::vector<bool>& hidden = state.hiddenSets;
    const auto at = static_cast<std::size_t>(place);
    // The vector may be shorter than the list of sets, and a set past its end counts as shown. A
    // click on place 3 while it is empty grows it to four entries, all false, before the toggle
    // sets the last one.
    if (hidden.size() <= at) hidden.resize(at + 1, false);
    hidden[at] = !hidden[at];
    rerecordAndRepaint();
    return true;
}

PaintOutputs ClientWndProc::takePaintOutputs() {
    const PaintOutputs outputs{state.Copy_Meta != 0, state.Copy_Bitmap != 0, state.Save_Bitmap != 0};
    // Cleared as they are handed over, so that a later paint does not copy or save a second time.
    state.Copy_Meta = state.Copy_Bitmap = state.Save_Bitmap = 0;
    return outputs;
}

void ClientWndProc::rerecord() {
    hmf = makemetafile(state, target());
    ++recording_count;
}

TargetGeometry ClientWndProc::target() const {
    return targetGeometry(int(cx), int(cy), devicePixelRatio);
}

Recording ClientWndProc::fileRecording() {
    if (state.style == PlotStyle::Classic) return hmf;
    // Leaves hmf and recording_count untouched, so saving or copying does not change what the
    // window plays.
    return makemetafile(state);
}

void ClientWndProc::rerecordAndRepaint() {
    rerecord();
    host.invalidate();
}
