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

// Page units from one label's line to the next so that the widest label stays clear of it.
double labelPitch(const RendererStatics& statics, std::size_t widestLabel) {
    return (widestLabel * kCharacterWidth + kLabelGap) * (statics.sizebox.cx / 65536.0);
}

// Steps between two numbered ticks: the fewest that keep labels `pitch` apart at the closest pair
// of lines.
int labelStride(const RendererStatics& statics, int lines, double pitch) {
    std::int32_t closest = PlotState::xwidth;
    for (int k = 1; k < lines; ++k)
        closest = std::min(closest, statics.ptarray[2 * k].x - statics.ptarray[2 * k - 2].x);
    return std::max(1, static_cast<int>(std::ceil(pitch / std::max<std::int32_t>(closest, 1))));
}

// A text centred under page x, as the numeric X labels are: a quarter box per character to the left.
void drawCentred(RendererStatics& statics, HPS hps, const std::string& text, std::int32_t x, std::int32_t y) {
    statics.pix_offs = static_cast<std::int32_t>(text.size() * 0.25 * statics.sizebox.cx) >> 16;
    storeLabstr(statics, text);
    statics.ptltxt = {x - statics.pix_offs, y};
    GpiCharStringAt(hps, statics.ptltxt, static_cast<long>(std::strlen(statics.labstr)), statics.labstr);
}

// Numbers the ticks on whole multiples of the stride (every tenth second, every other day), so
// that they read as round values, labelled as short as the step between them allows; a wall time
// the clock shows twice may put two such ticks side by side, and the second is then left without a
// number. Returns the ticks numbered.
std::vector<NumberedTime> drawLabels(const TimeTicks& ticks, int lines, const TimeZone& zone,
                                     RendererStatics& statics, HPS hps, std::int32_t y) {
    std::size_t widest = 0;
    for (int k = 0; k < lines; ++k)
        widest = std::max(widest, ticks.ticks[k].label.size());
    const double pitch = labelPitch(statics, widest);
    const int stride = labelStride(statics, lines, pitch);
    std::vector<int> chosen;
    std::vector<std::int64_t> steps;
    for (int k = 0; k < lines; ++k) {
        const TimeTick& tick = ticks.ticks[k];
        const std::int32_t x = statics.ptarray[2 * k].x;
        if (tick.steps % stride != 0) continue;
        if (!chosen.empty() && x - statics.ptarray[2 * chosen.back()].x < pitch) continue;
        chosen.push_back(k);
        steps.push_back(tick.steps);
    }
    const TimeStep step = numberedStep(ticks.step, steps);
    std::vector<NumberedTime> numbered;
    for (const int k : chosen) {
        const double seconds = ticks.ticks[k].seconds;
        const std::int32_t x = statics.ptarray[2 * k].x;
        drawCentred(statics, hps, timeLabel(seconds, step, zone), x, y);
        numbered.push_back({seconds, static_cast<double>(x)});
    }
    return numbered;
}

} // namespace

std::int32_t timeCoordinate(const PlotState& state, double seconds) {
    return truncateToPage((seconds - state.xmin) * state.xscale + PlotState::ptl.x);
}

std::vector<DateUnder> datesUnder(const std::vector<NumberedTime>& numbered, double pitch, TimeStep step,
                                  const TimeZone& zone) {
    std::vector<DateUnder> dates;
    std::string day; // the day of the number before
    double last = 0; // page x of the date before
    bool pending = false;
    for (std::size_t k = 0; k < numbered.size(); ++k) {
        std::string date = rowText(numbered[k].seconds, step, zone);
        pending = pending || date != day;
        day = date;
        if (!pending || (!dates.empty() && numbered[k].page - last < pitch)) continue;
        dates.push_back({k, std::move(date)});
        last = numbered[k].page;
        pending = false;
    }
    return dates;
}

void drawTimeXPass(const PlotState& state, RendererStatics& statics, HPS hps) {
    const TimeTicks ticks = timeTicks(state.xmin, state.xmax, state.time_zone);
    const int lines = static_cast<int>(std::min<std::size_t>(ticks.ticks.size(), kMaxGridLines));
    if (lines == 0) return;
    statics.n_lines = 2 * lines;
    for (int k = 0; k < lines; ++k) {
        const std::int32_t x = timeCoordinate(state, ticks.ticks[k].seconds);
        statics.ptarray[2 * k] = {x, PlotState::ptl.y};
        statics.ptarray[2 * k + 1] = {x, PlotState::ptl2.y};
    }
    if (state.labl_cnvt != IDM_LABEL_NONE) {
        // One box width below the frame, as the numeric labels; the dates one line further down.
        const std::int32_t labelY = PlotState::ptl.y - (statics.sizebox.cx >> 16);
        const std::vector<NumberedTime> numbered =
            drawLabels(ticks, lines, state.time_zone, statics, hps, labelY);
        if (!ticks.date.empty()) {
            const std::int32_t dateY = labelY - (statics.sizebox.cy >> 16) - 2;
            for (const DateUnder& date :
                 datesUnder(numbered, labelPitch(statics, ticks.date.size()), ticks.step, state.time_zone))
                drawCentred(statics, hps, date.text, static_cast<std::int32_t>(numbered[date.index].page),
                            dateY);
        }
    }
    GpiPolyLineDisjoint(hps, statics.n_lines, statics.ptarray);
}
