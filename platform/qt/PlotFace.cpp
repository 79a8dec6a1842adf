/*
 * Builds the font for a plot's texts and turns their stored bytes into the string drawn with it.
 */
#include "platform/qt/PlotFace.h"

#include "platform/gpi/PlotFont.h"

#include <QStringList>

QFont plotFace() {
    QFont face;
    const QStringList families = {"Nimbus Sans", "Liberation Sans", "Helvetica", "Arial"};
    face.setFamilies(families);
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(kPlotFaceReferencePixels);
    face.setHintingPreference(QFont::PreferNoHinting);
    face.setKerning(false);
    // Latin text needs no shaping; without it no ligature changes an advance.
    face.setStyleStrategy(QFont::PreferNoShaping);
    return face;
}

QString plotTextString(std::string_view bytes) {
    std::u32string text = decodePlotText(bytes);
    // Filtered after decoding: bytes 0x80 to 0x9F are printable in code page 850 or parts of UTF-8
    // characters, while U+0080 to U+009F are controls.
    std::erase_if(text, [](char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); });
    return QString::fromStdU32String(text);
}
