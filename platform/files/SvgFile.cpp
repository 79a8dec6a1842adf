/*
 * Streams the SVG text piece by piece into an AtomicFile; the first failure ends the chain, so
 * commit is reached only after the writer reported success.
 */
#include "platform/files/SvgFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/gpi/SvgWriter.h"

bool writeSvgFile(const Recording& recording, const std::string& path, std::string& error) {
    AtomicFile file(path);
    const bool written =
        file.open() &&
        writeRecordingAsSvg(
            recording, [&file](std::string_view piece) { return file.write(piece.data(), piece.size()); }) &&
        file.commit();
    if (!written) error = file.error();
    return written;
}
