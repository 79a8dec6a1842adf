#include "plot/window/core/ClientWndProc.h"

#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/render/makemetafile.h"

#include <cstdio>
#include <utility>

namespace {

// One row per menu command: its id, its own effect, and the steps that follow it.
struct CommandRow {
    int id;
    void (*effect)(ClientWndProc& proc, int id);
    CommandSteps steps;
};

constexpr CommandSteps kNoSteps{};
constexpr CommandSteps kRepaint{false, false, true}; // the next paint makes the bitmap
constexpr CommandSteps kRedraw{false, true, true};
constexpr CommandSteps kRescale{true, true, true};

void setLabels(ClientWndProc& proc, int id) {
    proc.state.labl_cnvt = id;
}
void setInterpolation(ClientWndProc& proc, int id) {
    proc.state.interpolation = id;
}
void setMarkers(ClientWndProc& proc, int id) {
    proc.state.markers_on = id;
}
void setLineType(ClientWndProc& proc, int id) {
    proc.state.line_type = id;
}
void setLineColor(ClientWndProc& proc, int id) {
    proc.state.line_color = id;
}
void setLineWidth(ClientWndProc& proc, int id) {
    proc.state.line_width = id;
}
void setXAxis(ClientWndProc& proc, int id) {
    proc.state.xlog = id;
}
void setYAxis(ClientWndProc& proc, int id) {
    proc.state.ylog = id;
}
void setPolar(ClientWndProc& proc, int id) {
    proc.state.xlog = IDM_X_LINEAR;
    proc.state.ylog = id;
}

const CommandRow kCommands[] = {
    {IDM_ABOUT, [](ClientWndProc& p, int) { p.host.showAbout(p.state.szTitle); }, kNoSteps},
    {IDM_HELP, [](ClientWndProc& p, int) { p.host.showHelp(); }, kNoSteps},
    {IDM_FILE_ANOTHER,
     [](ClientWndProc& p, int) {
         p.state.return_value = 1;
         p.host.postQuit();
     },
     kNoSteps},
    {IDM_EXIT,
     [](ClientWndProc& p, int) {
         p.state.return_value = 0;
         p.host.postQuit();
     },
     kNoSteps},
    {IDM_SAVE_DATA, [](ClientWndProc& p, int) { p.host.saveModifiedData(false); }, kNoSteps},
    {IDM_SAVE_TRANSPOSED, [](ClientWndProc& p, int) { p.host.saveModifiedData(true); }, kNoSteps},
    {IDM_SAVE_META, [](ClientWndProc& p, int) { p.host.saveMetafileAs(p); }, kNoSteps},
    {IDM_COPY_META, [](ClientWndProc& p, int) { p.host.copyMetafile(p.hmf); }, kNoSteps},
    {IDM_COPY_BITMAP, [](ClientWndProc& p, int) { p.state.Copy_Bitmap = 1; }, kRepaint},
    {IDM_SAVE_BITMAP, [](ClientWndProc& p, int) { p.state.Save_Bitmap = 1; }, kRepaint},
    {IDM_ANNOTATE, [](ClientWndProc& p, int) { p.host.runAnnotateDialog(); }, kRedraw},
    {IDM_MODIFY, [](ClientWndProc& p, int) { p.host.runModifyDialog(); }, kRedraw},
    {IDM_LABEL_AUTO, setLabels, kRedraw},
    {IDM_LABEL_SCI, setLabels, kRedraw},
    {IDM_LABEL_FIXED, setLabels, kRedraw},
    {IDM_LABEL_NONE, setLabels, kRedraw},
    {IDM_INTERP_LINE, setInterpolation, kRedraw},
    {IDM_INTERP_SMOOTH, setInterpolation, kRedraw},
    {IDM_INTERP_SPLINE, setInterpolation, kRedraw},
    {IDM_MARKERS_ON, setMarkers, kRedraw},
    {IDM_MARKERS_OFF, setMarkers, kRedraw},
    {IDM_LINE_NONE,
     [](ClientWndProc& p, int) {
         p.state.line_vis = IDM_LINE_NONE;
         p.state.markers_on = IDM_MARKERS_ON;
     },
     kRedraw},
    {IDM_LINE_RESTORE,
     [](ClientWndProc& p, int) {
         p.state.line_vis = IDM_LINE_RESTORE;
         p.state.markers_on = IDM_MARKERS_OFF;
     },
     kRedraw},
    {IDM_LINE_SOLID, setLineType, kRedraw},
    {IDM_LINE_AUTO, setLineType, kRedraw},
    {IDM_COLOR_AUTO, setLineColor, kRedraw},
    {IDM_COLOR_BLACK, setLineColor, kRedraw},
    {IDM_WIDTH_THICK, setLineWidth, kRedraw},
    {IDM_WIDTH_THIN, setLineWidth, kRedraw},
    {IDM_X_LINEAR, setXAxis, kRescale},
    {IDM_X_LOG, setXAxis, kRescale},
    {IDM_X_DB, setXAxis, kRescale},
    {IDM_Y_LINEAR, setYAxis, kRescale},
    {IDM_Y_LOG, setYAxis, kRescale},
    {IDM_Y_DB, setYAxis, kRescale},
    {IDM_POLAR_CCW, setPolar, kRescale},
    {IDM_POLAR_CW, setPolar, kRescale},
    // The window re-records after a reload that it takes.
    {IDM_RELOAD, [](ClientWndProc& p, int) { p.host.reloadFile(); }, kNoSteps},
    {IDM_RELOAD_ON_CHANGE, [](ClientWndProc& p, int) { p.host.toggleReloadOnChange(); }, kNoSteps},
};

const CommandRow* findCommand(int id) {
    for (const CommandRow& row : kCommands)
        if (row.id == id) return &row;
    return nullptr;
}

} // namespace

CommandSteps command_steps(int id) {
    const CommandRow* row = findCommand(id);
    return row ? row->steps : kNoSteps;
}

ClientWndProc::ClientWndProc(PlotState& state, WindowHost& host, Recording hmf)
    : state(state), host(host), hmf(std::move(hmf)) {}

void ClientWndProc::on_create(const RECTL& client) {
    rcl = client;
}

void ClientWndProc::on_size(const RECTL& client) {
    rcl = client;
    cx = rcl.xRight - rcl.xLeft;
    cy = rcl.yTop - rcl.yBottom;
    host.invalidate();
}

void ClientWndProc::on_command(int id) {
    const CommandRow* row = findCommand(id);
    if (!row) return;
    row->effect(*this, id);
    if (row->steps.rescale) autoscale(state, boxes);
    if (row->steps.rerecord) rerecord();
    if (row->steps.repaint) host.invalidate();
}

void ClientWndProc::paint_picture(PaintSurface& surface) {
    transform_x = (cx * 65536) / 500;
    transform_y = (cy * 65536) / 375;
    surface.fillWhite(rcl);

    ok = surface.playMetaFile(hmf, transform_x, transform_y, errorid);
    errorcode = errorid & 0xFFFFu;
    errorsev = errorid >> 16;
    char text[80];
    std::snprintf(text, sizeof text, "Error playing Metafile.Code=%X Severity=%X return=%X", errorcode,
                  errorsev, static_cast<unsigned>(ok));
    errormsg = text;
    if (ok == 0) WinMessageBox(errormsg, "ORBINAX/2", MB_OK);
}

PaintOutputs ClientWndProc::on_paint(PaintSurface& surface) {
    paint_picture(surface);
    return takePaintOutputs();
}

PaintOutputs ClientWndProc::takePaintOutputs() {
    const PaintOutputs outputs{state.Copy_Meta != 0, state.Copy_Bitmap != 0, state.Save_Bitmap != 0};
    state.Copy_Meta = state.Copy_Bitmap = state.Save_Bitmap = 0;
    return outputs;
}

void ClientWndProc::rerecord() {
    hmf = makemetafile(state);
    ++recording_count;
}

void ClientWndProc::rerecord_and_repaint() {
    rerecord();
    host.invalidate();
}
