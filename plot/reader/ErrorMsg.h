// Error boxes of the reading stage: the message goes to the sink, then err_flag is set.
#pragma once

class MessageSink;
struct PlotState;

// `line` is the 1-based line of the data file that caused the message, 0 when no single line did.
void ErrorMsg(PlotState& state, MessageSink& messages, const char* msg1, const char* msg2, int line = 0);
