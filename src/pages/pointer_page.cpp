/*
 * Keeps the pointer preferences stored in the profile in step with their controls. The constructor
 * joins the two wheel-mode radio buttons into one group and names the picture-only controls.
 * BindControls wires each speed slider's release, the acceleration box and the wheel mode to Keep,
 * which applies every page's controls and starts the flush timer with no device change bits.
 * Sliders store their raw position and show it one higher, so position 0 reads as 1. RefreshView
 * reads the record into the controls and ApplyToProfile writes them back, copying the wheel speed
 * into TiltSpeed as well.
 */
#include "pages/pointer_page.h"

#include "base/number_text.h"
#include "model/language_entries.h"
#include "pages/profile_fields.h"
#include "ui/check_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_text.h"

namespace ostrel::pages {

namespace {

// A slider at a setting's position, the position + 1 in its text.
void ShowSpeed(ui::CSliderControl* slider, ui::CStaticText* text, int position) {
    slider->SetValue(position);
    // The text is read back from the slider rather than taken from `position`, so it shows the
    // value the slider accepted.
    text->SetText(FormatDecimal(slider->Value() + 1));
}

}  // namespace

PointerPage::PointerPage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    // Both buttons join m_wheelMode, as members 0 and 1.
    m_controls.wheelLines->SetGroup(&m_wheelMode, kWheelLines);
    m_controls.wheelPages->SetGroup(&m_wheelMode, kWheelPages);
    // Names for assistive technology: these controls show only pictures.
    m_controls.wheelSpeed->SetAccessibleName(m_host.Text(kTextWheelSpeed));
    m_controls.pointerSpeed->SetAccessibleName(m_host.Text(kTextPointerSpeed));
    m_controls.doubleClickSpeed->SetAccessibleName(m_host.Text(kTextDoubleClickSpeed));
    m_controls.acceleration->SetAccessibleName(m_host.Text(kTextAcceleration));
    m_controls.wheelLines->SetAccessibleName(m_host.Text(kTextScrollByLines));
    m_controls.wheelPages->SetAccessibleName(m_host.Text(kTextScrollByPages));
}

void PointerPage::BindControls() {
    // Each row ties a slider to its text and its setting, so the same two handlers serve all three
    // sliders.
    const struct {
        ui::CSliderControl* slider;
        ui::CStaticText* text;
        ProfileSetting setting;
    } speeds[] = {
        {m_controls.wheelSpeed, m_controls.wheelSpeedText, ProfileSetting::ScrollWheelSpeed},
        {m_controls.pointerSpeed, m_controls.pointerSpeedText, ProfileSetting::PointerSpeed},
        {m_controls.doubleClickSpeed, m_controls.doubleClickText, ProfileSetting::DoubleClickSpeed},
    };
    for (const auto& speed : speeds) {
        // The row is captured by value because the array is local and ends when BindControls
        // returns.
        speed.slider->onClick = [this, speed] {
            speed.text->SetText(FormatDecimal(speed.slider->Value() + 1));
            Keep();
        };
        // While dragging only the text and the stored value follow; the release keeps them.
        speed.slider->onChange = [this, speed](int value) {
            speed.text->SetText(FormatDecimal(value + 1));
            // A drag stores the raw position in the record but starts no flush; the release's Keep
            // applies and schedules it.
            SetSettingNumber(m_host.CurrentRecord(), speed.setting, value);
        };
    }
    m_controls.acceleration->onClick = [this] { Keep(); };
    for (ui::CRadioButton* mode : {m_controls.wheelLines, m_controls.wheelPages}) {
        mode->onClick = [this] {
            // Page mode disables the wheel-speed slider, lines mode enables it again.
            m_controls.wheelSpeed->SetDisabled(m_wheelMode.IsSelected(kWheelPages) ? 1 : 0);
            Keep();
        };
    }
}

void PointerPage::FollowDrag(int x) {
    for (ui::CSliderControl* slider :
         {m_controls.wheelSpeed, m_controls.pointerSpeed, m_controls.doubleClickSpeed}) {
        // The slider reports the step it reaches, which its drag handler shows.
        if (slider->IsDragging()) {
            slider->Drag(x);
        }
    }
}

void PointerPage::Keep() {
    // The mouse has no use for these: the flush sends nothing of them, and its delayed save
    // writes them to the profile's file.
    m_host.ApplyControls();
    // With zero change bits the flush still restarts the 20 ms timer.
    m_host.RequestFlush(0);
}

void PointerPage::RefreshView() {
    const ProfileRecord& record = m_host.CurrentRecord();
    // Page mode is read first because it both disables the wheel slider and picks the radio
    // member.
    const bool pages = SettingIsOn(record, ProfileSetting::ScrollWheelPageEnable);
    ShowSpeed(m_controls.wheelSpeed, m_controls.wheelSpeedText,
              SettingNumber(record, ProfileSetting::ScrollWheelSpeed));
    m_controls.wheelSpeed->SetDisabled(pages ? 1 : 0);
    m_wheelMode.Select(pages ? kWheelPages : kWheelLines);
    ShowSpeed(m_controls.pointerSpeed, m_controls.pointerSpeedText,
              SettingNumber(record, ProfileSetting::PointerSpeed));
    ShowSpeed(m_controls.doubleClickSpeed, m_controls.doubleClickText,
              SettingNumber(record, ProfileSetting::DoubleClickSpeed));
    m_controls.acceleration->SetChecked(
        SettingIsOn(record, ProfileSetting::AccelerationEnable) ? 1 : 0);
}

void PointerPage::ApplyToProfile() {
    ProfileRecord& record = m_host.CurrentRecord();
    SetSettingOn(record, ProfileSetting::ScrollWheelPageEnable,
                 m_wheelMode.IsSelected(kWheelPages));
    const int wheelSpeed = m_controls.wheelSpeed->Value();
    SetSettingNumber(record, ProfileSetting::ScrollWheelSpeed, wheelSpeed);
    SetSettingNumber(record, ProfileSetting::TiltSpeed, wheelSpeed);
    SetSettingNumber(record, ProfileSetting::PointerSpeed, m_controls.pointerSpeed->Value());
    SetSettingNumber(record, ProfileSetting::DoubleClickSpeed,
                     m_controls.doubleClickSpeed->Value());
    SetSettingOn(record, ProfileSetting::AccelerationEnable,
                 m_controls.acceleration->Checked() != 0);
}

}  // namespace ostrel::pages
