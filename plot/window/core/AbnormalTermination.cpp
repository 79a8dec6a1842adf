#include "plot/window/core/AbnormalTermination.h"

#include <cstdio>
#include <cstdlib>

void abnormalTermination() {
    std::fflush(nullptr);
    std::_Exit(kAbnormalExitStatus); // closes every descriptor; runs no destructors or handlers
}
