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

    // The enable boxes, the colours, the sliders (dragged and released) and the value boxes.
    void BindControls() override;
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

    // Level n's box has changed its own state: switching the only enabled level off is refused
    // (the box is ticked again); otherwise the working position follows the current level (or
    // falls back to the previous enabled one when it was switched off), and the profile takes
    // the boxes and goes to the mouse.
    void ToggleDpiLevel(size_t n);

private:
    void OnSlider(size_t n, bool released);
    void ChooseColor(size_t n);
    void EditValue(size_t n);
    // Level n shows `step` on its button, its slider and its value box.
    void ShowStep(size_t n, int step);

    PageHost& m_host;
    Controls m_controls;
    ui::DpiLevelMask m_levelMask{kStartLevelMask};
    std::uint8_t m_workingPosition = 0;
};

}  // namespace ostrel::pages
