/*
 * Hands out the ORBINAX_VERSION macro, which the build has to define.
 */
#include "app/cmdline/Version.h"

const char* programVersion() {
    return ORBINAX_VERSION;
}
