#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/dpi_step_table.h"
#include "model/language_table.h"
#include "model/main_window_timers.h"
#include "model/profile_record.h"
#include "ui/host_types.h"
#include "ui/window_client.h"
#include "ui/window_messages.h"

namespace ostrel::app {

inline constexpr unsigned kDpiDisplayTickMs = 300;
inline constexpr int kDpiDisplayTicks = 5;  // closes on the sixth tick after the last update

// The display's three lines: the DPI level, its value and the polling rate.
struct DpiDisplayText {
    std::u16string level;
    std::u16string value;
    std::u16string polling;

    bool operator==(const DpiDisplayText&) const = default;
};

// What the display shows for the mouse's current level position in `record`.
DpiDisplayText DpiDisplayTextFor(const ProfileRecord& record, uint8_t levelPosition,
                                 const DpiStepTable& steps);

// Where lines 2 and 3 start (design pixels): the wide number moves left so that it stays
// centred; the CJK face draws narrower digits.
int DpiValueLineX(size_t length, bool cjkFace);
int PollingLineX(size_t length);

// The on-screen display: a small half-transparent window in the bottom-right corner of the work
// area, above every window, taking neither focus nor mouse. UI thread only.
class COSDDialog : public ui::HostWindowClient {
public:
    explicit COSDDialog(const UiFont& font);
    ~COSDDialog() override;
    COSDDialog(const COSDDialog&) = delete;
    COSDDialog& operator=(const COSDDialog&) = delete;

    // Shows the window (placing it the first time) with `text`.
    void Show(const DpiDisplayText& text);
    const DpiDisplayText& Text() const { return m_text; }
    ui::WindowHandle Window() const { return m_window; }

    void OnPaint(ui::Surface& target, const ui::Rect& invalid) override;
    // The three lines as labels.
    ui::AccessibleWindow DescribeAccessible() const override;

private:
    UiFont m_font;
    DpiDisplayText m_text;
    ui::WindowHandle m_window = ui::kNoWindow;
};

// The main window's side: one display or none, and the countdown on the main window's timer.
class DpiDisplayController {
public:
    explicit DpiDisplayController(ui::WindowHandle mainWindow) : m_mainWindow(mainWindow) {}

    // Message 1067 with wParam 1: shows or updates the display.
    void Show(const DpiDisplayText& text, const UiFont& font);
    // Timer 50: counts down and closes the display after the last tick.
    void OnTimer();

    const COSDDialog* Display() const { return m_display.get(); }

private:
    ui::WindowHandle m_mainWindow;
    std::unique_ptr<COSDDialog> m_display;
    int m_countdown = 0;
};

}  // namespace ostrel::app
