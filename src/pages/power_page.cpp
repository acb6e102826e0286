#include "pages/power_page.h"

#include "base/number_text.h"
#include "pages/profile_fields.h"
#include "ui/check_button.h"
#include "ui/power_manage_button.h"
#include "ui/static_text.h"

namespace ostrel::pages {

namespace {

// Names of the picture-only controls.
constexpr size_t kTextMovingLight = 447;
constexpr size_t kTextMotionWakeup = 448;
constexpr size_t kTextPowerDown = 458;

}  // namespace

PowerPage::PowerPage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    // Names for assistive technology: these controls show only pictures.
    m_controls.movementLighting->SetAccessibleName(m_host.Text(kTextMovingLight));
    m_controls.motionWakeup->SetAccessibleName(m_host.Text(kTextMotionWakeup));
    m_controls.dial->SetAccessibleName(m_host.Text(kTextPowerDown));
}

void PowerPage::BindControls() {
    m_controls.dial->onClick = [this] {
        SetSettingNumber(m_host.CurrentRecord(), ProfileSetting::PowerDownTime,
                         m_controls.dial->SelectedValue());
        Send(kChangePower);
    };
    m_controls.movementLighting->onClick = [this] {
        SetSettingOn(m_host.CurrentRecord(), ProfileSetting::MoveLightingOnOffMode,
                     m_controls.movementLighting->Checked() != 0);
        Send(kChangePower);
    };
    m_controls.motionWakeup->onClick = [this] {
        SetSettingOn(m_host.CurrentRecord(), ProfileSetting::MotionWakeup,
                     m_controls.motionWakeup->Checked() != 0);
        Send(kChangeMotionWakeup);
    };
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
