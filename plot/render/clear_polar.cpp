/*
 * Lays out the polar grid and its texts from one list of circle radii. Both drawing functions
 * compute that list from the state, so numbers and circles agree only while limits, step and scale
 * stay unchanged between the calls. Radii count from the lower limit, which sits at the centre;
 * the labels add it back. Numbers and caption hang below the centre's horizontal, while the title
 * is placed from the page's foot.
 */
#include "plot/render/clear_polar.h"

#include "plot/render/clear_grid.h"
#include "plot/render/clear_text.h"
#include "plot/render/page_math.h"
#include "plot/render/polar.h"
#include "plot/render/tick_label.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kCircleSides = 96;
constexpr int kRadials = 24;
constexpr double kGap = 4; // logical pixels between the axis, the numbers and the caption

// Radius values of the circles, from the centre out; none when the scale cannot place them.
std::vector<double> circleRadii(const PlotState& state) {
    std::vector<double> radii;
    const double scale = polarScale(state);
    if (!std::isfinite(state.ymin) || !std::isfinite(state.ymax) || !std::isfinite(state.ygrid) ||
        !std::isfinite(scale) || !(state.ygrid > 0) || state.ymax < state.ymin)
        return radii;
    // With limits 10 and 35 and a step of 10 this is 2: radii 0, 10 and 20, labelled 10, 20 and
    // 30, and no circle at 35.
    const double last = std::floor((state.ymax - state.ymin) / state.ygrid);
    // A double counter can follow a quotient too large for an int; kMaxGridLines then ends the
    // loop.
    for (double i = 0; i <= last && radii.size() < static_cast<size_t>(kMaxGridLines); ++i)
        radii.push_back(state.roundedScaleValue(i * state.ygrid));
    return radii;
}

POINTL onCircle(const POINTL& centre, double angle, double pageRadius) {
    return {truncateToPage(centre.x + std::cos(angle) * pageRadius),
            truncateToPage(centre.y + std::sin(angle) * pageRadius)};
}

} // namespace

void drawClearPolarGridLines(const PlotState& state, const RendererStatics& statics, HPS hps) {
    const std::vector<double> radii = circleRadii(state);
    if (radii.empty()) return;
    const double scale = polarScale(state);
    GpiSetColor(hps, kClearGridColor);
    GpiSetLineType(hps, LINETYPE_SOLID);
    GpiSetLineWidth(hps, LINEWIDTH_NORMAL);
    // One point more than sides: the last repeats the first angle and closes the circle.
    std::vector<POINTL> points(kCircleSides + 1);
    for (double rho : radii) {
        for (int j = 0; j <= kCircleSides; ++j)
            points[j] = onCircle(statics.centre, 2 * kPi * j / kCircleSides, rho * scale);
        GpiMove(hps, points[0]);
        GpiPolyLine(hps, kCircleSides, points.data() + 1);
    }
    std::vector<POINTL> radials;
    for (int i = 0; i < kRadials; ++i) {
        // Each radial is its own pair of points, ending on the outermost circle drawn, which may
        // fall short of the upper limit.
        radials.push_back(statics.centre);
        radials.push_back(onCircle(statics.centre, 2 * kPi * i / kRadials, radii.back() * scale));
    }
    GpiPolyLineDisjoint(hps, static_cast<long>(radials.size()), radials.data());
}

void drawClearPolarTexts(const PlotState& state, const RendererStatics& statics, HPS hps,
                         const TargetGeometry& target) {
    GpiSetColor(hps, CLR_BLACK);
    GpiSetCharMode(hps, CM_MODE3);
    GpiSetCharAngle(hps, GRADIENTL{1, 0});
    // Logical pixels become page units: a ratio of 2 and a pixelsY of 0.5 give 16.
    const double gapY = kGap * target.devicePixelRatio / target.pixelsY;
    const SIZEF box = textBox(target, kTickPoints, GRADIENTL{1, 0});
    GpiSetCharBox(hps, box);
    const std::vector<double> radii = circleRadii(state);
    const double scale = polarScale(state);

    // Numbers at the circles' right ends, centred there, thinned where they would touch.
    std::vector<double> centres, widths;
    std::vector<long> anchors;
    std::vector<std::string> labels;
    for (size_t i = 0; i < radii.size(); ++i) {
        labels.push_back(formatLabel(state.labl_cnvt, state.roundedScaleValue(state.ymin + radii[i])));
        centres.push_back(statics.centre.x + radii[i] * scale);
        widths.push_back(textAdvance(labels.back(), box));
        anchors.push_back(static_cast<long>(i));
    }
    // box.cx is 16.16 fixed point, so numbers keep half a character box apart. Anchors equal
    // indices: a stride of 2 keeps circles 0, 2, 4.
    const int stride = thinningStride(centres, widths, anchors, box.cx / 65536.0 / 2);
    const double numbersBaseline = statics.centre.y - gapY - capitalHeight(box);
    for (size_t i = 0; i < radii.size(); ++i)
        if (i % stride == 0 && !labels[i].empty())
            drawText(hps, labels[i], centres[i] - widths[i] / 2, numbersBaseline);

    // Without circles the caption is centred under the polar centre.
    const double outer = radii.empty() ? statics.centre.x : centres.back();
    const SIZEF captionBox = textBox(target, kCaptionPoints, GRADIENTL{1, 0});
    GpiSetCharBox(hps, captionBox);
    const std::string caption = captionText(state.ylabel);
    const double captionAscent = fontAscent(captionBox);
    drawText(hps, caption, (statics.centre.x + outer) / 2 - textAdvance(caption, captionBox) / 2,
             numbersBaseline - gapY - captionAscent);

    const SIZEF titleBox = textBox(target, kTitlePoints, GRADIENTL{1, 0});
    GpiSetCharBox(hps, titleBox);
    const std::string title = captionText(state.plot_title);
    // The descent is added to the baseline so that hanging letters clear the page's foot by the
    // gap.
    const double titleDescent = fontDescent(titleBox);
    drawText(hps, title, PlotState::ptl2.x / 2.0 - textAdvance(title, titleBox) / 2, gapY + titleDescent);
}
