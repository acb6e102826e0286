#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::platform {

// A program and its arguments, started without a shell.
struct DesktopCommand {
    std::string program;
    std::vector<std::string> arguments;

    bool operator==(const DesktopCommand&) const = default;
};

// The desktop's own mouse settings for `currentDesktop` (XDG_CURRENT_DESKTOP, a colon-separated
// list such as "ubuntu:GNOME") and `kdeVersion` (KDE_SESSION_VERSION), where `isInstalled` finds
// its program; none for an unknown desktop or one whose settings program is not installed.
std::optional<DesktopCommand> MouseSettingsCommand(
    std::string_view currentDesktop, std::string_view kdeVersion,
    const std::function<bool(const std::string& program)>& isInstalled);

}  // namespace ostrel::platform
