// The legend: a framed white box inside the plot frame with one entry per drawn set, a short sample
// of its line (colour, dash pattern, width and marker, as the set is drawn) and its name. A table's
// sets are named by their columns; a classic file's "Set N", or by the right-axis caption when it
// has one right-axis set. Right-axis entries say "(right)"; a hidden set's entry is greyed.
//
// The box goes into the corner of the frame where it covers the fewest drawn points and lines, with
// its margin to the frame's edges (a line along an edge there runs under its outline), the upper
// right when corners tie; a hidden set counts as drawn, so that hiding one never moves it. More than 20
// sets show the first 19 and a line "… and N more". The box fits inside the frame at any size: where
// fewer rows fit, it lists as many sets as leave a row for that line, and cuts the names to the
// frame's width. A plot without a drawn set has no legend, whatever the choice.
//
// The layout is a pure function of the plot state, so the renderer draws from it and the window
// hit-tests a click with the same geometry.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/target_geometry.h"

#include <string>
#include <vector>

inline constexpr int kLegendMaxEntries = 20;

struct LegendEntry {
    int place = 0;       // the set's place: index into dat, or into the table's sets
    int axis = 0;        // 0 left, 1 right
    std::string name;    // UTF-8, " (right)" after it on the right axis; cut with "…" when too long
    bool hidden = false; // drawn greyed: a click took the set out of the picture
    RECTL area;          // page units: the entry's row across the box, which a click hits
    POINTL sampleFrom;   // page units: the line sample's ends, its marker between them
    POINTL sampleTo;
    POINTL nameAt; // page units: the start of the name's baseline
};

enum class LegendCorner { UpperRight, UpperLeft, LowerRight, LowerLeft };

struct LegendLayout {
    std::vector<LegendEntry> entries; // in drawing order; empty: no legend
    int more = 0;                     // sets not listed, said in a last line
    LegendCorner corner = LegendCorner::UpperRight;
    RECTL box;     // the framed box, page units
    SIZEF charBox; // of the names, 16.16 page units
    POINTL moreAt; // start of the baseline of the line for the sets not listed, page units

    bool shown() const { return !entries.empty(); }
};

// Whether the plot shows a legend: as asked, or by its style (the clear style's, for two sets or
// more; never in the classic style).
bool legendShown(const PlotState& state);

// The legend as the renderer draws it from `state` for `target`; no entries while it is not shown.
// The classic style's is the same for every target: page units that stretch with the picture. The
// clear style's is measured in logical pixels and its names in points on the target, as its other
// texts are, so that it keeps its shape and size.
LegendLayout legendLayout(const PlotState& state, const TargetGeometry& target = {});

// The place of the set whose entry holds the page point, or -1 (the "more" line is no entry).
int legendEntryAt(const LegendLayout& layout, POINTL page);

// Draws the box and its entries over whatever is drawn already; nothing for an empty layout.
void drawLegend(const PlotState& state, const LegendLayout& layout, HPS hps);
