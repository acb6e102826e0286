/*
 * Checks that MouseSettingsCommand turns a desktop name and KDE version into that desktop's mouse
 * settings program and its arguments. It gives nothing when the program is not installed, or when
 * the desktop is unknown or empty. Each case supplies its own answer to whether a program is
 * installed.
 */
#include "platform/shell/mouse_settings.h"

#include <gtest/gtest.h>

#include <set>

namespace ostrel::platform {
namespace {

TEST(MouseSettings, TheDesktopsOwnProgramWhereItIsInstalled) {
    const std::set<std::string> everything = {
        "gnome-control-center", "systemsettings",        "kcmshell5",        "xfce4-mouse-settings",
        "cinnamon-settings",    "mate-mouse-properties", "lxqt-config-input"};
    struct Case {
        const char* desktop;
        const char* kdeVersion;
        std::set<std::string> installed;
        std::optional<DesktopCommand> expected;
    };
    // "ubuntu:GNOME" still finds GNOME. KDE picks its program by version ("5" or "6"). An empty
    // installed set makes even a known desktop give nothing.
    const Case cases[] = {
        {"GNOME", "", everything, DesktopCommand{"gnome-control-center", {"mouse"}}},
        {"ubuntu:GNOME", "", everything, DesktopCommand{"gnome-control-center", {"mouse"}}},
        {"KDE", "5", everything, DesktopCommand{"kcmshell5", {"mouse"}}},
        {"KDE", "6", everything, DesktopCommand{"systemsettings", {"kcm_mouse"}}},
        {"XFCE", "", everything, DesktopCommand{"xfce4-mouse-settings", {}}},
        {"X-Cinnamon", "", everything, DesktopCommand{"cinnamon-settings", {"mouse"}}},
        {"mate", "", everything, DesktopCommand{"mate-mouse-properties", {}}},
        {"LXQt", "", everything, DesktopCommand{"lxqt-config-input", {}}},
        {"GNOME", "", {}, std::nullopt},
        {"Hyprland", "", everything, std::nullopt},
        {"", "", everything, std::nullopt},
    };
    for (const Case& c : cases) {
        // The predicate answers only from the case's installed set, not from the machine the test
        // runs on.
        const auto found = MouseSettingsCommand(c.desktop, c.kdeVersion, [&](const std::string& p) {
            return c.installed.count(p) > 0;
        });
        EXPECT_EQ(found, c.expected) << c.desktop << " " << c.kdeVersion;
    }
}

}  // namespace
}  // namespace ostrel::platform
