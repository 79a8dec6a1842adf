/*
 * Hands a reading fault to the sink and leaves err_flag raised in the state.
 */
#include "plot/reader/ErrorMsg.h"

#include "plot/MessageSink.h"
#include "plot/PlotState.h"

void ErrorMsg(PlotState& state, MessageSink& messages, const char* msg1, const char* msg2, int line) {
    messages.message(msg1, msg2, line);
    state.err_flag = 1;
}
