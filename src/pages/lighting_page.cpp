/*
 * Runs the lighting section of the current profile. The effect chosen from a popup list is stored
 * in Lighting1ModeValue[0], and every per-effect array of the record is indexed by it. RefreshView
 * shows only the slot buttons, sliders and direction buttons that effect uses, and loads their
 * values. ApplyToProfile writes the sliders and the direction back. A click on a colour slot is
 * delayed by a one-shot timer, so a double click opens the palette instead of toggling the slot.
 * Finished changes request a flush of the device settings, while dragging a slider only marks them
 * changed.
 */
#include "pages/lighting_page.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "base/number_text.h"
#include "device/scheduler.h"
#include "model/language_entries.h"
#include "pages/color_palette_dlg.h"
#include "pages/popup_kinds.h"
#include "ui/attention_dlg.h"
#include "ui/color_select_check_button.h"
#include "ui/combo_button.h"
#include "ui/host.h"
#include "ui/radio_button.h"
#include "ui/slider_control.h"
#include "ui/static_image.h"
#include "ui/static_text.h"
#include "ui/toolkit_context.h"

namespace ostrel::pages {

namespace {

// These texts are indexed by the brightness slider's value 0 to 3; any other value shows empty
// text.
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
    // With no valid effect, no slot button is shown.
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

// The eight effects in the list's order, named in the current language.
class CEffectListPopup : public ui::CWndPopup {
public:
    // The list uses the same menu pictures as the main menus.
    explicit CEffectListPopup(const ui::PopupKindInfo& kind) : CWndPopup(kind) {
        LoadMenuSkin(ui::ProgramFile(u"skins\\menu_nr.png"), ui::ProgramFile(u"skins\\menu_ov.png"),
                     ui::ProgramFile(u"skins\\menusub_nr.png"),
                     ui::ProgramFile(u"skins\\menusub_ov.png"));
    }

protected:
    void BuildItems() override {
        for (size_t row = 0; row < LightingPage::kEffectRows.size(); ++row) {
            // The row travels in the code's first byte: the selection carries no item number.
            AddItem(static_cast<int>(row + 1),
                    ui::LanguageText(LightingPage::kEffectRows[row].name), 0,
                    {static_cast<std::uint8_t>(row), 0, 0});
        }
    }
};

// Counts the selected slots among the first `slots` slots of `effect`.
size_t SelectedAmong(const ProfileRecord& record, size_t effect, size_t slots) {
    size_t selected = 0;
    for (size_t i = 0; i < slots; ++i) {
        selected += record.Lighting1ColorSelected[effect][i] != 0 ? 1 : 0;
    }
    return selected;
}

}  // namespace

LightingPage::LightingPage(PageHost& host, const Controls& controls)
    : m_host(host), m_controls(controls) {
    m_controls.up->SetGroup(&m_direction, kDirectionUp);
    m_controls.down->SetGroup(&m_direction, kDirectionDown);
    for (size_t i = 0; i < kSlotButtonCount; ++i) {
        // Slot names are numbered from 1; for example, slot index 0 is named with the slot text
        // and "1".
        m_controls.colorSlots[i]->SetAccessibleName(m_host.Text(kTextSlotName) + u" " +
                                                    FormatDecimal(static_cast<int64_t>(i) + 1));
    }
}

void LightingPage::BindControls() {
    m_controls.effect->onClick = [this] { OpenEffectList(); };
    for (size_t i = 0; i < kSlotButtonCount; ++i) {
        // OnTimer turns an id back into a slot by subtracting TimerOfColorSlot(0), so the slot
        // timer ids must be consecutive.
        const int timer = TimerOfColorSlot(i);
        m_controls.colorSlots[i]->onClick = [this, timer] {
            // A single click only starts the delay; the slot is toggled by OnTimer when the delay
            // expires.
            m_host.StartOneShotTimer(timer, kSlotClickDelayMs);
        };
        m_controls.colorSlots[i]->onDoubleClick = [this, timer, i] {
            // The second click of a double click cancels the pending toggle from the first click,
            // so the slot keeps its state and the palette opens.
            m_host.StopTimer(timer);
            OpenPalette(i);
        };
    }
    for (ui::CSliderControl* slider : {m_controls.speed, m_controls.brightness}) {
        // Dragging a slider only marks the change; the click at release also requests the flush.
        slider->onChange = [this](int) { OnSlider(false); };
        slider->onClick = [this] { OnSlider(true); };
    }
    for (ui::CRadioButton* direction : {m_controls.up, m_controls.down}) {
        direction->onClick = [this] {
            ApplyToProfile();
            m_host.RequestFlush(kChangeDeviceSettings);
        };
    }
}

void LightingPage::OpenEffectList() {
    // Any list already open is closed first, so only one is open at a time.
    CloseEffectList();
    const std::optional<ui::PopupKindInfo> kind = PopupKindOf(kPopupKindLighting);
    // Without a known popup kind, no list opens.
    if (!kind) {
        return;
    }
    ui::Host& host = ui::CurrentHost();
    const ui::Rect anchor = m_controls.effect->GetBounds();
    // The list opens just below the effect button, with its corner turned into screen coordinates.
    const ui::Point corner =
        host.ClientToScreen(m_host.DialogOwner(), {anchor.left, anchor.bottom});
    const int rows = static_cast<int>(kEffectRows.size());
    // The height is one row height per effect row, scaled. For example, eight rows take eight
    // times the kind's row height.
    const ui::Rect rect{corner.x, corner.y, corner.x + ui::Scaled(kind->width),
                        corner.y + ui::Scaled(kind->rowHeight * rows)};
    ui::PopupEvents events;
    events.onChoose = [this](const ui::PopupSelection& chosen) {
        // The row comes back in code[0]. The list is closed before the effect is applied, and rows
        // out of range are ignored.
        const size_t row = chosen.code[0];
        CloseEffectList();
        if (row < kEffectRows.size()) {
            SelectLightingEffect(row);
        }
    };
    events.onDeactivate = [this] { CloseEffectList(); };
    m_effectList = ui::CWndPopup::Open(std::make_unique<CEffectListPopup>(*kind),
                                       m_host.DialogOwner(), rect, std::move(events));
    // The button shows as open only when the popup window was made.
    m_controls.effect->SetOpen(m_effectList != ui::kNoWindow ? 1 : 0);
}

void LightingPage::CloseEffectList() {
    ui::Host& host = ui::CurrentHost();
    if (m_effectList != ui::kNoWindow && host.IsWindow(m_effectList)) {
        // The close message is posted, so the popup closes later; the handle is forgotten at once
        // either way.
        host.PostMessage(m_effectList, ui::kMsgClose, 0, 0);
    }
    m_effectList = ui::kNoWindow;
    m_controls.effect->SetOpen(0);
}

void LightingPage::SelectLightingEffect(size_t row) {
    if (row >= kEffectRows.size()) {
        return;
    }
    ProfileRecord& record = m_host.CurrentRecord();
    record.Lighting1Name = m_host.Text(kEffectRows[row].name);
    // Only the first byte names the effect; the other two are zeroed.
    record.Lighting1ModeValue = {kEffectRows[row].effect, 0, 0};
    m_controls.effect->SetValueText(record.Lighting1Name);
    // A new effect changes which controls are shown, so the whole view is refreshed before the
    // flush.
    m_host.RefreshView();
    m_host.RequestFlush(kChangeDeviceSettings);
}

// Returns 0 when the toggle is allowed, or otherwise the text number of the refusal. Selecting a
// slot is always allowed; only clearing can be refused.
size_t LightingPage::RefusalOf(size_t effect, size_t slot) const {
    const ProfileRecord& record = m_host.CurrentRecord();
    if (record.Lighting1ColorSelected[effect][slot] == 0) {
        return 0;
    }
    // A count below what the effect needs (a hand-edited file) is refused as well: clearing
    // would only take the effect further from its colours.
    switch (effect) {
        case 3:
            return kTextNeedsOneColor;
        case 2:
            // Only the effect's own slots count. Example: effect 6 with 3 of 8 slots selected may
            // clear one and keep 2; with only 2 selected, clearing is refused.
            return slot < 7 && SelectedAmong(record, effect, 7) <= 1 ? kTextNeedsOneColor : 0;
        case 7:
            return slot < 2 && SelectedAmong(record, effect, 2) <= 1 ? kTextNeedsOneColor : 0;
        case 6:
            return slot < 8 && SelectedAmong(record, effect, 8) <= 2 ? kTextNeedsTwoColors : 0;
        default:
            return 0;
    }
}

void LightingPage::ToggleColorSlot(size_t slot) {
    const std::optional<size_t> effect = CurrentEffect();
    if (!effect || slot >= kSlotButtonCount) {
        return;
    }
    const size_t refusal = RefusalOf(*effect, slot);
    if (refusal != 0) {
        ui::CAttentionDlg box(m_host.Text(kTextNotice), m_host.Text(refusal), m_host.DialogOwner());
        box.DoModal();
        return;
    }
    std::uint8_t& selected = m_host.CurrentRecord().Lighting1ColorSelected[*effect][slot];
    // The reference writes the toggle straight into the profile record.
    selected = selected != 0 ? 0 : 1;
    m_controls.colorSlots[slot]->SetChecked(selected);
    m_host.RequestFlush(kChangeDeviceSettings);
}

bool LightingPage::OnTimer(int id) {
    if (id < TimerOfColorSlot(0) || id >= TimerOfColorSlot(kSlotButtonCount)) {
        // Ids outside the slot range return false, so the caller can handle other timers.
        return false;
    }
    // The click has waited long enough to be no double click.
    ToggleColorSlot(static_cast<size_t>(id - TimerOfColorSlot(0)));
    return true;
}

void LightingPage::OpenPalette(size_t slot) {
    const std::optional<size_t> effect = CurrentEffect();
    if (!effect) {
        return;
    }
    ProfileRecord& record = m_host.CurrentRecord();
    CColorPaletteDlg palette(record, PaletteTarget::LightingSlot, *effect, slot,
                             record.Lighting1FixedColor[*effect][slot], m_host.DialogOwner());
    // After OK, the new colour is read back from the record for the slot button.
    if (palette.DoModal() != ui::kIdOk) {
        return;
    }
    m_controls.colorSlots[slot]->SetColor(record.Lighting1FixedColor[*effect][slot]);
    m_host.RequestFlush(kChangeDeviceSettings);
}

void LightingPage::OnSlider(bool released) {
    ShowSliderTexts();
    ApplyToProfile();
    if (released) {
        m_host.RequestFlush(kChangeDeviceSettings);
    } else {
        m_host.MarkChanged(kChangeDeviceSettings);
    }
}

void LightingPage::ShowSliderTexts() {
    // The speed is shown from 1, so slider value 0 reads "1".
    m_controls.speedText->SetText(FormatDecimal(m_controls.speed->Value() + 1));
    const int brightness = m_controls.brightness->Value();
    m_controls.brightnessText->SetText(
        brightness >= 0 && brightness < static_cast<int>(std::size(kBrightnessTexts))
            ? kBrightnessTexts[brightness]
            : u"");
}

std::optional<size_t> LightingPage::CurrentEffect() const {
    const size_t effect = m_host.CurrentRecord().Lighting1ModeValue[0];
    // An effect number out of range means no effect. The view then hides every effect control, and
    // ApplyToProfile writes nothing.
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
        // Slots beyond the effect's count are hidden, but they still get their stored colour and
        // check state.
        Show(slot, i < slotsShown);
        if (effect) {
            slot->SetColor(record.Lighting1FixedColor[*effect][i]);
            slot->SetChecked(record.Lighting1ColorSelected[*effect][i] != 0 ? 1 : 0);
        }
    }
    Show(m_controls.slotsLabel, slotsShown > 0);

    // Speed is shown for every effect except 0, 3 and 6; brightness only for effect 3; direction
    // only for effect 1.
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
    // With no effect, the controls are already hidden here and their values stay as they were.
    if (!effect) {
        return;
    }
    m_controls.speed->SetValue(record.Lighting1Speed[*effect]);
    m_controls.brightness->SetValue(record.Lighting1Brightness[*effect]);
    ShowSliderTexts();
    // Any nonzero stored direction selects up.
    m_direction.Select(record.Lighting1Direction[*effect] != 0 ? kDirectionUp : kDirectionDown);
}

void LightingPage::ApplyToProfile() {
    const std::optional<size_t> effect = CurrentEffect();
    if (!effect) {
        return;
    }
    ProfileRecord& record = m_host.CurrentRecord();
    // Slider values are narrowed to one byte each; direction is stored as 1 for up and 0 for down.
    record.Lighting1Speed[*effect] = static_cast<std::uint8_t>(m_controls.speed->Value());
    record.Lighting1Brightness[*effect] = static_cast<std::uint8_t>(m_controls.brightness->Value());
    record.Lighting1Direction[*effect] = m_direction.IsSelected(kDirectionUp) ? 1 : 0;
}

}  // namespace ostrel::pages
