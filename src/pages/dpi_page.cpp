#include "pages/dpi_page.h"

#include "model/dpi_levels.h"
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
        m_controls.levels[n]->SetLevel(&m_levelMask, static_cast<int>(n));
    }
}

void DpiPage::MapNotifications(ui::NotificationMap& map) {
    // The level buttons only show the levels: a click on one changes nothing of the profile.
    for (ui::CDPIRadioButton* level : m_controls.levels) {
        map.Bind(level->Id(), ui::kEventClick, [](const ui::Notification&) {});
    }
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
    SetSettingNumber(record, ProfileSetting::X_DPI,
                     xDpi >= 0 && xDpi <= kXDpiLast ? xDpi : kXDpiOther);
    record.CurrentDPILevelValue = m_workingPosition;
    std::uint8_t enabled = 0;
    for (size_t n = 0; n < kDpiLevelCount; ++n) {
        if (m_controls.enables[n]->Checked() != 0) {
            enabled = static_cast<std::uint8_t>(enabled | (1u << n));
        }
    }
    record.DPIOffOnFlagValue = enabled;
}

}  // namespace ostrel::pages
