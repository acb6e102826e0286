#pragma once

#include <string>

#include "ui/host_types.h"
#include "ui/window_messages.h"

namespace ostrel::pages {
class DesktopDialogs;
}

namespace ostrel::app {

// The numbers of the main window's messages are in ui/window_messages.h.
inline constexpr std::uintptr_t kDeviceArrival = 0x8000;
inline constexpr std::uintptr_t kDeviceRemoveComplete = 0x8004;
inline constexpr std::uintptr_t kTrayIconId = 128;
inline constexpr std::intptr_t kTrayDoubleClick = 0x0203;
inline constexpr std::intptr_t kTrayRightButtonUp = 0x0205;
inline constexpr unsigned kCommandTrayShow = 2075;
inline constexpr unsigned kCommandTrayExit = 2076;

// The desktop services the main window uses, given by the platform. UI thread only.
class ShellServices {
public:
    virtual ~ShellServices() = default;
    // Whether the desktop shows tray icons; without one a hidden window could not come back.
    virtual bool TrayAvailable() const = 0;
    // The tray icon: its events reach `window` as kMessageTrayCallback with kTrayIconId.
    virtual void AddTrayIcon(ui::WindowHandle window, const std::u16string& tip) = 0;
    virtual void RemoveTrayIcon() = 0;
    // The tray menu at the pointer: the chosen item reaches `window` as kMessageCommand.
    virtual void ShowTrayMenu(ui::WindowHandle window, const std::u16string& showText,
                              const std::u16string& exitText) = 0;
    // Starts the desktop's own mouse settings; false when this desktop has none installed.
    virtual bool OpenMouseSettings() = 0;
    // Opens a web address in the user's browser.
    virtual void OpenAddress(const std::string& address) = 0;
    // The desktop's file dialogs and text entry; none where the platform has none.
    virtual pages::DesktopDialogs* Dialogs() { return nullptr; }
};

}  // namespace ostrel::app
