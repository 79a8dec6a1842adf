// Reading the plot's data file again without ever losing the plot in force: the file is read and
// scaled into a state of its own, and only a plot that the reader and the scaling both accept is
// taken over. What the user set stays: option codes, offsets, moduli, polar circle, annotation
// boxes, and the limits typed into Modify Plot Values that are still in force.
#pragma once

#include "plot/MessageSink.h"

#include <memory>
#include <optional>
#include <vector>

struct DataSource;
struct PlotState;

struct FreshPlot {
    std::unique_ptr<PlotState> state; // the file's data, captions, texts and scale, when accepted
    std::optional<RecordingSink::Message> refusal; // else the first message of the reader or the scaling
    std::vector<RecordingSink::Message> notes;     // what the reader said of an accepted table
};

// Reads `source` with the data-file reader, or as a table, into a new state and scales it with the axis
// kinds and offsets of `options`, which does not change. A file is refused when the reader rejects it, when
// it cannot be scaled, or when an axis kind in force cannot show it (a logarithmic axis for values that are
// not positive): a reload never changes what the user chose. A table's messages about fields that are no
// numbers refuse nothing.
FreshPlot readFreshPlot(const DataSource& source, const PlotState& options);

// The second half of readFreshPlot: scales `fresh`, which the reader accepted or not as `accepted` says,
// with `nsets` sets, saying `messages`, as readFreshPlot does.
FreshPlot scaleFreshPlot(std::unique_ptr<PlotState> fresh, bool accepted, int nsets, RecordingSink& messages,
                         const PlotState& options);

// The axes whose limits and grid step are kept on a reload instead of scaled anew.
struct KeptLimits {
    bool x = false;  // xmin, xmax, xgrid
    bool y1 = false; // ymin, ymax, ygrid
    bool y2 = false; // ymin1, ygrid1
};

// Takes what the reader wrote into `read` into `current`: the sets or the table with the file version
// they were read from, captions, annotation texts and X wrap. The scale and the user's values stay.
void takeReadData(PlotState& current, const PlotState& read);

// Takes the sets or the table (with the file version they were read from), captions, annotation texts and
// scale of `fresh` into `current`, except the limits of the axes in `kept`. Everything else of `current`
// stays as it is.
void takeOverPlot(PlotState& current, const PlotState& fresh, const KeptLimits& kept);
