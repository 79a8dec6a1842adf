#include "platform/qt/PdfWriter.h"

#include "platform/files/AtomicFile.h"
#include "platform/qt/Playback.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

QByteArray recordingToPdf(const Recording& recording, std::string& error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // One device unit per point, so that cosmetic line widths are points as in the SVG file.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(recording.page.cx, recording.page.cy), QPageSize::Point,
                                     QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Orbinax"));
        QPainter painter(&writer);
        // A white page, as in the window and the bitmaps: a viewer need not show paper behind it.
        painter.fillRect(QRect(0, 0, recording.page.cx, recording.page.cy), Qt::white);
        if (!GpiPlayMetaFile(painter, recording, viewingScale(recording.page.cx, recording.page.cx),
                             viewingScale(recording.page.cy, recording.page.cy), recording.page.cy)) {
            error = "Cannot draw the picture into a PDF document";
            return {};
        }
    }
    buffer.close();
    return bytes;
}

bool writePdf(const Recording& recording, const std::string& path, std::string& error) {
    const QByteArray bytes = recordingToPdf(recording, error);
    if (bytes.isEmpty()) return false;
    return writeFileAtomically(path, bytes.constData(), static_cast<size_t>(bytes.size()), error);
}
