#pragma once

#include <optional>
#include <string>

namespace ostrel::platform {

// What the process finds about its display before Qt starts.
struct DisplaySession {
    std::string sessionType;                 // XDG_SESSION_TYPE, empty when unset
    bool waylandDisplay = false;             // WAYLAND_DISPLAY set and not empty
    std::optional<std::string> qpaPlatform;  // QT_QPA_PLATFORM; none when unset
    bool platformArgument = false;           // a -platform argument on the command line
};

// The QT_QPA_PLATFORM value the program sets (an empty value: take the variable away), or none
// to leave the environment as it is. A Wayland session runs on XWayland with native Wayland as the
// fallback, because the program places its own popups; a user's choice (a non-empty variable or an
// argument) stands. An empty variable is no choice: Qt itself ignores it.
std::optional<std::string> ChooseQtPlatform(const DisplaySession& session);

}  // namespace ostrel::platform
