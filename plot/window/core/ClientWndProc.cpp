#include "plot/window/core/ClientWndProc.h"

#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/render/autoscale.h"
#include "plot/render/makemetafile.h"

#include <cstdio>
#include <utility>

CommandSteps command_steps(int id) {
    constexpr CommandSteps redraw{false, true, true};
    switch (id) {
    case IDM_COPY_BITMAP:
    case IDM_SAVE_BITMAP:
        return {false, false, true}; // the next paint makes the bitmap
    case IDM_ANNOTATE:
    case IDM_MODIFY:
    case IDM_LABEL_AUTO:
    case IDM_LABEL_SCI:
    case IDM_LABEL_FIXED:
    case IDM_LABEL_NONE:
    case IDM_INTERP_LINE:
    case IDM_INTERP_SMOOTH:
    case IDM_INTERP_SPLINE:
    case IDM_MARKERS_ON:
    case IDM_MARKERS_OFF:
    case IDM_LINE_SOLID:
    case IDM_LINE_AUTO:
    case IDM_COLOR_AUTO:
    case IDM_COLOR_BLACK:
    case IDM_LINE_NONE:
    case IDM_LINE_RESTORE:
    case IDM_WIDTH_THICK:
    case IDM_WIDTH_THIN:
        return redraw;
    case IDM_X_LINEAR:
    case IDM_X_LOG:
    case IDM_X_DB:
    case IDM_Y_LINEAR:
    case IDM_Y_LOG:
    case IDM_Y_DB:
    case IDM_POLAR_CCW:
    case IDM_POLAR_CW:
        return {true, true, true};
    default:
        return {};
    }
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
    switch (id) {
    case IDM_ABOUT:
        host.showAbout(state.szTitle);
        break;
    case IDM_COPY_META:
        host.copyMetafile(hmf);
        break;
    case IDM_COPY_BITMAP:
        state.Copy_Bitmap = 1;
        break;
    case IDM_SAVE_BITMAP:
        state.Save_Bitmap = 1;
        break;
    case IDM_ANNOTATE:
        host.runAnnotateDialog();
        break;
    case IDM_MODIFY:
        host.runModifyDialog();
        break;
    case IDM_LABEL_AUTO:
    case IDM_LABEL_SCI:
    case IDM_LABEL_FIXED:
    case IDM_LABEL_NONE:
        state.labl_cnvt = id;
        break;
    case IDM_INTERP_LINE:
    case IDM_INTERP_SMOOTH:
    case IDM_INTERP_SPLINE:
        state.interpolation = id;
        break;
    case IDM_MARKERS_ON:
    case IDM_MARKERS_OFF:
        state.markers_on = id;
        break;
    case IDM_FILE_ANOTHER:
        state.return_value = 1;
        host.postQuit();
        break;
    case IDM_EXIT:
        state.return_value = 0;
        host.postQuit();
        break;
    case IDM_SAVE_DATA:
        host.saveModifiedData(false);
        break;
    case IDM_SAVE_TRANSPOSED:
        host.saveModifiedData(true);
        break;
    case IDM_SAVE_META:
        host.saveMetafileAs(*this);
        break;
    case IDM_LINE_SOLID:
    case IDM_LINE_AUTO:
        state.line_type = id;
        break;
    case IDM_COLOR_AUTO:
    case IDM_COLOR_BLACK:
        state.line_color = id;
        break;
    case IDM_LINE_NONE:
        state.line_vis = IDM_LINE_NONE;
        state.markers_on = IDM_MARKERS_ON;
        break;
    case IDM_LINE_RESTORE:
        state.line_vis = IDM_LINE_RESTORE;
        state.markers_on = IDM_MARKERS_OFF;
        break;
    case IDM_WIDTH_THICK:
    case IDM_WIDTH_THIN:
        state.line_width = id;
        break;
    case IDM_X_LINEAR:
    case IDM_X_LOG:
    case IDM_X_DB:
        state.xlog = id;
        break;
    case IDM_Y_LINEAR:
    case IDM_Y_LOG:
    case IDM_Y_DB:
        state.ylog = id;
        break;
    case IDM_POLAR_CCW:
    case IDM_POLAR_CW:
        state.xlog = IDM_X_LINEAR;
        state.ylog = id;
        break;
    case IDM_HELP:
        host.showHelp();
        break;
    default:
        return;
    }

    const CommandSteps steps = command_steps(id);
    if (steps.rescale) autoscale(state, boxes);
    if (steps.rerecord) rerecord();
    if (steps.repaint) host.invalidate();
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

void ClientWndProc::on_paint(PaintSurface& surface) {
    auto draw = [&] {
        paint_picture(surface);
        if (state.Copy_Meta) {
            host.copyMetafile(hmf);
            state.Copy_Meta = 0;
        }
    };
    draw();
    // A bitmap file request (written or cancelled) leaves the flags clear and the window is
    // drawn once more; a clipboard copy alone does not need that.
    if ((state.Copy_Bitmap || state.Save_Bitmap) && host.captureBitmap(*this)) draw();
}

void ClientWndProc::rerecord() {
    hmf = makemetafile(state);
    ++recording_count;
}

void ClientWndProc::rerecord_and_repaint() {
    rerecord();
    host.invalidate();
}
