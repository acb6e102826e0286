/*
 * Ties the eight DPI level rows to the host's current profile record. RefreshView loads the boxes,
 * steps, colours and working position from the record; the handlers write back (ToggleDpiLevel
 * through ApplyToProfile, sliders into XYSetting, colours through the palette dialog, values
 * through an edit) and then ask the host to mark or send the change. m_workingPosition counts the
 * current level among the enabled ones, so it must move whenever a level is switched on or off.
 */
#include "pages/dpi_page.h"

#include <algorithm>

#include "base/number_text.h"
#include "model/dpi_levels.h"
#include "model/language_entries.h"
#include "pages/color_palette_dlg.h"
#include "pages/dpi_value_setting_dlg.h"
#include "pages/profile_fields.h"
#include "ui/check_button.h"
#include "ui/color_select_button.h"
#include "ui/control_base.h"
#include "ui/dpi_value_show_control.h"
#include "ui/vertical_slider_control.h"

namespace ostrel::pages {

namespace {

constexpr ui::ColorRef kCurrentLevelText = ui::Rgb(255, 0, 0);
constexpr ui::ColorRef kLevelText = ui::Rgb(180, 180, 180);
// X_DPI is carried: the values 0-5 stay, any other becomes this.
constexpr int kXDpiOther = 6;
constexpr int kXDpiLast = 5;

}  // namespace

DpiPage::DpiPage(PageHost& host, const Controls& controls) : m_host(host), m_controls(controls) {
    for (size_t n = 0; n < kDpiLevelCount; ++n) {
        // Every level button shares the page's own m_levelMask, each with its own index.
        m_controls.levels[n]->SetLevel(&m_levelMask, static_cast<int>(n));
        // Pictures only: assistive technology reads these names.
        const std::u16string level = u" " + FormatDecimal(static_cast<int64_t>(n) + 1);
        m_controls.enables[n]->SetAccessibleName(m_host.Text(kTextLevelOn) + level);
        m_controls.colors[n]->SetAccessibleName(m_host.Text(kTextLevelColor) + level);
        m_controls.sliders[n]->SetAccessibleName(m_host.Text(kTextLevelSlider) + level);
        m_controls.values[n]->SetAccessibleName(m_host.Text(kTextLevelValue) + level);
    }
}

void DpiPage::BindControls() {
    // The level buttons only show the levels: a click on one changes nothing of the profile.
    for (ui::CDPIRadioButton* level : m_controls.levels) {
        level->onClick = [] {};
    }
    for (size_t n = 0; n < kDpiLevelCount; ++n) {
        m_controls.enables[n]->onClick = [this, n] { ToggleDpiLevel(n); };
        m_controls.colors[n]->onClick = [this, n] { ChooseColor(n); };
        // Dragging only marks the change; the slider's click, its release, also sends it.
        m_controls.sliders[n]->onChange = [this, n](int) { OnSlider(n, false); };
        m_controls.sliders[n]->onClick = [this, n] { OnSlider(n, true); };
        m_controls.values[n]->onClick = [this, n] { EditValue(n); };
    }
}

void DpiPage::ToggleDpiLevel(size_t n) {
    ProfileRecord& record = m_host.CurrentRecord();
    const std::uint8_t mask = record.DPIOffOnFlagValue;
    const auto bit = static_cast<std::uint8_t>(1u << n);
    // This box was the only one ticked, so the click unticked it; it is ticked again and nothing
    // else changes.
    if (mask == bit) {
        m_controls.enables[n]->SetChecked(1);
        return;
    }
    // The record still holds the mask from before the click, while the box already shows its new
    // state.
    const std::uint8_t current = ostrel::LevelAtPosition(mask, m_workingPosition);
    const auto level = static_cast<std::uint8_t>(n);
    // A position beyond the enabled levels has no current level to follow.
    if (current != kNoDpiLevel) {
        // Example: levels 0, 1 and 3 on, position 2, so level 3 is current. Enabling level 2 gives
        // position 3; disabling level 1 gives position 1. Disabling the current level steps back
        // to the previous enabled one, or at position 0 stays 0, so the next enabled level takes
        // over.
        if (m_controls.enables[n]->Checked() != 0) {
            if (current > level) {
                ++m_workingPosition;
            }
        } else if (current > level || (current == level && m_workingPosition > 0)) {
            --m_workingPosition;
        }
    }
    // ApplyToProfile reads the boxes, which include this click, so the record has the new mask and
    // position before the view reloads from it.
    ApplyToProfile();
    m_host.RefreshView();
    m_host.RequestFlush(kChangeDeviceSettings);
}

void DpiPage::ShowStep(size_t n, int step) {
    const DpiStepTable& steps = m_host.StepTable();
    // `step` must already be clamped: it indexes the table directly.
    m_controls.levels[n]->SetDpiValue(static_cast<int>(steps.value[static_cast<size_t>(step)]));
    m_controls.sliders[n]->SetValue(step);
    m_controls.values[n]->SetValue(step);
}

void DpiPage::OnSlider(size_t n, bool released) {
    const DpiStepTable& steps = m_host.StepTable();
    if (steps.count == 0) {
        return;
    }
    // A negative slider value counts as step 0 before clamping to the table.
    const auto step = static_cast<int>(
        steps.ClampStep(static_cast<std::uint32_t>(std::max(0, m_controls.sliders[n]->Value()))));
    m_host.CurrentRecord().XYSetting[n] = static_cast<std::uint16_t>(step);
    ShowStep(n, step);
    // While the thumb moves the change waits; the release sends it.
    if (released) {
        m_host.RequestFlush(kChangeDeviceSettings);
    } else {
        m_host.MarkChanged(kChangeDeviceSettings);
    }
}

void DpiPage::ChooseColor(size_t n) {
    ProfileRecord& record = m_host.CurrentRecord();
    // On OK the dialog writes the colour into the record itself, so only then is the button
    // refreshed from the record.
    CColorPaletteDlg palette(record, PaletteTarget::DpiLevel, n, 0, record.DPILevelIndication[n],
                             m_host.DialogOwner());
    if (palette.DoModal() != ui::kIdOk) {
        return;
    }
    m_controls.colors[n]->SetColor(record.DPILevelIndication[n]);
    m_host.RequestFlush(kChangeDeviceSettings);
}

void DpiPage::EditValue(size_t n) {
    const DpiStepTable& steps = m_host.StepTable();
    if (steps.count == 0) {
        return;
    }
    CDPIValueSettingDlg dialog(steps, m_controls.values[n]->Value(), m_host.DialogOwner());
    if (dialog.DoModal() != ui::kIdOk) {
        return;
    }
    // The dialog offers only the sensor's steps, so the step's DPI takes that very step.
    const auto level = static_cast<std::uint8_t>(n + 1);
    // Levels are numbered from 1 here, so index n is level n + 1.
    const std::uint32_t dpi = steps.DpiOfStep(static_cast<std::uint32_t>(dialog.Step()));
    (void)m_host.TakeEdit(edits::SetDpiLevelValue(m_host.CurrentRecord(), steps, level, dpi));
}

void DpiPage::SetStepRange(std::uint32_t stepCount) {
    for (size_t n = 0; n < kDpiLevelCount; ++n) {
        m_controls.sliders[n]->SetValueCount(static_cast<int>(stepCount));
        m_controls.values[n]->SetValueCount(static_cast<int>(stepCount));
    }
}

void DpiPage::RefreshView() {
    const ProfileRecord& record = m_host.CurrentRecord();
    const DpiStepTable& steps = m_host.StepTable();
    const std::uint8_t enabled = record.DPIOffOnFlagValue;
    // Each refresh drops any working position not yet applied and reloads the record's.
    m_workingPosition = record.CurrentDPILevelValue;
    const int current = ostrel::LevelAtPosition(enabled, m_workingPosition);
    const int stepCount = static_cast<int>(steps.count);
    for (size_t n = 0; n < kDpiLevelCount; ++n) {
        const bool on = (enabled & (1u << n)) != 0;
        m_controls.enables[n]->SetChecked(on ? 1 : 0);
        ui::CDPIRadioButton* level = m_controls.levels[n];
        level->SetTextColor(static_cast<int>(n) == current ? kCurrentLevelText : kLevelText);
        level->SetDisabled(on ? 0 : 1);
        m_controls.sliders[n]->SetValueCount(stepCount);
        m_controls.values[n]->SetValueCount(stepCount);
        // Without steps, the ranges become 0 and the DPI, slider and gauge keep what they showed.
        if (stepCount > 0) {
            const auto step = static_cast<int>(steps.ClampStep(record.XYSetting[n]));
            level->SetDpiValue(static_cast<int>(steps.value[static_cast<size_t>(step)]));
            m_controls.sliders[n]->SetValue(step);
            m_controls.values[n]->SetValue(step);
        }
        m_controls.colors[n]->SetColor(record.DPILevelIndication[n]);
    }
}

void DpiPage::ApplyToProfile() {
    ProfileRecord& record = m_host.CurrentRecord();
    const int xDpi = SettingNumber(record, ProfileSetting::X_DPI);
    // X_DPI 3 stays 3, while 9 or -1 becomes 6.
    SetSettingNumber(record, ProfileSetting::X_DPI,
                     xDpi >= 0 && xDpi <= kXDpiLast ? xDpi : kXDpiOther);
    record.CurrentDPILevelValue = m_workingPosition;
    // The mask comes from the boxes alone, bit n for level n; boxes 0 and 2 ticked give 0x05.
    std::uint8_t enabled = 0;
    for (size_t n = 0; n < kDpiLevelCount; ++n) {
        if (m_controls.enables[n]->Checked() != 0) {
            enabled = static_cast<std::uint8_t>(enabled | (1u << n));
        }
    }
    record.DPIOffOnFlagValue = enabled;
}

}  // namespace ostrel::pages
