/*
 * Copies three environment variables into one value and leaves the probed fields unset.
 */
#include "app/launch/DisplaySituation.h"

#include <cstdlib>

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    // A std::string cannot be built from null.
    return value ? value : "";
}

} // namespace

DisplaySituation readDisplaySituation() {
    DisplaySituation situation;
    situation.display = variable("DISPLAY");
    situation.waylandDisplay = variable("WAYLAND_DISPLAY");
    situation.platform = variable("QT_QPA_PLATFORM");
    return situation;
}
