#pragma once

#include <string>
#include <vector>

namespace ostrelctl {

// Whether `args` name one of the commands that drive the mouse (status, profile list, switch and
// apply, dpi level and set), with or without their options.
bool IsMouseCommand(const std::vector<std::string>& args);

// Runs one of them: through the running program when one listens on its socket, else alone with
// the data folder and the mouse (or the virtual mouse) under the program's lock. Returns the
// exit status: 0 done, 1 bad input or file, 2 usage, 3 no mouse or the mouse refused, 4 the
// mouse's node cannot be opened (the message names it and the fix).
int RunMouseCommand(const std::vector<std::string>& args);

}  // namespace ostrelctl
