// The command line of orbinax-check:
//   orbinax-check FILE [--points] [--x-axis linear|log|db]
//                      [--y-axis linear|log|db|polar-ccw|polar-cw]
//                      [--x-offset V] [--y-offset V] [--y2-offset V]
#pragma once

#include "resources/ResourceIds.h"

#include <string>

struct CheckOptions {
    std::string file;
    bool points = false;     // list every point's x, y and filter_flag
    int xlog = IDM_X_LINEAR; // X axis kind for the scale
    int ylog = IDM_Y_LINEAR; // Y axis kind for the scale
    float x_offset = 0;      // the offsets the scale is computed with
    float y_offset = 0;
    float y_offset1 = 0;
};

extern const char* const kCheckUsage;

// False with a one-line reason in `error` when the command line is not a valid one.
bool parseCheckOptions(int argc, const char* const* argv, CheckOptions& options, std::string& error);

// The option's name of an axis kind ("linear", "log", "db", "polar-ccw", "polar-cw").
const char* axisKindName(int code);
