#include "plot/render/left_out_note.h"

#include "platform/gpi/PlotFont.h"
#include "plot/render/page_math.h"
#include "plot/render/right_axis_sets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNoteGap = 0.2; // ems between the X caption and the note

} // namespace

void drawLeftOutNote(const PlotState& state, HPS hps, const SIZEF& box, double above) {
    const std::string note = leftOutSetsText(state, rightSetsLeftOut(state), kNoteNames);
    if (note.empty()) return;
    GpiSetCharAngle(hps, GRADIENTL{1, 0});
    GpiSetCharBox(hps, box);
    // Ending at the frame's right edge: the foot's left is where annotations start out.
    const double width = plotTextAdvance(note) / 1000.0 * box.cx / 65536.0;
    const double em = box.cy / 65536.0;
    const double baseline =
        std::max(above - kNoteGap * em - kPlotFontAscender * em / 1000.0, kPlotFontDescender * em / 1000.0);
    const POINTL start{truncateToPage(PlotState::ptl2.x - width), truncateToPage(std::round(baseline))};
    GpiCharStringAt(hps, start, static_cast<long>(note.size()), note.c_str());
}
