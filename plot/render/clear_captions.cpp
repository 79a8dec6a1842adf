#include "plot/render/clear_captions.h"

#include "plot/render/clear_text.h"
#include "plot/render/right_axis_sets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCaptionGap = 4; // logical pixels between a caption and the numbers
constexpr GRADIENTL kAcross{1, 0};
constexpr GRADIENTL kUp{0, 1};
constexpr GRADIENTL kDown{0, -1};

void drawAt(HPS hps, const std::string& text, const GRADIENTL& direction, const SIZEF& box, double x,
            double y) {
    if (text.empty()) return;
    GpiSetCharAngle(hps, direction);
    GpiSetCharBox(hps, box);
    drawText(hps, text, x, y);
}

// The caption an axis shows: `caption`, and " (dB)" after it (or "dB" alone) on a decibel axis.
std::string axisCaption(const char* caption, bool decibel) {
    std::string text = captionText(caption);
    if (!decibel) return text;
    return text.empty() ? "dB" : text + " (dB)";
}

} // namespace

double drawClearCaptions(const PlotState& state, HPS hps, const TargetGeometry& target,
                         const GridMargins& margins) {
    GpiSetColor(hps, CLR_BLACK);
    GpiSetCharMode(hps, CM_MODE3);
    const double gapX = kCaptionGap * target.devicePixelRatio / target.pixelsX;
    const double gapY = kCaptionGap * target.devicePixelRatio / target.pixelsY;
    const double centreX = (PlotState::ptl.x + PlotState::ptl2.x) / 2.0;
    const double centreY = (PlotState::ptl.y + PlotState::ptl2.y) / 2.0;
    const double pageTop = 375;
    const double pageRight = 500;

    const SIZEF across = textBox(target, kCaptionPoints, kAcross);
    const std::string x = axisCaption(state.xlabel, state.xlog == IDM_X_DB);
    const double xBaseline =
        std::max(PlotState::ptl.y - margins.bottom - gapY - fontAscent(across), fontDescent(across));
    drawAt(hps, x, kAcross, across, centreX - textAdvance(x, across) / 2, xBaseline);
    const double lowest =
        x.empty() ? PlotState::ptl.y - margins.bottom : std::round(xBaseline) - fontDescent(across);

    // Upright captions: the box's height runs across the page, its width up it. Reading upwards,
    // the letters' tops point left; reading downwards, right.
    // Where the page's side has no room for one beside the numbers (a small window), the caption
    // stands level above the numbers instead, clear of the top number.
    const SIZEF upright = textBox(target, kCaptionPoints, kUp);
    const double levelBaseline =
        std::min(PlotState::ptl2.y + capitalHeight(textBox(target, kTickPoints, kAcross)) / 2 + gapY +
                     fontDescent(across),
                 pageTop - fontAscent(across));
    const std::string y1 = axisCaption(state.ylabel, state.ylog == IDM_Y_DB);
    const double y1Baseline = PlotState::ptl.x - margins.left - gapX - fontDescent(upright);
    if (y1Baseline >= fontAscent(upright))
        drawAt(hps, y1, kUp, upright, y1Baseline, centreY - textAdvance(y1, upright) / 2);
    else
        drawAt(hps, y1, kAcross, across, std::max(PlotState::ptl.x - margins.left, 0.0), levelBaseline);

    if (state.rt_axis != 0) {
        const std::string y2 = axisCaption(state.label[3], rightAxisKind(state) == RightAxisKind::Decibel);
        const double y2Baseline = PlotState::ptl2.x + margins.right + gapX + fontDescent(upright);
        if (y2Baseline + fontAscent(upright) <= pageRight)
            drawAt(hps, y2, kDown, upright, y2Baseline, centreY + textAdvance(y2, upright) / 2);
        else
            drawAt(hps, y2, kAcross, across,
                   std::min(PlotState::ptl2.x + margins.right, pageRight) - textAdvance(y2, across),
                   levelBaseline);
    }

    const SIZEF title = textBox(target, kTitlePoints, kAcross);
    const std::string text = captionText(state.plot_title);
    const double titleBaseline = PlotState::ptl2.y + gapY + fontDescent(title);
    drawAt(hps, text, kAcross, title, centreX - textAdvance(text, title) / 2,
           std::min(titleBaseline, pageTop - fontAscent(title)));
    return lowest;
}
