// orbinax-check: reads one data file with the program's own reader and reports, as one JSON
// object, what the program makes of it, so a user can see why a set is missing or which points a
// filter took out before plotting it.
//
// Keys: "accepted"; "messages" (every message box the reader and the autoscaling would show, in
// order, each {"title", "text", "line"} with the 1-based line of the file that caused it, or null
// when no single line did); "notes" (what the program says on standard error beside them: that an
// accepted file holds no data set); "nsets" (the reader's count, also for a rejected file); "labels" (the
// four captions); "annotations" (the ten texts); "sets" (per set "npoints", "y_axis_no",
// "filtered" = the count of marked points, and with --points the arrays "x", "y", "filter_flag";
// a rejected file lists only the sets the table has room for); "scale" (only for an accepted file:
// the autoscaling's results for the chosen axis kinds and offsets, and the polar turn and moduli the
// picture would be drawn with); "legend" (only for an accepted file: null when the picture has none,
// else its "corner", its "entries" as their names read and the count of sets in "more").
//
// Exit status: 0 accepted, 1 rejected, 2 usage error or unreadable file (a one-line message on
// standard error and no report). --help and --version print their text instead of a report, with
// status 0.
#pragma once

#include "platform/win/UsageStatus.h"

#include <string>

struct CheckOptions;

enum CheckStatus { kCheckAccepted = 0, kCheckRejected = 1, kCheckFailed = kUsageErrorStatus };

// Reads the file named by `options` and writes the report into `json`; on kCheckFailed the reason
// is in `error` instead.
int checkDataFile(const CheckOptions& options, std::string& json, std::string& error);

// The whole program: the command line in, the report or the error line out, the exit status back.
int runOrbinaxCheck(int argc, const char* const* argv, std::string& out, std::string& error);
