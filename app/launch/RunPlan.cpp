#include "app/launch/RunPlan.h"

#include "app/startup/ProgramCommandLine.h"
#include "platform/files/PictureFormat.h"
#include "platform/win/HeadlessPlatform.h"
#include "plot/PlotState.h"
#include "plot/reader/DataSource.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kOffscreen = "offscreen";

// A bitmap is taken from a window painted offscreen: every other batch output is made without one.
bool isBatchRunWithoutWindow(const PlotState& state) {
    return state.action_code == 1 && !state.Copy_Bitmap && !state.Save_Bitmap;
}

bool installed(const DisplaySituation& situation, std::string_view name) {
    if (situation.platforms.empty()) return true; // not probed
    return std::any_of(situation.platforms.begin(), situation.platforms.end(), [name](const std::string& p) {
        // The Wayland platforms answer to "wayland" whatever their plugin is called.
        return p == name || (name == "wayland" && p.starts_with("wayland"));
    });
}

// Why the toolkit's platform `entry` ("name" or "name:options") cannot start here; empty when it
// can, or when the situation does not tell.
std::string whyNotStartable(const DisplaySituation& situation, std::string_view entry) {
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (!installed(situation, name)) return "the toolkit has no such platform";
    if (name == "xcb" && !situation.xReachable.value_or(true))
        return situation.display.empty() ? "DISPLAY is not set" : "no X display is reachable";
    if (name.starts_with("wayland") && !situation.waylandReachable.value_or(true))
        return situation.waylandDisplay.empty() ? "WAYLAND_DISPLAY is not set"
                                                : "no Wayland display is reachable";
    if (name == "linuxfb" && !situation.framebuffer.value_or(true)) return "there is no framebuffer device";
    if ((name == "eglfs" || name == "minimalegl" || name == "vkkhrdisplay") &&
        !situation.displayDevice.value_or(true))
        return "there is no display device";
    return {};
}

// The platforms to try in turn: those asked for, or the display that is there.
std::vector<std::string> platformsToTry(const DisplaySituation& situation) {
    if (situation.platform.empty()) {
        if (situation.xReachable.value_or(!situation.display.empty())) return {"xcb"};
        if (situation.waylandReachable.value_or(!situation.waylandDisplay.empty())) return {"wayland"};
        return {std::string(kOffscreen)};
    }
    std::vector<std::string> entries;
    std::string_view rest = situation.platform;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find(';'), rest.size());
        if (end > 0) entries.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return entries.empty() ? std::vector<std::string>{std::string(kOffscreen)} : entries;
}

// The toolkit's platform: the first that can start. When the first cannot, one line says so, and
// a batch run that none of them would carry goes on offscreen.
RunPlan choosePlatform(const DisplaySituation& situation, bool batchRun) {
    const std::vector<std::string> entries = platformsToTry(situation);
    RunPlan plan;
    for (const std::string& entry : entries) {
        const std::string why = whyNotStartable(situation, entry);
        if (why.empty()) {
            plan.platform = entry;
            if (!plan.message.empty()) plan.message += "; carrying on with " + entry;
            return plan;
        }
        if (plan.message.empty()) plan.message = "the display platform " + entry + " cannot start: " + why;
    }
    if (batchRun) {
        plan.platform = kOffscreen;
        plan.message += "; carrying on offscreen";
        return plan;
    }
    plan.place = RunPlace::End;
    plan.message += "; nothing can be shown";
    return plan;
}

} // namespace

bool asksForWindow(const ProgramCommandLine& commandLine) {
    return commandLine.named ? !commandLine.pictureRun() : commandLine.positional.empty();
}

bool isBatchSvgRun(const PlotState& state) {
    if (!isBatchRunWithoutWindow(state) || state.Copy_Meta) return false;
    if (!state.Save_Meta) return true;
    const PictureFormat format = pictureFormatOf(state.output_name);
    return format == PictureFormat::Svg || format == PictureFormat::Other;
}

RunPlan planRun(const ProgramCommandLine& commandLine, const PlotState& state,
                const DisplaySituation& situation) {
    // A named picture run shows nothing and asks nothing, with a display or without.
    RunPlan plan = commandLine.pictureRun() ? RunPlan{RunPlace::Toolkit, std::string(kOffscreen), {}}
                                            : choosePlatform(situation, state.action_code == 1);
    if (plan.place == RunPlace::End) return plan;
    const bool headless = namesHeadlessPlatform(plan.platform);
    if (commandLine.firstDataFile().empty() && headless) {
        plan.place = RunPlace::End;
        plan.message = "no data file given, and no display to choose one on; try 'orbinax --help'";
        return plan;
    }
    plan.boxes = !headless;
    if (asksForWindow(commandLine) || !isBatchSvgRun(state)) return plan;
    // Where a message would be a box, the launcher hands the run over, and a stream (standard
    // input, a FIFO) cannot be read a second time then.
    if (plan.boxes && namesAStream(commandLine.firstDataFile())) return plan;
    plan.place = RunPlace::Here;
    return plan;
}
