#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/language_entries.h"
#include "model/main_window_timers.h"
#include "model/profile_record.h"
#include "pages/main_window_page.h"
#include "pages/page_host.h"
#include "ui/radio_group.h"
#include "ui/wnd_popup.h"

namespace ostrel {}

namespace ostrel::ui {
class CColorSelectCheckButton;
class CComboButton;
class CRadioButton;
class CSliderControl;
class CStaticImage;
class CStaticText;
}  // namespace ostrel::ui

namespace ostrel::pages {

// The lighting: the effect's drop-down, its colour slots, its speed, brightness and direction.
// Each effect keeps its own values; the page shows those of the current effect and only the
// controls that effect has.
class LightingPage : public MainWindowPage {
public:
    static constexpr size_t kSlotButtonCount = kShownColorSlotCount;
    // Direction radio members.
    static constexpr int kDirectionUp = 0;
    static constexpr int kDirectionDown = 1;

    struct Controls {
        ui::CComboButton* effect = nullptr;
        std::array<ui::CColorSelectCheckButton*, kSlotButtonCount> colorSlots{};
        ui::CStaticText* slotsLabel = nullptr;
        ui::CSliderControl* speed = nullptr;
        ui::CStaticText* speedText = nullptr;
        ui::CStaticText* speedLabel = nullptr;
        ui::CStaticImage* speedBar = nullptr;
        ui::CSliderControl* brightness = nullptr;
        ui::CStaticText* brightnessText = nullptr;
        ui::CStaticText* brightnessLabel = nullptr;
        ui::CStaticImage* brightnessBar = nullptr;
        ui::CRadioButton* up = nullptr;
        ui::CRadioButton* down = nullptr;
        ui::CStaticText* directionLabel = nullptr;
    };

    // The rows of the effect list: effect code and the language string of its name.
    struct EffectRow {
        std::uint8_t effect;
        size_t name;
    };
    static constexpr std::array<EffectRow, 8> kEffectRows = {{{1, kTextEffectWave},
                                                              {2, kTextEffectBreathing},
                                                              {3, kTextEffectStatic},
                                                              {4, kTextEffectNeon},
                                                              {5, kTextEffectFlash},
                                                              {6, kTextEffectCustom},
                                                              {9, kTextEffectMarquee},
                                                              {0, kTextEffectOff}}};
    // A click on a colour slot waits this long for a second one: a double click edits the colour
    // and leaves the selection alone.
    static constexpr std::uint32_t kSlotClickDelayMs = 150;

    // The controls and the scheduler must outlive the page.
    LightingPage(PageHost& host, const Controls& controls);

    // The effect box, the colour slots (click and double click), speed and brightness (dragged
    // and released) and the direction.
    void BindControls() override;
    // The effect's name, its colour slots, speed, brightness and direction, and which of these
    // controls the effect has.
    void RefreshView() override;
    // The current effect's speed, brightness and direction from the controls.
    void ApplyToProfile() override;

    const ui::RadioGroup& Direction() const { return m_direction; }

    // `row` (0-7) of the effect list becomes the current effect, with its name; the page shows
    // that effect's own values.
    void SelectLightingEffect(size_t row);
    // Slot i's selection flips, unless the effect needs it: then a message says why.
    void ToggleColorSlot(size_t slot);
    // Timers 1-8 toggle their slot; returns whether `id` was one of them.
    bool OnTimer(int id) override;
    // The effect box's click: the list of effects opens under it; a row chosen there becomes the
    // current effect, and the list closes when it is chosen from or loses the activation.
    void OpenEffectList();
    ui::WindowHandle EffectList() const { return m_effectList; }

private:
    void CloseEffectList();
    void OpenPalette(size_t slot);
    void OnSlider(bool released);
    void ShowSliderTexts();
    // Why slot i of the current effect may not be cleared: the message's language string, or 0.
    size_t RefusalOf(size_t effect, size_t slot) const;

    // Byte 0 of Lighting1ModeValue; none when a file left a code the arrays do not reach.
    std::optional<size_t> CurrentEffect() const;

    PageHost& m_host;
    Controls m_controls;
    ui::RadioGroup m_direction;
    ui::WindowHandle m_effectList = ui::kNoWindow;
};

}  // namespace ostrel::pages
