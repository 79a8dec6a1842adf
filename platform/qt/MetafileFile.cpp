/*
 * Hands the recording to savePicture and passes its result back.
 */
#include "platform/qt/MetafileFile.h"

#include "platform/qt/PictureFile.h"

bool saveMetafile(const Recording& recording, const std::string& path, std::string& error) {
    return savePicture(recording, path, error);
}
