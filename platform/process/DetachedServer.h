// A process that outlives the one that starts it, to go on serving something it was handed (the
// clipboard's picture after a run has ended).
//
// The server gets what it serves on standard input, a pipe: never through a path, which another
// user could swap or which a mistyped command line could name. Its standard output is a pipe on
// which it reports that it has taken over; its standard error is /dev/null. It inherits no other
// descriptor, runs in a session of its own with the default signal actions, and once it has
// taken over it points all three standard streams at /dev/null: it holds none of its starter's
// pipes or terminals, so `out=$(program ...)` ends when the program does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Starts `program` with `args` (the first is its name) and the environment of this process with
// `overrides` ("NAME=value") put in, writes `payload` to its standard input and waits at most
// `waitMs` milliseconds for it to report that it has taken over. True when it did.
bool startDetachedServer(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& overrides, std::string_view payload, int waitMs);

// The server's side, in this order:
// Closes every descriptor above standard error.
void closeInheritedDescriptors();
// Reads standard input to its end into `payload`; false when reading failed or there were more
// than `limit` bytes.
bool readPayload(std::string& payload, std::size_t limit);
// Tells the starter that the server has taken over, then points standard input, output and error
// at /dev/null.
void reportTakenOverAndDetach();
