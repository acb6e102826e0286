#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "pages/main_window_page.h"
#include "pages/page_host.h"
#include "ui/radio_group.h"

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
    static constexpr size_t kSlotButtonCount = 8;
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

    // The controls must outlive the page.
    LightingPage(PageHost& host, const Controls& controls);

    // The effect list, the colour slots, the sliders and the direction are not built yet:
    // nothing is bound, so their notifications reach no handler.
    void MapNotifications(ui::NotificationMap& map) override;
    // The effect's name, its colour slots, speed, brightness and direction, and which of these
    // controls the effect has.
    void RefreshView() override;
    // The current effect's speed, brightness and direction from the controls.
    void ApplyToProfile() override;

    const ui::RadioGroup& Direction() const { return m_direction; }

private:
    // Byte 0 of Lighting1ModeValue; none when a file left a code the arrays do not reach.
    std::optional<size_t> CurrentEffect() const;

    PageHost& m_host;
    Controls m_controls;
    ui::RadioGroup m_direction;
};

}  // namespace ostrel::pages
