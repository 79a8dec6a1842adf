/*
 * Passes msg2 ahead of msg1, and sets err_flag once the box call returns.
 */
#include "app/reader/ErrorMsg.h"

#include "platform/win/WinServices.h"
#include "plot/PlotState.h"

void ErrorMsg(PlotState& state, const char* msg1, const char* msg2) {
    WinMessageBox(msg2, msg1, MB_OK | MB_ICONEXCLAMATION);
    state.err_flag = 1;
}
