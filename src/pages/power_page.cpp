#include "pages/power_page.h"

#include "base/number_text.h"
#include "pages/profile_fields.h"
#include "ui/check_button.h"
#include "ui/power_manage_button.h"
#include "ui/static_text.h"

namespace ostrel::pages {

PowerPage::PowerPage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {}

void PowerPage::MapNotifications(ui::NotificationMap& map) {
    map.Bind(m_controls.dial->Id(), ui::kEventClick, [this](const ui::Notification&) {
        SetSettingNumber(m_host.CurrentRecord(), ProfileSetting::PowerDownTime,
                         m_controls.dial->SelectedValue());
        Send(kChangePower);
    });
    map.Bind(m_controls.movementLighting->Id(), ui::kEventClick, [this](const ui::Notification&) {
        SetSettingOn(m_host.CurrentRecord(), ProfileSetting::MoveLightingOnOffMode,
                     m_controls.movementLighting->Checked() != 0);
        Send(kChangePower);
    });
    map.Bind(m_controls.motionWakeup->Id(), ui::kEventClick, [this](const ui::Notification&) {
        SetSettingOn(m_host.CurrentRecord(), ProfileSetting::MotionWakeup,
                     m_controls.motionWakeup->Checked() != 0);
        Send(kChangeMotionWakeup);
    });
}

void PowerPage::Send(unsigned change) {
    m_host.RequestFlush(change);
    m_host.RefreshView();
}

void PowerPage::RefreshView() {
    const ProfileRecord& record = m_host.CurrentRecord();
    const int minutes = SettingNumber(record, ProfileSetting::PowerDownTime);
    m_controls.dial->SetSelectedValue(minutes);
    m_controls.dialText->SetText(m_host.Text(kTextBeforeMinutes) + FormatDecimal(minutes) +
                                 m_host.Text(kTextAfterMinutes));
    m_controls.movementLighting->SetChecked(
        SettingIsOn(record, ProfileSetting::MoveLightingOnOffMode) ? 1 : 0);
    m_controls.motionWakeup->SetChecked(SettingIsOn(record, ProfileSetting::MotionWakeup) ? 1 : 0);
}

void PowerPage::ApplyToProfile() {
    ProfileRecord& record = m_host.CurrentRecord();
    SetSettingOn(record, ProfileSetting::MoveLightingOnOffMode,
                 m_controls.movementLighting->Checked() != 0);
    SetSettingOn(record, ProfileSetting::MotionWakeup, m_controls.motionWakeup->Checked() != 0);
    SetSettingNumber(record, ProfileSetting::PowerDownTime, m_controls.dial->SelectedValue());
}

}  // namespace ostrel::pages
