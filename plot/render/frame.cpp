/*
 * Moves to one corner, then boxes to the opposite one, unfilled.
 */
#include "plot/render/frame.h"

#include "plot/PlotState.h"

void drawFrame(HPS hps) {
    GpiSetLineType(hps, LINETYPE_SOLID);
    GpiSetColor(hps, CLR_BLACK);
    GpiMove(hps, PlotState::ptl);
    GpiBox(hps, DRO_OUTLINE, PlotState::ptl2, 0, 0);
}
