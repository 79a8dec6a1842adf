#include "platform/qt/PictureFile.h"

#include "platform/files/PictureFormat.h"
#include "platform/qt/BitmapFile.h"
#include "platform/qt/MetafileFile.h"
#include "platform/qt/Playback.h"

#include <QImage>
#include <QPainter>

namespace {

// The picture on a white image of one pel per page unit.
QImage pageImage(const Recording& recording) {
    const int width = recording.page.cx, height = recording.page.cy;
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    GpiPlayMetaFile(painter, recording, viewingScale(width, width), viewingScale(height, height), height);
    return picture;
}

} // namespace

bool savePicture(const Recording& recording, const std::string& path, std::string& error) {
    switch (pictureFormatOf(path)) {
    case PictureFormat::Png:
    case PictureFormat::Bmp:
        return saveBitmapFile(pageImage(recording), path, error);
    default:
        return saveMetafile(recording, path, error);
    }
}
