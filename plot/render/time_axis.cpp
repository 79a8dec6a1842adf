#include "plot/render/time_axis.h"

#include "plot/render/page_math.h"
#include "plot/render/tick_label.h"
#include "plot/time/TimeTicks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Estimated widths in label boxes: a digit of the outline font is a little over half a box wide,
// and a label keeps one box clear of the next.
constexpr double kCharacterWidth = 0.6;
constexpr double kLabelGap = 1.0;

std::int32_t timeCoordinate(const PlotState& state, double seconds) {
    return truncateToPage((seconds - state.xmin) * state.xscale + PlotState::ptl.x);
}

// Ticks between two numbered ones: the fewest that keep the widest label clear of the next one
// at the closest pair of lines.
int labelStride(const RendererStatics& statics, int lines, std::size_t widestLabel) {
    std::int32_t closest = PlotState::xwidth;
    for (int k = 1; k < lines; ++k)
        closest = std::min(closest, statics.ptarray[2 * k].x - statics.ptarray[2 * k - 2].x);
    const double box = statics.sizebox.cx / 65536.0;
    const double needed = (widestLabel * kCharacterWidth + kLabelGap) * box;
    return std::max(1, static_cast<int>(std::ceil(needed / std::max<std::int32_t>(closest, 1))));
}

// A text centred under page x, as the numeric X labels are: a quarter box per character to the left.
void drawCentred(RendererStatics& statics, HPS hps, const std::string& text, std::int32_t x, std::int32_t y) {
    statics.pix_offs = static_cast<std::int32_t>(text.size() * 0.25 * statics.sizebox.cx) >> 16;
    storeLabstr(statics, text);
    statics.ptltxt = {x - statics.pix_offs, y};
    GpiCharStringAt(hps, statics.ptltxt, static_cast<long>(std::strlen(statics.labstr)), statics.labstr);
}

} // namespace

void drawTimeXPass(const PlotState& state, RendererStatics& statics, HPS hps) {
    const TimeTicks ticks = timeTicks(state.xmin, state.xmax, state.time_zone);
    const int lines = static_cast<int>(std::min<std::size_t>(ticks.ticks.size(), kMaxGridLines));
    if (lines == 0) return;
    statics.n_lines = 2 * lines;
    std::size_t widestLabel = 0;
    for (int k = 0; k < lines; ++k) {
        const std::int32_t x = timeCoordinate(state, ticks.ticks[k].seconds);
        statics.ptarray[2 * k] = {x, PlotState::ptl.y};
        statics.ptarray[2 * k + 1] = {x, PlotState::ptl2.y};
        widestLabel = std::max(widestLabel, ticks.ticks[k].label.size());
    }
    if (state.labl_cnvt != IDM_LABEL_NONE) {
        // One box width below the frame, as the numeric labels; the date one line further down.
        const std::int32_t labelY = PlotState::ptl.y - (statics.sizebox.cx >> 16);
        const int stride = labelStride(statics, lines, widestLabel);
        for (int k = 0; k < lines; k += stride)
            drawCentred(statics, hps, ticks.ticks[k].label, statics.ptarray[2 * k].x, labelY);
        if (!ticks.date.empty())
            drawCentred(statics, hps, ticks.date, statics.ptarray[0].x,
                        labelY - (statics.sizebox.cy >> 16) - 2);
    }
    GpiPolyLineDisjoint(hps, statics.n_lines, statics.ptarray);
}
