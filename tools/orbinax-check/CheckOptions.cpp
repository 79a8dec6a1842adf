#include "tools/orbinax-check/CheckOptions.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string_view>

const char* const kCheckUsage = "usage: orbinax-check FILE [--points] [--x-axis linear|log|db] "
                                "[--y-axis linear|log|db|polar-ccw|polar-cw] [--x-offset V] [--y-offset V] "
                                "[--y2-offset V]";

namespace {

struct AxisKind {
    std::string_view name;
    int code;
    bool forX;
};

constexpr AxisKind kAxisKinds[] = {
    {"linear", IDM_X_LINEAR, true},      {"log", IDM_X_LOG, true},          {"db", IDM_X_DB, true},
    {"linear", IDM_Y_LINEAR, false},     {"log", IDM_Y_LOG, false},         {"db", IDM_Y_DB, false},
    {"polar-ccw", IDM_POLAR_CCW, false}, {"polar-cw", IDM_POLAR_CW, false},
};

bool parseAxis(std::string_view text, bool forX, int& code) {
    for (const AxisKind& kind : kAxisKinds) {
        if (kind.forX == forX && kind.name == text) {
            code = kind.code;
            return true;
        }
    }
    return false;
}

// An offset: a whole decimal number that fits a float.
bool parseOffset(const char* text, float& value) {
    errno = 0;
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(number) ||
        std::fabs(number) > FLT_MAX)
        return false;
    value = static_cast<float>(number);
    return true;
}

} // namespace

bool parseCheckOptions(int argc, const char* const* argv, CheckOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--points") {
            options.points = true;
            continue;
        }
        if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            if (i + 1 >= argc) {
                error = "option " + std::string(arg) + " needs a value";
                return false;
            }
            const char* value = argv[++i];
            bool valid = false;
            if (arg == "--x-axis")
                valid = parseAxis(value, true, options.xlog);
            else if (arg == "--y-axis")
                valid = parseAxis(value, false, options.ylog);
            else if (arg == "--x-offset")
                valid = parseOffset(value, options.x_offset);
            else if (arg == "--y-offset")
                valid = parseOffset(value, options.y_offset);
            else if (arg == "--y2-offset")
                valid = parseOffset(value, options.y_offset1);
            else {
                error = "unknown option " + std::string(arg);
                return false;
            }
            if (!valid) {
                error = "invalid value '" + std::string(value) + "' for " + std::string(arg);
                return false;
            }
            continue;
        }
        if (!options.file.empty()) {
            error = "more than one file given";
            return false;
        }
        options.file = arg;
    }
    if (options.file.empty()) {
        error = "no data file given";
        return false;
    }
    return true;
}

const char* axisKindName(int code) {
    for (const AxisKind& kind : kAxisKinds) {
        if (kind.code == code) return kind.name.data();
    }
    return "unknown";
}
