#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/dpi_display.h"
#include "app/support_sequence.h"
#include "ui/host_types.h"

namespace ostrel::app {

class COstrelDlg;
struct WindowControls;

// Language texts of the window's own commands.
inline constexpr size_t kTextResetProgress = 146;
inline constexpr size_t kTextVersionLabel = 424;
inline constexpr size_t kTextNoMouseSettings = 429;

// The main window's own commands: hiding, the factory reset, the desktop's mouse settings, the
// shop link, the on-screen display and the support sequence. The pages handle the settings.
// UI thread only; made once the window and its controls exist.
class MainWindowCommands {
public:
    explicit MainWindowCommands(COstrelDlg& window);
    ~MainWindowCommands();
    MainWindowCommands(const MainWindowCommands&) = delete;
    MainWindowCommands& operator=(const MainWindowCommands&) = delete;

    // Binds the factory reset, the desktop's mouse settings and the shop link; the controls must
    // outlive this.
    void BindControls(const WindowControls& controls);
    // The version text and the shop link, which stay as they are from then on.
    void ShowProductTexts(const WindowControls& controls);

    // Asks, then puts the mouse and the current profile back to their defaults; the profile
    // keeps its name. Without a mouse the profile is reset and the next flush that finds one
    // sends the defaults; a mouse offline behind the receiver is refused with a notice, as the
    // receiver would drop the reset.
    void OnFactoryReset();
    // Sends what is pending, then hides the window.
    void OnFlushAndHide();
    void OnMouseSettings();
    void OnShopLink();
    // Message 1067: wParam 1 shows or updates the display; any other is ignored.
    void OnDpiDisplayMessage(std::uintptr_t wParam);
    void OnDpiDisplayTimer() { m_display.OnTimer(); }
    const DpiDisplayController& Display() const { return m_display; }
    // Every key-down of the window: Enter and Escape start the sequence over; its tenth letter
    // shows the support line.
    void OnKeyDown(int virtualKey);

private:
    COstrelDlg& m_window;
    DpiDisplayController m_display;
    SupportSequence m_support;
};

}  // namespace ostrel::app
