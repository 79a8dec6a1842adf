// The start of a plot stage, before any window: captions, annotation boxes and option defaults,
// the option code, scaling, the first recording and the outputs of a batch run that need no
// window. The window that may follow is the caller's.
#pragma once

#include "platform/gpi/Recording.h"

#include <string>

class MessageSink;
struct PlotState;

// The outputs a batch run makes without a window.
class BatchOutputs {
  public:
    virtual ~BatchOutputs() = default;
    // The picture to the clipboard as a metafile; false when the clipboard refused it.
    virtual bool CopyMetafile(const Recording& hmf) = 0;
    // The picture into a file in the format its extension names (SVG for any other), replacing it
    // whole or not at all.
    virtual bool saveMetafile(const Recording& hmf, const std::string& path, std::string& error) = 0;
    // Whether there is a clipboard at all: none without a display.
    virtual bool hasClipboard() const = 0;
};

enum class PlotStart {
    Rejected,    // the data cannot be scaled: ask for another file
    BatchDone,   // a batch run made its outputs; no window
    BatchFailed, // a batch output could not be made; the reason went to standard error
    OpenWindow,  // open the plot window with `hmf`
};

// What the start makes: its outcome and, unless the data were rejected, the first recording.
struct PlotStartResult {
    PlotStart outcome = PlotStart::Rejected;
    Recording hmf;
};

// Scaling messages go to `messages`.
PlotStartResult startPlot(PlotState& state, int nset, const char* xlab, const char* ylab, const char* title,
                          BatchOutputs& outputs, MessageSink& messages);
