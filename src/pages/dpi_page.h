#pragma once

#include <array>
#include <cstdint>

#include "model/profile_record.h"
#include "pages/main_window_page.h"
#include "pages/page_host.h"
#include "ui/dpi_radio_button.h"

namespace ostrel::ui {
class CCheckButton;
class CColorSelectButton;
class CDPIValueShowControl;
class CVerticalSliderControl;
}  // namespace ostrel::ui

namespace ostrel::pages {

// The DPI levels: for each of the eight, its button (its DPI, red while it is the current
// level), its slider over the sensor's steps with the read-only gauge beside it, its enable box
// and its colour.
class DpiPage : public MainWindowPage {
public:
    struct Controls {
        std::array<ui::CDPIRadioButton*, kDpiLevelCount> levels{};
        std::array<ui::CVerticalSliderControl*, kDpiLevelCount> sliders{};
        std::array<ui::CDPIValueShowControl*, kDpiLevelCount> values{};
        std::array<ui::CCheckButton*, kDpiLevelCount> enables{};
        std::array<ui::CColorSelectButton*, kDpiLevelCount> colors{};
    };

    // The level buttons draw the second level in use until one of them is clicked.
    static constexpr std::uint8_t kStartLevelMask = 0x02;

    // The controls must outlive the page.
    DpiPage(PageHost& host, const Controls& controls);

    void MapNotifications(ui::NotificationMap& map) override;
    // The enable boxes from DPIOffOnFlagValue, the working position from CurrentDPILevelValue,
    // each level's DPI, step and colour; the current level's button red, the buttons of levels
    // that are off disabled.
    void RefreshView() override;
    // DPIOffOnFlagValue from the enable boxes, CurrentDPILevelValue from the working position;
    // X_DPI keeps 0-5 and becomes 6 otherwise.
    void ApplyToProfile() override;

    // The current level as a position among the enabled levels: loaded by every refresh and
    // written by every apply; the mouse's own level changes set it too.
    std::uint8_t WorkingPosition() const { return m_workingPosition; }
    void SetWorkingPosition(std::uint8_t position) { m_workingPosition = position; }

    // The sensor changed: the sliders and gauges take its step count as their range.
    void SetStepRange(std::uint32_t stepCount);

    const ui::DpiLevelMask& LevelMask() const { return m_levelMask; }

private:
    PageHost& m_host;
    Controls m_controls;
    ui::DpiLevelMask m_levelMask{kStartLevelMask};
    std::uint8_t m_workingPosition = 0;
};

}  // namespace ostrel::pages
