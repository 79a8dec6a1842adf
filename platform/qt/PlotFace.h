// The outline face that stands in for the recording's logical font "Helvetica": a Helvetica-metric
// sans from the system's fonts (Nimbus Sans, else Liberation Sans), set up so that drawn advances
// are the face's design advances, the same numbers the text measurement of the drawing layer uses:
// no hinting, no kerning, no ligatures.
#pragma once

#include <QFont>
#include <QString>

#include <string_view>

// The face at kPlotFaceReferencePixels; a text is drawn at that size and scaled to its box, so
// that its advances keep their full precision at every size.
inline constexpr int kPlotFaceReferencePixels = 1000;
QFont plotFace();

// The characters a recorded text stands for (UTF-8 where valid, else code page 850), without the
// control characters, which are not drawn.
QString plotTextString(std::string_view bytes);
