// The X grid of a time axis: vertical lines at the calendar ticks of the visible range (see
// plot/time/TimeTicks.h) in the zone the plot is labelled in, numbered with their short labels
// below the frame. When the labels show only times, a second line under them writes the date of
// the first time numbered and of each day that starts in view, so that the days can be told apart;
// when they show month and day, it writes the year of the first and of each new year's first.
// Labels are spaced so that none overlaps the next: every tick is numbered where they fit, else
// those on whole multiples of two, three ... steps of the clock, labelled as the step between
// those allows (see numberedStep); dates that would touch are thinned alike.
//
// Edges: limits that give no ticks draw nothing; with IDM_LABEL_NONE the lines are drawn without
// numbers or dates. The character box and attributes are the grid's, as the numeric X pass uses
// them; the clear style draws its own lines and numbers and takes the dates from datesUnder.
#pragma once

#include "platform/gpi/Gpi.h"
#include "plot/PlotState.h"
#include "plot/render/RendererStatics.h"
#include "plot/time/TimeTicks.h"
#include "plot/time/TimeZone.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads xmin, xmax, xscale, labl_cnvt and time_zone, and the label box in statics.sizebox. Writes
// ptarray, labstr, pix_offs, ptltxt and n_lines.
void drawTimeXPass(const PlotState& state, RendererStatics& statics, HPS hps);

// The page x of a time on the plot's X axis, which is linear whenever it is a time axis.
std::int32_t timeCoordinate(const PlotState& state, double seconds);

// A numbered tick of a time axis with a line under its labels, in order from the left.
struct NumberedTime {
    double seconds = 0; // the tick's time
    double page = 0;    // page x its number is centred on
};

// A date to write under the numbered tick `index`.
struct DateUnder {
    std::size_t index = 0;
    std::string text; // "2026-12-16" (or "2026" under month and day) on the zone's clock

    bool operator==(const DateUnder&) const = default;
};

// The dates under numbered ticks of `step` (their rowText): the first one's, then each new day's
// (each new year's under month and day) at its first number, the centres at least `pitch` page
// units apart. A day whose first number would come too close to the date before has its date
// under its first number that is clear, or none.
std::vector<DateUnder> datesUnder(const std::vector<NumberedTime>& numbered, double pitch, TimeStep step,
                                  const TimeZone& zone);
