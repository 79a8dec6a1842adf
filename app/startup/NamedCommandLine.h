// The named command line's values in the plot state, where the positional values and the option
// code put theirs.
#pragma once

struct NamedOptions;
struct PlotState;

// Sets what takeCommandLine sets (the option code 0, or 110000 for a picture run with -o, so
// that the plot stage writes the picture and ends as a batch run does), and the start options.
void takeNamedCommandLine(PlotState& state, const NamedOptions& options);
