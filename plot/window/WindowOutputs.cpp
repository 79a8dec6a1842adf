#include "plot/window/WindowOutputs.h"

#include "platform/qt/Clipboard.h"
#include "platform/qt/PictureFile.h"
#include "platform/win/FileNames.h"
#include "platform/win/WinServices.h"
#include "plot/PlotState.h"
#include "plot/window/QPainterSurface.h"
#include "plot/window/core/AbnormalTermination.h"
#include "plot/window/core/BatchMessages.h"
#include "plot/window/core/ClientWndProc.h"
#include "plot/window/core/SaveData.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A batch run ends with its first bitmap output. What it put on the clipboard stays there.
[[noreturn]] void endBatchRun() {
    keepClipboardAfterExit();
    abnormalTermination();
}

// A file the user asked for could not be written. Nobody watches a batch run: there the reason
// goes to standard error.
void reportWriteFailure(const PlotState& state, const std::string& error) {
    if (state.action_code == 1)
        std::fprintf(stderr, "ORBINAX/2: %s\n", error.c_str());
    else
        WinMessageBox(error, kSaveErrorTitle, MB_OK);
}

// The picture files are SVG or PDF, and bitmap or PNG, whatever the platform's own formats were:
// the dialogs offer those, so that saved files are listed and a bare name gets the usual extension.
const std::vector<std::string> kPictureFilters = {"SVG picture (*.svg)", "PDF document (*.pdf)",
                                                  "All files (*)"};
const std::vector<std::string> kBitmapFilters = {"Bitmap (*.bmp)", "PNG picture (*.png)", "All files (*)"};

FILEDLG saveAsDialog(const PlotState& state, const char* pattern, const char* title,
                     const std::vector<std::string>& filters) {
    FILEDLG pfdFiledlg;
    pfdFiledlg.fl = FDS_CENTER | FDS_SAVEAS_DIALOG | FDS_ENABLEFILELB;
    pfdFiledlg.szFullFile = state.output_name.empty() ? pattern : state.output_name;
    pfdFiledlg.pszTitle = title;
    pfdFiledlg.filters = filters;
    return pfdFiledlg;
}

// The picture as the window shows it, played into an image of the client's size in device pixels:
// on a hi-DPI screen the bitmap has the pixels the window shows, its lines and markers as wide.
QImage capturePicture(ClientWndProc& proc, double devicePixelRatio) {
    const QSize logical(int(proc.cx), int(proc.cy));
    QImage picture(logical * devicePixelRatio, QImage::Format_RGB32);
    if (picture.isNull()) return picture; // a client without area has no picture
    picture.setDevicePixelRatio(devicePixelRatio);
    {
        QPainter painter(&picture);
        QPainterSurface surface(painter, logical.height(), SurfaceTarget::Bitmap);
        proc.paintPicture(surface);
    }
    // Other programs take the bitmap pel for pel.
    picture.setDevicePixelRatio(1);
    return picture;
}

void saveBitmapAs(ClientWndProc& proc, const QImage& picture) {
    const PlotState& state = proc.state;
    FILEDLG pfdFiledlg = saveAsDialog(state, "*.bmp", "Select Bitmap O/P File", kBitmapFilters);
    if (state.action_code != 1) {
        WinFileDlg(pfdFiledlg);
        if (pfdFiledlg.lReturn == DID_CANCEL) return;
        pfdFiledlg.szFullFile = nameWithExtension(pfdFiledlg);
    } else if (state.output_name.size() < 2) {
        reportWriteFailure(state, shortBitmapNameMessage(state.output_name));
        endBatchRun();
    }
    std::string error;
    if (!savePictureFile(proc.hmf, picture, pfdFiledlg.szFullFile, PictureFormat::Bmp, error))
        reportWriteFailure(state, error);
}

} // namespace

bool carryOutPaintOutputs(ClientWndProc& proc, const PaintOutputs& outputs, double devicePixelRatio) {
    if (outputs.copyMetafile) CopyMetafile(proc.fileRecording());
    if (!outputs.copyBitmap && !outputs.saveBitmap) return false;

    const PlotState& state = proc.state;
    const QImage picture = capturePicture(proc, devicePixelRatio);
    if (outputs.copyBitmap) {
        copyBitmapToClipboard(picture);
        if (state.action_code == 1) endBatchRun();
    }
    if (!outputs.saveBitmap) return false;
    saveBitmapAs(proc, picture);
    if (state.action_code == 1) endBatchRun();
    return true;
}

void saveMetafileAs(ClientWndProc& proc) {
    FILEDLG pfdFiledlg = saveAsDialog(proc.state, "*.svg", "Select Meta O/P File", kPictureFilters);
    WinFileDlg(pfdFiledlg);
    if (pfdFiledlg.lReturn == DID_CANCEL) return;
    pfdFiledlg.szFullFile = nameWithExtension(pfdFiledlg);
    std::string error;
    if (!savePicture(proc.fileRecording(), pfdFiledlg.szFullFile, QSize(), error))
        reportWriteFailure(proc.state, error);
    proc.rerecord();
}
