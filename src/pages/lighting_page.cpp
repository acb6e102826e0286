#include "pages/lighting_page.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>

#include "base/number_text.h"
#include "ui/color_select_check_button.h"
#include "ui/combo_button.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_image.h"
#include "ui/static_text.h"

namespace ostrel::pages {

namespace {

constexpr const char16_t* kBrightnessTexts[] = {u"25%", u"50%", u"75%", u"100%"};

bool OneOf(size_t effect, std::initializer_list<size_t> effects) {
    for (size_t e : effects) {
        if (e == effect) {
            return true;
        }
    }
    return false;
}

// How many colour slot buttons an effect shows: slot 0 for effects 2, 3, 6 and 7, slot 1 for 2,
// 6 and 7, slots 2-6 for 2 and 6, slot 7 for 6.
size_t SlotButtonsOf(std::optional<size_t> effect) {
    if (!effect) {
        return 0;
    }
    switch (*effect) {
        case 6:
            return 8;
        case 2:
            return 7;
        case 7:
            return 2;
        case 3:
            return 1;
        default:
            return 0;
    }
}

void Show(ui::CControlBase* control, bool shown) {
    control->SetShown(shown ? 1 : 0);
}

}  // namespace

LightingPage::LightingPage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    m_controls.up->SetGroup(&m_direction, kDirectionUp);
    m_controls.down->SetGroup(&m_direction, kDirectionDown);
}

void LightingPage::MapNotifications(ui::NotificationMap& /*map*/) {}

std::optional<size_t> LightingPage::CurrentEffect() const {
    const size_t effect = m_host.CurrentRecord().Lighting1ModeValue[0];
    if (effect >= kEffectCount) {
        return std::nullopt;
    }
    return effect;
}

void LightingPage::RefreshView() {
    const ProfileRecord& record = m_host.CurrentRecord();
    const std::optional<size_t> effect = CurrentEffect();
    m_controls.effect->SetValueText(record.Lighting1Name);

    const size_t slotsShown = SlotButtonsOf(effect);
    for (size_t i = 0; i < kSlotButtonCount; ++i) {
        ui::CColorSelectCheckButton* slot = m_controls.colorSlots[i];
        Show(slot, i < slotsShown);
        if (effect) {
            slot->SetColor(record.Lighting1FixedColor[*effect][i]);
            slot->SetChecked(record.Lighting1ColorSelected[*effect][i] != 0 ? 1 : 0);
        }
    }
    Show(m_controls.slotsLabel, slotsShown > 0);

    const bool hasSpeed = effect && !OneOf(*effect, {0, 3, 6});
    const bool hasBrightness = effect && *effect == 3;
    const bool hasDirection = effect && *effect == 1;
    for (ui::CControlBase* control : {static_cast<ui::CControlBase*>(m_controls.speed),
                                      static_cast<ui::CControlBase*>(m_controls.speedText),
                                      static_cast<ui::CControlBase*>(m_controls.speedLabel),
                                      static_cast<ui::CControlBase*>(m_controls.speedBar)}) {
        Show(control, hasSpeed);
    }
    for (ui::CControlBase* control : {static_cast<ui::CControlBase*>(m_controls.brightness),
                                      static_cast<ui::CControlBase*>(m_controls.brightnessText),
                                      static_cast<ui::CControlBase*>(m_controls.brightnessLabel),
                                      static_cast<ui::CControlBase*>(m_controls.brightnessBar)}) {
        Show(control, hasBrightness);
    }
    for (ui::CControlBase* control : {static_cast<ui::CControlBase*>(m_controls.up),
                                      static_cast<ui::CControlBase*>(m_controls.down),
                                      static_cast<ui::CControlBase*>(m_controls.directionLabel)}) {
        Show(control, hasDirection);
    }
    if (!effect) {
        return;
    }
    m_controls.speed->SetValue(record.Lighting1Speed[*effect]);
    m_controls.speedText->SetText(FormatDecimal(m_controls.speed->Value() + 1));
    m_controls.brightness->SetValue(record.Lighting1Brightness[*effect]);
    const int brightness = m_controls.brightness->Value();
    m_controls.brightnessText->SetText(
        brightness >= 0 && brightness < static_cast<int>(std::size(kBrightnessTexts))
            ? kBrightnessTexts[brightness]
            : u"");
    m_direction.Select(record.Lighting1Direction[*effect] != 0 ? kDirectionUp : kDirectionDown);
}

void LightingPage::ApplyToProfile() {
    const std::optional<size_t> effect = CurrentEffect();
    if (!effect) {
        return;
    }
    ProfileRecord& record = m_host.CurrentRecord();
    record.Lighting1Speed[*effect] = static_cast<std::uint8_t>(m_controls.speed->Value());
    record.Lighting1Brightness[*effect] = static_cast<std::uint8_t>(m_controls.brightness->Value());
    record.Lighting1Direction[*effect] = m_direction.IsSelected(kDirectionUp) ? 1 : 0;
}

}  // namespace ostrel::pages
