#pragma once

#include <string>
#include <vector>

#include "device/remote_request.h"

namespace ostrelctl {

// The options every command that drives the mouse takes, in any place among its arguments.
inline constexpr const char* kMouseOptions =
    "[--virtual-mouse[=mouse|receiver|both] [--frame-log FILE]] [--json]";

// Runs `command` (status, profile list, switch and apply, dpi level and set) with the rest of its
// command line, `rest`: its arguments (profile apply's "--slot N" among them) and the options of
// kMouseOptions, in any order. It goes to the running program when one listens on its socket,
// else runs alone with the data folder and the mouse (or the virtual mouse) under the program's
// lock. A program that cannot take it yet (starting, a dialog over its window) is asked again
// for a minute. Returns the exit status: 0 done, 1 bad input or file, 2 usage, 3 no mouse or the
// mouse refused, 4 the mouse's node cannot be opened (the message names it and the fix), 5 the
// program stayed busy.
int RunMouseCommand(ostrel::RemoteCommand command, const std::vector<std::string>& rest);

}  // namespace ostrelctl
