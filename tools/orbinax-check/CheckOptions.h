// The command line of orbinax-check, its own rows beside the program's shared ones (app/cmdline):
//   orbinax-check FILE [--points] [--x-axis linear|log|db|time] [--time-zone utc|local|+HH:MM]
//                      [--y-axis linear|log|db|polar-ccw|polar-cw] [--polar-turn V]
//                      [--x-offset V] [--y-offset V] [--y2-offset V] [--x-modulus V] [--y-modulus V]
//                      [--x-range A:B] [--y-range A:B] [--y2-range A:B]
//                      [--style clear|classic] [--legend] [--no-legend]
//                      [--format table|classic] [--delimiter tab|space|C] [--decimal-comma]
//                      [--x-column NAME|N] [--y2-column NAME|N]...
//   orbinax-check --help | --version
#pragma once

#include "plot/ReadOptions.h"
#include "plot/StartOptions.h"
#include "plot/time/TimeZone.h"
#include "resources/ResourceIds.h"

#include <cstddef>
#include <optional>
#include <string>

struct CheckOptions {
    enum class Action { Check, Help, Version };
    Action action = Action::Check;
    std::string file;        // "-": standard input
    bool points = false;     // list every point's x, y and filter_flag
    int xlog = IDM_X_LINEAR; // X axis kind for the scale
    bool timeAxis = false;   // a linear X axis numbered as date-times
    int ylog = IDM_Y_LINEAR; // Y axis kind for the scale
    float x_offset = 0;      // the offsets the scale is computed with
    float y_offset = 0;
    float y_offset1 = 0;
    float x_full_polar = 360; // X span of one full turn in a polar plot
    float x_plot_modulus = 0; // the moduli of the grid labels
    float y_plot_modulus = 0;
    AxisRange x_range; // the limits the scale is zoomed to, as the program's first picture is
    AxisRange y_range;
    AxisRange y2_range;
    LegendChoice legend = LegendChoice::ByStyle; // the legend the report lists
    ReadOptions read;                            // as a table or classic, and how a table is read
    std::optional<TimeZone> time_zone;           // the clock of a time axis; none: UTC
    StyleChoice style = StyleChoice::ByData;     // the style the report names
};

// The synopsis, "usage: orbinax-check FILE [--points] ...", from the rows, broken into lines of
// at most `width` columns.
std::string checkUsage(size_t width);

// False with a one-line reason in `error` when the command line is not a valid one.
bool parseCheckOptions(int argc, const char* const* argv, CheckOptions& options, std::string& error);

// The text of --help: the synopsis and one line per option.
std::string checkOptionsHelp();
