#include "plot/render/clear_grid.h"

#include "plot/render/clear_text.h"
#include "plot/render/grid_axis.h"
#include "plot/render/log_ticks.h"
#include "plot/render/page_math.h"
#include "plot/render/right_axis_sets.h"
#include "plot/render/tick_label.h"
#include "plot/render/time_axis.h"
#include "plot/time/TimeTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kNumberGap = 4;      // logical pixels between a number and the frame
constexpr double kRightTick = 5;      // logical pixels inside the frame at a right-axis number
constexpr double kRightMinorTick = 3; // at a minor line of a logarithmic right axis

// A line's number in the automatic format written out with the decimals its step needs, where that
// is short: "10000" and "0.25" rather than "1e+04" and "0.25"; empty where the format's own is better
// (large or tiny values, a step with more than four decimals).
std::string plainNumber(double value, double step) {
    if (!(std::fabs(value) < 1e6) || !(step >= 1e-4) || !std::isfinite(step)) return {};
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) > 1e-6 * scaled) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, value == 0 ? 0.0 : value);
        return text;
    }
    return {};
}

// Labelled lines from the nice-number grid of a linear or decibel axis; every line is major.
template <typename Place>
std::vector<AxisLine> linearLines(const GridAxis& axis, int labl_cnvt, float modulus, Place place) {
    std::vector<AxisLine> lines;
    const int count = gridLineCount(axis);
    lines.reserve(count);
    for (int k = 0; k < count; ++k) {
        const double value = gridValue(axis, k);
        AxisLine line{value, place(value), true, {}, 0};
        const double labelled = labelValue(axis, value);
        if (labl_cnvt == IDM_LABEL_AUTO && !plotModulusApplies(modulus))
            line.label = plainNumber(labelled, axis.step);
        if (line.label.empty())
            line.label = axisLabel(labl_cnvt, labelled, modulus, false, k, digitsOf(axis));
        line.anchor = std::isfinite(value / axis.step) ? std::lround(value / axis.step) : k;
        // The first line of a zoomed decibel axis stands at the limit, off the steps: a number there
        // would change at every move of a pan.
        if (axis.state.zoomedView && !wholeStepsOf(axis, k)) line.label.clear();
        lines.push_back(std::move(line));
    }
    return lines;
}

// Decade lines; the automatic label format writes powers of ten, the others their own format.
template <typename Place> std::vector<AxisLine> logLines(const GridAxis& axis, int labl_cnvt, Place place) {
    std::vector<AxisLine> lines;
    long ordinal = 0;
    for (LogTick& tick : logTicks(axis.min, axis.max)) {
        AxisLine line{tick.value, place(tick.value), tick.major, {}, 0};
        if (tick.major) {
            line.label =
                labl_cnvt == IDM_LABEL_AUTO ? std::move(tick.label) : formatLabel(labl_cnvt, tick.value);
            // A zoomed view thins by the line's place on the axis, so that a pan keeps the same ones.
            const long place = ordinal++;
            line.anchor = axis.state.zoomedView ? tick.steps : place;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

template <typename Place>
std::vector<AxisLine> axisLines(const GridAxis& axis, int labl_cnvt, float modulus, Place place) {
    if (axis.logarithmic) return logLines(axis, labl_cnvt, place);
    return linearLines(axis, labl_cnvt, modulus, place);
}

// The labels of `lines` that thinning at `gap` keeps, as flags.
std::vector<bool> keptLabels(const std::vector<AxisLine>& lines, const std::vector<double>& extent,
                             double gap) {
    std::vector<double> centres, extents;
    std::vector<long> anchors;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].label.empty()) continue;
        centres.push_back(lines[i].page);
        extents.push_back(extent[i]);
        anchors.push_back(lines[i].anchor);
    }
    const int stride = thinningStride(centres, extents, anchors, gap);
    std::vector<bool> kept(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        kept[i] = !lines[i].label.empty() && lines[i].anchor % stride == 0;
    return kept;
}

void drawLines(HPS hps, const std::vector<AxisLine>& x, const std::vector<AxisLine>& y, bool major) {
    std::vector<POINTL> points;
    for (const AxisLine& line : x)
        if (line.major == major) {
            points.push_back({line.page, PlotState::ptl.y});
            points.push_back({line.page, PlotState::ptl2.y});
        }
    for (const AxisLine& line : y)
        if (line.major == major) {
            points.push_back({PlotState::ptl.x, line.page});
            points.push_back({PlotState::ptl2.x, line.page});
        }
    GpiSetColor(hps, major ? kClearGridColor : kClearMinorGridColor);
    GpiPolyLineDisjoint(hps, static_cast<long>(points.size()), points.data());
}

// What a column of numbers beside the frame took: its widest number, and the baseline of its lowest
// (digits stand on it), which an X number in the corner below must keep clear of.
struct SideNumbers {
    double widest = 0;
    double lowest = PlotState::ptl2.y;
};

// Numbers beside the frame at the Y lines, ending (right = false) or starting (right = true) a gap
// from it. A column wider than the page leaves it there is drawn smaller, in one size, to fit.
SideNumbers drawSideNumbers(HPS hps, const std::vector<AxisLine>& lines,
                            const std::vector<std::string>& labels, const SIZEF& box, double gapX,
                            bool right) {
    std::vector<AxisLine> labelled = lines;
    for (size_t i = 0; i < labelled.size(); ++i)
        labelled[i].label = labels[i];
    // Numbers one above the other need a capital's height between them.
    const std::vector<double> heights(lines.size(), capitalHeight(box));
    const std::vector<bool> kept = keptLabels(labelled, heights, capitalHeight(box));
    double widest = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (kept[i]) widest = std::max(widest, textAdvance(labels[i], box));
    const double room = right ? hps->recording.page.cx - PlotState::ptl2.x - gapX : PlotState::ptl.x - gapX;
    SIZEF fitted = box;
    if (widest > room && room > 0) {
        const double shrink = room / widest;
        fitted = {static_cast<FIXED>(box.cx * shrink), static_cast<FIXED>(box.cy * shrink)};
        GpiSetCharBox(hps, fitted);
    }
    const double capital = capitalHeight(fitted);
    SideNumbers column;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!kept[i]) continue;
        const double width = textAdvance(labels[i], fitted);
        column.widest = std::max(column.widest, width);
        const double x = right ? PlotState::ptl2.x + gapX : PlotState::ptl.x - gapX - width;
        const double baseline = std::round(lines[i].page - capital / 2);
        column.lowest = std::min(column.lowest, baseline);
        drawText(hps, labels[i], x, baseline);
    }
    if (fitted != box) GpiSetCharBox(hps, box);
    return column;
}

// A time axis's calendar ticks, every one a line and numbered; thinning keeps the round ones.
std::vector<AxisLine> timeLines(const PlotState& state, const TimeTicks& ticks) {
    std::vector<AxisLine> lines;
    for (const TimeTick& tick : ticks.ticks) {
        if (lines.size() >= static_cast<size_t>(kMaxGridLines)) break;
        const std::int32_t x = timeCoordinate(state, tick.seconds);
        lines.push_back({tick.seconds, x, true,
                         state.labl_cnvt == IDM_LABEL_NONE ? std::string() : tick.label,
                         static_cast<long>(tick.steps)});
    }
    return lines;
}

// The right axis of its own beside a logarithmic or decibel left axis, numbered as the left one
// is, at its own heights.
std::vector<AxisLine> ownRightLines(const PlotState& state, const RendererStatics& statics) {
    const GridAxis axis = y2GridAxis(state);
    if (axis.logarithmic ? !(statics.rightLogScale > 0) : !(state.yscale1 > 0)) return {};
    // A limit held in single precision lies a hair off its line, which stays on the frame's edge.
    return axisLines(axis, state.labl_cnvt, 0, [&](double v) {
        return std::clamp(gridY2(state, statics, v), PlotState::ptl.y, PlotState::ptl2.y);
    });
}

// Short ticks inside the frame's right edge at the lines of the right axis of its own.
void drawRightTicks(HPS hps, const std::vector<AxisLine>& lines, const TargetGeometry& target) {
    std::vector<POINTL> points;
    for (const AxisLine& line : lines) {
        const double length =
            (line.major ? kRightTick : kRightMinorTick) * target.devicePixelRatio / target.pixelsX;
        points.push_back({static_cast<std::int32_t>(std::lround(PlotState::ptl2.x - length)), line.page});
        points.push_back({PlotState::ptl2.x, line.page});
    }
    GpiSetColor(hps, CLR_BLACK);
    GpiPolyLineDisjoint(hps, static_cast<long>(points.size()), points.data());
}

// The right-axis numbers at the Y1 lines beside a linear left axis, as the classic style numbers
// them; one per line, empty where a line gets none.
std::vector<std::string> rightAxisNumbers(const PlotState& state, const std::vector<AxisLine>& lines) {
    std::vector<std::string> numbers(lines.size());
    if (state.rt_axis == 0) return numbers;
    for (size_t k = 0; k < lines.size(); ++k) {
        const RightNumber right =
            rightNumberAt(state, lines[k].value, static_cast<int>(k), static_cast<int>(lines.size()));
        if (state.labl_cnvt == IDM_LABEL_AUTO) numbers[k] = plainNumber(right.value, state.ygrid1);
        if (numbers[k].empty()) numbers[k] = formatLabel(state.labl_cnvt, right.value, right.digits);
    }
    return numbers;
}

// The right-axis column: numbers at the Y1 lines beside a linear left axis, or the short ticks and
// numbers of a right axis of its own.
SideNumbers drawRightColumn(const PlotState& state, const RendererStatics& statics,
                            const std::vector<AxisLine>& y1, HPS hps, const SIZEF& box, double gapX,
                            const TargetGeometry& target) {
    if (state.rt_axis == 0 || !rightAxisHasOwnScale(state))
        return drawSideNumbers(hps, y1, rightAxisNumbers(state, y1), box, gapX, true);
    const std::vector<AxisLine> right = ownRightLines(state, statics);
    drawRightTicks(hps, right, target);
    std::vector<std::string> labels;
    for (const AxisLine& line : right)
        labels.push_back(line.label);
    return drawSideNumbers(hps, right, labels, box, gapX, true);
}

// The X numbers as drawn: which are, and where each is centred.
struct XNumbers {
    std::vector<bool> kept;
    std::vector<double> centres;
};

// A time axis's numbers that thinning keeps, relabelled as short as the step between them allows.
void shortenTimeNumbers(const PlotState& state, const ClearAxes& axes, const std::vector<bool>& kept,
                        std::vector<std::string>& labels) {
    const std::vector<AxisLine>& x = axes.x;
    std::vector<std::int64_t> steps;
    for (size_t i = 0; i < x.size(); ++i)
        if (kept[i]) steps.push_back(x[i].anchor);
    const TimeStep step = numberedStep(axes.timeStep, steps);
    for (size_t i = 0; i < x.size(); ++i)
        if (kept[i]) labels[i] = timeLabel(x[i].value, step, state.time_zone);
}

// The X numbers on `baseline`, half an em apart at least. One reaching into a corner under a side
// number that hangs below the frame moves along until it clears that column; one that then meets
// the next number is left out.
XNumbers drawXNumbers(const PlotState& state, const ClearAxes& axes, HPS hps, const SIZEF& box, double gapX,
                      double gapY, const SideNumbers& left, const SideNumbers& right, double baseline) {
    const std::vector<AxisLine>& x = axes.x;
    std::vector<std::string> labels;
    std::vector<double> widths;
    for (const AxisLine& line : x) {
        labels.push_back(line.label);
        widths.push_back(textAdvance(line.label, box));
    }
    const double numberGap = box.cx / 65536.0 / 2;
    XNumbers row{keptLabels(x, widths, numberGap), std::vector<double>(x.size())};
    if (state.isTimeAxis()) {
        shortenTimeNumbers(state, axes, row.kept, labels);
        for (size_t i = 0; i < x.size(); ++i)
            widths[i] = textAdvance(labels[i], box);
    }
    const double descent = fontDescent(box);
    const bool leftCorner = left.lowest - descent < PlotState::ptl.y - gapY;
    const bool rightCorner = right.widest > 0 && right.lowest - descent < PlotState::ptl.y - gapY;
    std::vector<size_t> shown; // the kept numbers, left to right
    for (size_t i = 0; i < x.size(); ++i) {
        double start = x[i].page - widths[i] / 2;
        if (leftCorner) start = std::max(start, PlotState::ptl.x - gapX / 2);
        if (rightCorner) start = std::min(start, PlotState::ptl2.x + gapX / 2 - widths[i]);
        row.centres[i] = start + widths[i] / 2;
        if (row.kept[i]) shown.push_back(i);
    }
    const auto meet = [&](size_t a, size_t b) {
        return row.centres[b] - widths[b] / 2 - (row.centres[a] + widths[a] / 2) < numberGap;
    };
    if (shown.size() > 1 && meet(shown[0], shown[1])) row.kept[shown[0]] = false;
    if (shown.size() > 2 && meet(shown[shown.size() - 2], shown.back())) row.kept[shown.back()] = false;
    for (size_t i = 0; i < x.size(); ++i)
        if (row.kept[i]) drawText(hps, labels[i], row.centres[i] - widths[i] / 2, baseline);
    return row;
}

// Under a time axis's numbers that show only times, the dates of the first and of each new day
// (under month and day, the years of the first and of each new year), half an em apart at least; false when
// there was no number to date.
bool drawDates(const PlotState& state, const ClearAxes& axes, const XNumbers& row, HPS hps, const SIZEF& box,
               double baseline) {
    if (axes.x.empty()) return false;
    std::vector<NumberedTime> numbered;
    for (size_t i = 0; i < axes.x.size(); ++i)
        if (row.kept[i]) numbered.push_back({axes.x[i].value, row.centres[i]});
    const double width = textAdvance(axes.date, box);
    for (const DateUnder& under :
         datesUnder(numbered, width + box.cx / 65536.0 / 2, axes.timeStep, state.time_zone))
        drawText(hps, under.text, std::max<double>(numbered[under.index].page - width / 2, 0), baseline);
    return true;
}

} // namespace

int thinningStride(const std::vector<double>& centre, const std::vector<double>& extent,
                   const std::vector<long>& anchor, double gap) {
    const auto fits = [&](long stride) {
        bool any = false;
        double end = 0; // far edge of the last kept number
        for (size_t i = 0; i < centre.size(); ++i) {
            if (anchor[i] % stride != 0) continue;
            const double start = centre[i] - extent[i] / 2;
            if (any && start - end < gap) return false;
            end = centre[i] + extent[i] / 2;
            any = true;
        }
        return true;
    };
    for (long stride = 1; stride < 1000000000L; stride *= 10)
        for (long m : {1L, 2L, 5L})
            if (fits(stride * m)) return static_cast<int>(stride * m);
    return 1000000000;
}

ClearAxes clearAxes(const PlotState& state, const RendererStatics& statics) {
    ClearAxes axes;
    if (state.isTimeAxis()) {
        const TimeTicks ticks = timeTicks(state.xmin, state.xmax, state.time_zone);
        axes.x = timeLines(state, ticks);
        axes.date = ticks.date;
        axes.timeStep = ticks.step;
    } else {
        axes.x = axisLines(xGridAxis(state), state.labl_cnvt, state.x_plot_modulus,
                           [&](double v) { return gridX(state, statics, v); });
    }
    axes.y1 = axisLines(y1GridAxis(state), state.labl_cnvt, state.y_plot_modulus,
                        [&](double v) { return gridY(state, statics, v); });
    return axes;
}

void drawClearGridLines(const ClearAxes& axes, HPS hps) {
    GpiSetLineType(hps, LINETYPE_SOLID);
    GpiSetLineWidth(hps, LINEWIDTH_NORMAL);
    drawLines(hps, axes.x, axes.y1, false);
    drawLines(hps, axes.x, axes.y1, true);
}

GridMargins drawClearNumbers(const PlotState& state, const RendererStatics& statics, const ClearAxes& axes,
                             HPS hps, const TargetGeometry& target) {
    GpiSetLineType(hps, LINETYPE_SOLID);
    GpiSetLineWidth(hps, LINEWIDTH_NORMAL);

    GpiSetColor(hps, CLR_BLACK);
    GpiSetCharMode(hps, CM_MODE3);
    GpiSetCharAngle(hps, GRADIENTL{1, 0});
    const SIZEF box = textBox(target, kTickPoints, GRADIENTL{1, 0});
    GpiSetCharBox(hps, box);
    const double gapX = kNumberGap * target.devicePixelRatio / target.pixelsX;
    const double gapY = kNumberGap * target.devicePixelRatio / target.pixelsY;

    GridMargins margins;
    std::vector<std::string> leftLabels;
    for (const AxisLine& line : axes.y1)
        leftLabels.push_back(line.label);
    const SideNumbers left = drawSideNumbers(hps, axes.y1, leftLabels, box, gapX, false);
    margins.left = gapX + left.widest;
    const SideNumbers right = drawRightColumn(state, statics, axes.y1, hps, box, gapX, target);
    if (right.widest > 0) margins.right = gapX + right.widest;

    const double baseline = PlotState::ptl.y - gapY - capitalHeight(box);
    const XNumbers row = drawXNumbers(state, axes, hps, box, gapX, gapY, left, right, baseline);
    margins.bottom = gapY + capitalHeight(box);
    if (state.labl_cnvt != IDM_LABEL_NONE && !axes.date.empty() &&
        drawDates(state, axes, row, hps, box, baseline - gapY - capitalHeight(box)))
        margins.bottom += gapY + capitalHeight(box);
    return margins;
}
