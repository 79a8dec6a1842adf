// Error boxes of the start-up and reading stages: a modal warning box, then err_flag is set.
#pragma once

struct PlotState;

void ErrorMsg(PlotState& state, const char* msg1, const char* msg2);
