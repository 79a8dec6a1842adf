#include "platform/qt/MetafileFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/gpi/SvgWriter.h"
#include "platform/qt/PdfWriter.h"

#include <algorithm>
#include <cctype>

namespace {

bool endsWithPdf(const std::string& path) {
    constexpr std::string_view suffix = ".pdf";
    if (path.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), path.end() - suffix.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

bool saveMetafile(const Recording& recording, const std::string& path, std::string& error) {
    if (endsWithPdf(path)) return writePdf(recording, path, error);
    const std::string svg = recordingToSvg(recording);
    return writeFileAtomically(path, svg.data(), svg.size(), error);
}
