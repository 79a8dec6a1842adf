#include "plot/render/replotdata.h"

#include "plot/render/captions.h"
#include "plot/render/clear_annotations.h"
#include "plot/render/clear_captions.h"
#include "plot/render/clear_grid.h"
#include "plot/render/clear_polar.h"
#include "plot/render/curves.h"
#include "plot/render/frame.h"
#include "plot/render/grid.h"
#include "plot/render/left_out_note.h"
#include "plot/render/legend.h"
#include "plot/render/mapping.h"
#include "plot/render/polar.h"

#include <cstring>

namespace {

constexpr std::int32_t kPlotFont = 1; // local identifier of the one font of the plot
constexpr SIZEF marker_size{MAKEFIXED(9, 0), MAKEFIXED(9, 0)};

// A scalable outline font sized by each text's character box; markers are glyphs of the same font.
void setUpTextAndMarkers(HPS hps) {
    FATTRS fontatt{};
    fontatt.usRecordLength = 56;
    std::strcpy(fontatt.szFacename, "Helvetica");
    fontatt.usCodePage = 850;
    fontatt.fsFontUse = FATTR_FONTUSE_OUTLINE;
    GpiCreateLogFont(hps, kPlotFont, fontatt);
    GpiSetCharSet(hps, kPlotFont);
    GpiSetCharDirection(hps, CHDIRN_LEFTRIGHT);
    GpiSetMarkerSet(hps, kPlotFont);
    GpiSetMarkerBox(hps, marker_size);
}

// Grid lines and tick labels of both plot forms lie over the curves in a neutral dotted style.
void setGridAttributes(HPS hps) {
    GpiSetColor(hps, CLR_NEUTRAL);
    GpiSetLineType(hps, LINETYPE_ALTERNATE);
    GpiSetLineWidth(hps, LINEWIDTH_NORMAL);
}

// The clear style: texts and markers sized for the target, the light solid grid under the curves,
// the numbers, the black frame and the captions over them.
void replotClear(PlotState& state, RendererStatics& statics, HPS hps, const TargetGeometry& target) {
    setUpTextAndMarkers(hps);
    GpiSetMarkerBox(hps, markerBox(target, marker_size.cx / 65536.0));
    setScaleFactors(state, statics);
    const bool polar = isPolar(state.ylog);
    const ClearAxes axes = polar ? ClearAxes{} : clearAxes(state, statics);
    if (polar)
        drawClearPolarGridLines(state, statics, hps);
    else
        drawClearGridLines(axes, hps);
    drawCurves(state, statics, hps);
    if (polar) {
        drawClearPolarTexts(state, statics, hps, target);
    } else {
        const GridMargins margins = drawClearNumbers(state, statics, axes, hps, target);
        drawFrame(hps);
        const double captionsEnd = drawClearCaptions(state, hps, target, margins);
        drawLeftOutNote(state, hps, textBox(target, kTickPoints, GRADIENTL{1, 0}), captionsEnd);
    }
    drawClearAnnotations(state, hps, target);
    drawLegend(state, legendLayout(state, target), hps);
}

} // namespace

void replotdata(PlotState& state, HPS hps, const TargetGeometry& target) {
    static RendererStatics statics; // about 10 KB; one pass at a time
    if (state.style == PlotStyle::Clear) return replotClear(state, statics, hps, target);
    setUpTextAndMarkers(hps);
    setScaleFactors(state, statics);
    drawCurves(state, statics, hps);
    setGridAttributes(hps);
    if (isPolar(state.ylog)) {
        drawPolarGrid(state, statics, hps);
    } else {
        drawCartesianGrid(state, statics, hps);
        drawFrame(hps);
        drawCaptions(state, statics, hps);
    }
    drawAnnotations(state, statics, hps);
    drawLegend(state, legendLayout(state), hps);
}
