#include "platform/qt/PictureFile.h"

#include "platform/files/PlottedDataFile.h"
#include "platform/files/SvgFile.h"
#include "platform/qt/BitmapFile.h"
#include "platform/qt/PdfWriter.h"
#include "platform/qt/Playback.h"

#include <QPainter>

namespace {

// The recording drawn on white at its page size, one pel per page unit.
QImage pictureAtPageSize(const Recording& recording) {
    const int width = recording.page.cx, height = recording.page.cy;
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    GpiPlayMetaFile(painter, recording, viewingScale(width, width), viewingScale(height, height), height);
    return picture;
}

} // namespace

bool savePictureFile(const Recording& recording, const QImage& shown, const std::string& path,
                     PictureFormat fallback, std::string& error) {
    if (isPlottedDataFile(path, error)) return false;
    PictureFormat format = pictureFormatOf(path);
    if (format == PictureFormat::Other) format = fallback;
    switch (format) {
    case PictureFormat::Pdf:
        return writePdf(recording, path, error);
    case PictureFormat::Png:
    case PictureFormat::Bmp:
        // The bitmap writer tells the two apart by the same name.
        return saveBitmapFile(shown.isNull() ? pictureAtPageSize(recording) : shown, path, error);
    case PictureFormat::Svg:
    case PictureFormat::Other:
        break;
    }
    return writeSvgFile(recording, path, error);
}

bool savePicture(const Recording& recording, const std::string& path, std::string& error) {
    return savePictureFile(recording, QImage(), path, PictureFormat::Svg, error);
}
