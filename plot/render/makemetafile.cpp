/*
 * Draws the state into a new presentation space and hands back, by move, the recording that space
 * gathered.
 */
#include "plot/render/makemetafile.h"

#include "platform/gpi/Gpi.h"
#include "plot/render/replotdata.h"

#include <utility>

Recording makemetafile(PlotState& state, const TargetGeometry& target) {
    constexpr SIZEL metapagesize{500, 375};
    auto hpsMeta = GpiCreatePS(metapagesize);
    replotdata(state, hpsMeta.get(), target);
    return std::move(hpsMeta->recording);
}
