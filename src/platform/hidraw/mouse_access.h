#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/hidraw/hidraw_nodes.h"

namespace ostrel::hidraw {

// A hidraw node of the mouse or its receiver that exists but that this user may not open.
struct MouseAccessProblem {
    std::string devnode;  // "/dev/hidraw3"
    uint16_t productId = 0;
    std::string error;  // the system's text: "Permission denied"
};

// Opens `devnode` for reading and writing as the transport does and closes it again; returns 0
// or the errno of the failure.
int TryOpenForReadWrite(const std::string& devnode);

// The first node among `interfaces` of the mouse (248A:5B2E) or its receiver (248A:5B2F) that
// `tryOpen` refuses for lack of permission (EACCES, EPERM). A node that is gone or busy is not a
// permission problem and is left to the usual "no mouse" path.
std::optional<MouseAccessProblem> FindMouseAccessProblem(
    const std::vector<HidrawInterface>& interfaces,
    const std::function<int(const std::string&)>& tryOpen = TryOpenForReadWrite);

// What a user reads about it, in English for the terminal and the log: the node, the error and
// the fix (the udev rule the package installs, plugging the mouse in again after installing it,
// and the group for a login without a seat).
std::string MouseAccessAdvice(const MouseAccessProblem& problem);

}  // namespace ostrel::hidraw
