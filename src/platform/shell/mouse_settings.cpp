/*
 * Finds the desktop's mouse settings program by trying each name of the colon-separated desktop
 * list in order against a fixed table. The first row that matches the name, fits the KDE version
 * and has an installed program wins.
 */
#include "platform/shell/mouse_settings.h"

#include <algorithm>
#include <cctype>

namespace ostrel::platform {
namespace {

struct DesktopEntry {
    std::string_view desktop;     // as XDG_CURRENT_DESKTOP names it, compared without case
    std::string_view kdeVersion;  // empty: any
    DesktopCommand command;
};

// Row order matters: for KDE, the row tied to version "6" comes before the any-version row, so a
// version 6 session gets systemsettings and any other version falls through to kcmshell5.
const DesktopEntry kDesktops[] = {
    {"GNOME", "", {"gnome-control-center", {"mouse"}}},
    {"KDE", "6", {"systemsettings", {"kcm_mouse"}}},
    {"KDE", "", {"kcmshell5", {"mouse"}}},
    {"XFCE", "", {"xfce4-mouse-settings", {}}},
    {"X-Cinnamon", "", {"cinnamon-settings", {"mouse"}}},
    {"Cinnamon", "", {"cinnamon-settings", {"mouse"}}},
    {"MATE", "", {"mate-mouse-properties", {}}},
    {"LXQt", "", {"lxqt-config-input", {}}},
};

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<DesktopCommand> MouseSettingsCommand(
    std::string_view currentDesktop, std::string_view kdeVersion,
    const std::function<bool(const std::string& program)>& isInstalled) {
    // For "ubuntu:GNOME", "ubuntu" matches no row, so the prefix through the colon is dropped and
    // "GNOME" is tried next. An empty list gives none.
    while (!currentDesktop.empty()) {
        const size_t colon = currentDesktop.find(':');
        const std::string_view name = currentDesktop.substr(0, colon);
        for (const DesktopEntry& entry : kDesktops) {
            if (!SameName(entry.desktop, name))
                continue;
            if (!entry.kdeVersion.empty() && entry.kdeVersion != kdeVersion)
                continue;
            if (isInstalled(entry.command.program))
                return entry.command;
        }
        if (colon == std::string_view::npos)
            break;
        currentDesktop.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

}  // namespace ostrel::platform
