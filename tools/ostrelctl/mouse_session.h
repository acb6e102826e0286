#pragma once

#include <optional>
#include <string>

#include "device/remote_request.h"

namespace ostrelctl {

struct MouseSessionOptions {
    // "mouse", "receiver" or "both": the virtual mouse in its factory state, as the program's
    // option starts it; none for the real devices.
    std::optional<std::string> virtualMouse;
    // The virtual mouse's frames and violations, appended in the program's frame log format.
    std::optional<std::string> frameLog;
};

// Carries `request` out without the program, which must not run (the caller holds its lock): loads
// the data folder as the program starts it, opens the mouse, asks its status, seeds the shadows
// from the current profile as the program's start does, makes the change, flushes what differs
// and saves the files atomically. Nothing is saved when the mouse did not take the frames.
ostrel::RemoteAnswer RunMouseSession(const ostrel::RemoteRequest& request,
                                     const MouseSessionOptions& options);

}  // namespace ostrelctl
