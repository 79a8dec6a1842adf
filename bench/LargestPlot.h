// The largest legal plot: 64 sets of 1249 points sharing their X values, with captions and one
// annotation, in the given axis kinds and styles, prepared as the program prepares a plot.
#pragma once

#include "plot/MessageSink.h"
#include "plot/PlotState.h"
#include "plot/window/core/PlotPreparation.h"

#include <cmath>
#include <cstring>
#include <memory>

struct LargestPlotOptions {
    int xlog = IDM_X_LINEAR;
    int ylog = IDM_Y_LINEAR;
    int markers_on = IDM_MARKERS_OFF;
    int interpolation = IDM_INTERP_LINE;
    int line_width = IDM_WIDTH_THICK;
};

inline std::unique_ptr<PlotState> largestPlot(const LargestPlotOptions& options) {
    auto s = std::make_unique<PlotState>();
    for (int j = 0; j < kMaxSets; ++j) {
        plotdata& set = s->dat[j];
        set.npoints = kMaxPoints;
        for (int i = 0; i < kMaxPoints; ++i) {
            set.x[i] = 1.0f + static_cast<float>(i);
            set.y[i] = 2.0f + j + std::sin(i * 0.01f + j);
        }
    }
    std::strcpy(s->label[0], "Frequency (Hz)");
    std::strcpy(s->label[1], "Amplitude");
    std::strcpy(s->label[2], "Largest legal data set");
    std::strcpy(s->anno_msg[0], "64 sets x 1249 points");
    PlotChoices choices;
    choices.xlog = options.xlog;
    choices.ylog = options.ylog;
    choices.markers_on = options.markers_on;
    choices.interpolation = options.interpolation;
    choices.line_width = options.line_width;
    RecordingSink messages;
    preparePlot(*s, kMaxSets, choices, messages);
    return s;
}
