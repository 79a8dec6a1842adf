#include "plot/render/left_out_note.h"

#include "platform/gpi/PlotFont.h"
#include "plot/render/page_math.h"
#include "plot/render/right_axis_sets.h"

namespace {

constexpr std::int32_t kNoteBaseline = 3; // page units above the page's foot, below the X caption

} // namespace

void drawLeftOutNote(const PlotState& state, HPS hps, const SIZEF& box) {
    const std::string note = leftOutSetsText(state, rightSetsLeftOut(state), kNoteNames);
    if (note.empty()) return;
    GpiSetCharAngle(hps, GRADIENTL{1, 0});
    GpiSetCharBox(hps, box);
    // Ending at the frame's right edge: the foot's left is where annotations start out.
    const double width = plotTextAdvance(note) / 1000.0 * box.cx / 65536.0;
    const POINTL start{truncateToPage(PlotState::ptl2.x - width), kNoteBaseline};
    GpiCharStringAt(hps, start, static_cast<long>(note.size()), note.c_str());
}
