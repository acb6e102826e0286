/*
 * Connects the power page's four controls to the current profile record. Clicks turn control state
 * into edits handed to the host, RefreshView copies the record's power-down minutes and two
 * switches into the controls, and ApplyToProfile writes the controls back into the record
 * directly. Each handler asks m_host.CurrentRecord() when it runs, so a click edits whichever
 * profile is current at that moment.
 */
#include "pages/power_page.h"

#include "base/number_text.h"
#include "model/language_entries.h"
#include "pages/profile_fields.h"
#include "ui/check_button.h"
#include "ui/power_manage_button.h"
#include "ui/static_text.h"

namespace ostrel::pages {

namespace {}  // namespace

PowerPage::PowerPage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    // Names for assistive technology: these controls show only pictures.
    m_controls.movementLighting->SetAccessibleName(m_host.Text(kTextMovingLight));
    m_controls.motionWakeup->SetAccessibleName(m_host.Text(kTextMotionWakeup));
    m_controls.dial->SetAccessibleName(m_host.Text(kTextPowerDown));
}

void PowerPage::BindControls() {
    // The dial offers only its minutes and the switches only on and off: never refused.
    m_controls.dial->onClick = [this] {
        // Read when the click arrives; the dial's int value is cast to the unsigned minutes the
        // edit takes.
        const auto minutes = static_cast<std::uint32_t>(m_controls.dial->SelectedValue());
        (void)m_host.TakeEdit(edits::SetPowerDownTime(m_host.CurrentRecord(), minutes));
    };
    m_controls.movementLighting->onClick = [this] {
        // Checked() is an int; any non-zero value counts as on.
        const bool on = m_controls.movementLighting->Checked() != 0;
        (void)m_host.TakeEdit(edits::SetMovingLight(m_host.CurrentRecord(), on));
    };
    m_controls.motionWakeup->onClick = [this] {
        const bool on = m_controls.motionWakeup->Checked() != 0;
        (void)m_host.TakeEdit(edits::SetMotionWakeup(m_host.CurrentRecord(), on));
    };
}

void PowerPage::RefreshView() {
    const ProfileRecord& record = m_host.CurrentRecord();
    const int minutes = SettingNumber(record, ProfileSetting::PowerDownTime);
    m_controls.dial->SetSelectedValue(minutes);
    // The minutes stand between two language texts, e.g. 5 gives the before-text, "5", then the
    // after-text.
    m_controls.dialText->SetText(m_host.Text(kTextBeforeMinutes) + FormatDecimal(minutes) +
                                 m_host.Text(kTextAfterMinutes));
    m_controls.movementLighting->SetChecked(
        SettingIsOn(record, ProfileSetting::MoveLightingOnOffMode) ? 1 : 0);
    m_controls.motionWakeup->SetChecked(SettingIsOn(record, ProfileSetting::MotionWakeup) ? 1 : 0);
}

// Unlike the click handlers, this writes straight into the record without an edit, as decimal text
// through the profile-field helpers.
void PowerPage::ApplyToProfile() {
    ProfileRecord& record = m_host.CurrentRecord();
    SetSettingOn(record, ProfileSetting::MoveLightingOnOffMode,
                 m_controls.movementLighting->Checked() != 0);
    SetSettingOn(record, ProfileSetting::MotionWakeup, m_controls.motionWakeup->Checked() != 0);
    SetSettingNumber(record, ProfileSetting::PowerDownTime, m_controls.dial->SelectedValue());
}

}  // namespace ostrel::pages
