/*
 * Picks a file format from the path and passes the recording to that format's writer. Both public
 * savers meet in one helper: one brings a ready image and a fallback format, the other a pel size
 * with SVG as the fallback. Only the pel formats use the image or the size; PDF and SVG are
 * written from the recording.
 */
#include "platform/qt/PictureFile.h"

#include "platform/files/PlottedDataFile.h"
#include "platform/files/SvgFile.h"
#include "platform/qt/BitmapFile.h"
#include "platform/qt/PdfWriter.h"
#include "platform/qt/Playback.h"

#include <QPainter>

QImage pictureOnWhite(const Recording& recording, QSize pels) {
    // One side of zero or less makes the whole size empty, and then both sides come from the page.
    const int width = pels.isEmpty() ? recording.page.cx : pels.width();
    const int height = pels.isEmpty() ? recording.page.cy : pels.height();
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // Each axis has its own 16.16 factor: 1000 pels over a 500-unit page give 131072, a doubling.
    GpiPlayMetaFile(painter, recording, viewingScale(width, recording.page.cx),
                    viewingScale(height, recording.page.cy), height);
    return picture;
}

namespace {

// A null `shown` draws the recording at `pels` for the pel formats.
bool savePictureAt(const Recording& recording, const QImage& shown, QSize pels, const std::string& path,
                   PictureFormat fallback, std::string& error) {
    // Checked before a writer is chosen, so the refusal holds for every format.
    if (isPlottedDataFile(path, error)) return false;
    PictureFormat format = pictureFormatOf(path);
    if (format == PictureFormat::Other) format = fallback;
    switch (format) {
    case PictureFormat::Pdf:
        return writePdf(recording, path, error);
    case PictureFormat::Png:
    case PictureFormat::Bmp:
        // The bitmap writer tells the two apart by the same name.
        return saveBitmapFile(shown.isNull() ? pictureOnWhite(recording, pels) : shown, path, error);
    case PictureFormat::Svg:
    // Reached when the fallback names no format either; SVG is written then.
    case PictureFormat::Other:
        break;
    }
    return writeSvgFile(recording, path, error);
}

} // namespace

bool savePictureFile(const Recording& recording, const QImage& shown, const std::string& path,
                     PictureFormat fallback, std::string& error) {
    return savePictureAt(recording, shown, QSize(), path, fallback, error);
}

bool savePicture(const Recording& recording, const std::string& path, QSize pels, std::string& error) {
    return savePictureAt(recording, QImage(), pels, path, PictureFormat::Svg, error);
}
