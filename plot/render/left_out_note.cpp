#include "plot/render/left_out_note.h"

#include "plot/render/page_math.h"
#include "plot/render/right_axis_sets.h"
#include "plot/render/target_geometry.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

namespace {

constexpr double kNoteGap = 0.2; // ems between the X caption and the note

struct TextExtent {
    double left, right, bottom, top; // page units
};

// Where the horizontal texts recorded so far stand: the X numbers, a date, the X caption.
std::vector<TextExtent> horizontalTexts(const Recording& recording) {
    std::vector<TextExtent> texts;
    for (const GpiOp& op : recording.ops) {
        const auto* text = std::get_if<gpiop::CharStringAt>(&op);
        if (!text || text->text.empty() || text->attrs.charAngle.y != 0) continue;
        const SIZEF& box = text->attrs.charBox;
        texts.push_back({double(text->at.x), text->at.x + textAdvance(text->text, box),
                         text->at.y - fontDescent(box), text->at.y + fontAscent(box)});
    }
    return texts;
}

bool overlaps(const TextExtent& a, const TextExtent& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

} // namespace

void drawLeftOutNote(const PlotState& state, HPS hps, const SIZEF& box, double above) {
    const std::string note = leftOutSetsText(state, rightSetsLeftOut(state), kNoteNames);
    if (note.empty()) return;
    // Ending at the frame's right edge: the foot's left is where annotations start out.
    const double left = PlotState::ptl2.x - textAdvance(note, box);
    const std::vector<TextExtent> taken = horizontalTexts(hps->recording);
    const auto freeAt = [&](double baseline) {
        const TextExtent here{left, double(PlotState::ptl2.x), baseline - fontDescent(box),
                              baseline + fontAscent(box)};
        return here.bottom >= 0 && std::none_of(taken.begin(), taken.end(),
                                                [&](const TextExtent& t) { return overlaps(t, here); });
    };
    // Under the X caption; where the foot has no room for that (a time axis's date takes a line),
    // the lowest line that is free, beside the date or the caption.
    const double em = box.cy / 65536.0;
    const double underCaption = std::round(above - kNoteGap * em - fontAscent(box));
    const double foot = std::ceil(fontDescent(box));
    double baseline = std::max(underCaption, foot);
    if (!freeAt(underCaption))
        for (double y = foot; y + fontAscent(box) <= PlotState::ptl.y; ++y)
            if (freeAt(y)) {
                baseline = y;
                break;
            }
    GpiSetCharAngle(hps, GRADIENTL{1, 0});
    GpiSetCharBox(hps, box);
    GpiCharStringAt(hps, POINTL{truncateToPage(left), truncateToPage(baseline)},
                    static_cast<long>(note.size()), note.c_str());
}
